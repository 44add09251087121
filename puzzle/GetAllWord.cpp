#include "puzzle/GetAllWord.h"

#include "engine/Utf8.h"
#include "puzzle/WordList.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace {

// The length in bytes of the Unicode White_Space character that starts at i, or 0: what the
// resource reader trims. ZWNJ is not white space and stays, since display spellings use it
// inside words.
std::size_t WhiteAt(std::string_view s, std::size_t i)
{
    const auto b = [&](std::size_t k) { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u; };
    const unsigned c = b(0);
    if ((c >= 0x09 && c <= 0x0D) || c == 0x20)
        return 1;
    if (c == 0xC2 && (b(1) == 0x85 || b(1) == 0xA0))
        return 2;
    if (c == 0xE1 && b(1) == 0x9A && b(2) == 0x80)
        return 3;
    if (c == 0xE2 && b(1) == 0x80 && ((b(2) >= 0x80 && b(2) <= 0x8A) || b(2) == 0xA8 || b(2) == 0xA9 || b(2) == 0xAF))
        return 3;
    if (c == 0xE2 && b(1) == 0x81 && b(2) == 0x9F)
        return 3;
    if (c == 0xE3 && b(1) == 0x80 && b(2) == 0x80)
        return 3;
    return 0;
}

// The length in bytes of the white space character that ends just before e, or 0.
std::size_t WhiteBefore(std::string_view s, std::size_t e)
{
    if (e == 0)
        return 0;
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[e - k]); };
    if (at(1) < 0x80)
        return WhiteAt(s, e - 1);
    // Only C2 xx and E1/E2/E3 xx xx end in white space; a Persian letter's lead byte is D8..DB.
    if (e >= 2 && at(2) == 0xC2)
        return WhiteAt(s, e - 2) == 2 ? 2 : 0;
    if (e >= 3 && at(3) >= 0xE1 && at(3) <= 0xE3)
        return WhiteAt(s, e - 3) == 3 ? 3 : 0;
    return 0;
}

// Line feeds are found eight bytes at a time: with words a few bytes long, a call to memchr
// per line (or a byte loop) cost more than the rest of the split. Bit 7 of a byte of the
// result is set where that byte of p is a line feed; no carry crosses a byte.
std::uint64_t LineFeedBits(const char* p)
{
    std::uint64_t x;
    std::memcpy(&x, p, sizeof x);
    if constexpr (std::endian::native != std::endian::little)
        x = __builtin_bswap64(x);  // the first byte in the low bits, as countr_zero reads them
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
    x ^= 0x0A0A0A0A0A0A0A0AULL;
    return ~(((x & low7) + low7) | x | low7);
}

std::size_t LineFeeds(std::string_view s)
{
    std::size_t n = 0;
    std::size_t i = 0;
    // One 0x01 per line feed, summed into the top byte by the multiply (without a popcount
    // instruction, std::popcount is a library call).
    for (; i + 8 <= s.size(); i += 8)
        n += std::size_t(((LineFeedBits(s.data() + i) >> 7) * 0x0101010101010101ULL) >> 56);
    for (; i < s.size(); ++i)
        n += s[i] == '\n';
    return n;
}

// A line without the white space at its ends. Trimmed on the bytes: a word is never decoded
// just to look at its ends.
std::string_view Trimmed(std::string_view piece)
{
    std::size_t b = 0;
    std::size_t e = piece.size();
    // Most lines start with a byte that begins no white space: one look, no call.
    const unsigned first = e > 0 ? static_cast<unsigned char>(piece[0]) : 0u;
    if (first <= 0x20 || first == 0xC2 || (first >= 0xE1 && first <= 0xE3))
        for (std::size_t n; b < e && (n = WhiteAt(piece, b)) > 0 && b + n <= e;)
            b += n;
    for (std::size_t n; e > b && (n = WhiteBefore(piece, e)) > 0 && e - n >= b;)
        e -= n;
    return piece.substr(b, e - b);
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

namespace {

template <class Words>
std::vector<std::string> AnswersIn(const Words& allWords, const std::string& target, int minCharCount)
{
    std::vector<std::string> result;
    const std::u32string t = GetAllWord::Decode(target);
    const auto targetLen = static_cast<int>(t.size());
    std::u32string w;
    for (std::string_view word : allWords) {
        // A letter is at least one byte and at most four: cheap bounds first.
        const auto bytes = static_cast<int>(word.size());
        if (bytes < minCharCount || (bytes + 3) / 4 > targetLen)
            continue;
        w = GetAllWord::Decode(word);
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
            result.emplace_back(word);
    }
    return result;
}

} // namespace

std::vector<std::string> GetAllWord::GetAnswerFromAllWords(const std::vector<std::string>& allWords,
                                                           const std::string& target, int minCharCount)
{
    return AnswersIn(allWords, target, minCharCount);
}

std::vector<std::string> GetAllWord::GetAnswerFromAllWords(const WordList& allWords, const std::string& target,
                                                           int minCharCount)
{
    return AnswersIn(allWords, target, minCharCount);
}

std::vector<std::string> GetAllWord::LoadWordList(std::string_view text)
{
    const std::vector<Line> lines = SplitLines(text);
    std::vector<std::string> list;
    list.reserve(lines.size());
    for (const Line& l : lines)
        list.emplace_back(text.substr(l.at, l.size));
    return list;
}

std::vector<GetAllWord::Line> GetAllWord::SplitLines(std::string_view text)
{
    if (text.size() > UINT32_MAX)
        throw std::length_error("word list longer than 4 GiB");
    std::vector<Line> list;
    list.reserve(LineFeeds(text) + 1);
    // The last bytes, fewer than eight, go through a padded copy with a line feed put just
    // past the text, so the last line ends like every other (one place that handles a line).
    const std::size_t whole = text.size() / 8 * 8;
    char tail[8] = {};
    if (text.size() > whole)
        std::memcpy(tail, text.data() + whole, text.size() - whole);
    tail[text.size() - whole] = '\n';
    std::size_t start = 0;
    for (std::size_t i = 0; i <= whole; i += 8) {
        for (std::uint64_t m = LineFeedBits(i < whole ? text.data() + i : tail); m != 0; m &= m - 1) {
            const std::size_t lf = i + std::size_t(std::countr_zero(m)) / 8;
            const std::string_view t = Trimmed(text.substr(start, lf - start));
            list.push_back({std::uint32_t(t.data() - text.data()), std::uint32_t(t.size())});
            start = lf + 1;
        }
    }
    return list;
}
