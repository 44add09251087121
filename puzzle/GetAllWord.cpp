#include "puzzle/GetAllWord.h"

#include "engine/Utf8.h"

#include <algorithm>

namespace {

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

std::u32string GetAllWord::Decode(std::string_view in) { return eng::utf8::decode(in); }

std::string GetAllWord::Encode(std::u32string_view text) { return eng::utf8::encode(text); }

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
