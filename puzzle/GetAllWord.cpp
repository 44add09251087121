#include "puzzle/GetAllWord.h"

#include <algorithm>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Unicode White_Space: what the resource reader trims. ZWNJ is not white space
// and stays, since display spellings use it inside words.
bool IsWhiteSpace(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

int Count(std::u32string_view s, char32_t c)
{
    return static_cast<int>(std::count(s.begin(), s.end(), c));
}

} // namespace

std::u32string GetAllWord::Decode(std::string_view in)
{
    std::u32string out;
    out.reserve(in.size());
    std::size_t i = 0;
    const std::size_t n = in.size();
    while (i < n) {
        const auto b0 = static_cast<unsigned char>(in[i]);
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        }
        int len;
        char32_t cp;
        char32_t min;
        if ((b0 & 0xE0) == 0xC0) {
            len = 2; cp = b0 & 0x1F; min = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            len = 3; cp = b0 & 0x0F; min = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            len = 4; cp = b0 & 0x07; min = 0x10000;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        bool ok = i + static_cast<std::size_t>(len) <= n;
        for (int k = 1; ok && k < len; ++k) {
            const auto b = static_cast<unsigned char>(in[i + k]);
            if ((b & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (b & 0x3F);
        }
        if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        if (ok) {
            out.push_back(cp);
            i += static_cast<std::size_t>(len);
        } else {
            out.push_back(kReplacement);
            ++i;
        }
    }
    return out;
}

std::string GetAllWord::Encode(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size() * 2);
    for (char32_t c : text) {
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = kReplacement;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

int GetAllWord::CharCount(const std::string& word, char32_t letter)
{
    return Count(Decode(word), letter);
}

std::vector<std::string> GetAllWord::GetAnswerFromAllWords(const std::vector<std::string>& allWords,
                                                           const std::string& target, int minCharCount)
{
    std::vector<std::string> result;
    const std::u32string t = Decode(target);
    const auto targetLen = static_cast<int>(t.size());
    std::u32string w;
    for (const std::string& word : allWords) {
        // A letter is at least one byte and at most four: cheap bounds first.
        const auto bytes = static_cast<int>(word.size());
        if (bytes < minCharCount || (bytes + 3) / 4 > targetLen)
            continue;
        w = Decode(word);
        const auto len = static_cast<int>(w.size());
        if (len < minCharCount || len > targetLen)
            continue;
        bool ok = true;
        for (char32_t c : w) {
            const int inTarget = Count(t, c);
            if (inTarget == 0 || Count(w, c) > inTarget) {
                ok = false;
                break;
            }
        }
        if (ok)
            result.push_back(word);
    }
    return result;
}

std::vector<std::string> GetAllWord::LoadWordList(std::string_view text)
{
    std::vector<std::string> list;
    std::size_t start = 0;
    while (true) {
        const std::size_t lf = text.find('\n', start);
        const std::string_view piece =
            text.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start);
        std::u32string cps = Decode(piece);
        std::size_t b = 0;
        std::size_t e = cps.size();
        while (b < e && IsWhiteSpace(cps[b]))
            ++b;
        while (e > b && IsWhiteSpace(cps[e - 1]))
            --e;
        if (b == 0 && e == cps.size())
            list.emplace_back(piece); // keep the bytes as given when nothing is trimmed
        else
            list.push_back(Encode(std::u32string_view(cps).substr(b, e - b)));
        if (lf == std::string_view::npos)
            break;
        start = lf + 1;
    }
    return list;
}
