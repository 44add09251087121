#pragma once

// Persian spellings for the word builder: the 32 base letters of the matching
// spelling and the fold from a written (display) form to it.

#include <optional>
#include <string>
#include <string_view>

#include "puzzle/GetAllWord.h"

namespace wb {

using U32 = std::u32string;

inline std::string Utf8(std::u32string_view s) { return GetAllWord::Encode(s); }
inline U32 Cps(std::string_view s) { return GetAllWord::Decode(s); }

constexpr char32_t kZwnj = 0x200C;

inline bool IsBaseLetter(char32_t c)
{
    switch (c) {
    case 0x0627: case 0x0628: case 0x062A: case 0x062B: case 0x062C: case 0x062D: case 0x062E:
    case 0x062F: case 0x0630: case 0x0631: case 0x0632: case 0x0633: case 0x0634: case 0x0635:
    case 0x0636: case 0x0637: case 0x0638: case 0x0639: case 0x063A: case 0x0641: case 0x0642:
    case 0x0644: case 0x0645: case 0x0646: case 0x0647: case 0x0648: case 0x067E: case 0x0686:
    case 0x0698: case 0x06A9: case 0x06AF: case 0x06CC:
        return true;
    default:
        return false;
    }
}

// Arabic yeh and kaf, as some sources type them, to the Persian letters; the
// written form is otherwise kept (alef madda, hamza, ZWNJ).
inline U32 FixArabicLetters(U32 s)
{
    for (char32_t& c : s) {
        if (c == 0x064A || c == 0x0649) c = 0x06CC;
        else if (c == 0x0643) c = 0x06A9;
    }
    return s;
}

// Written form -> matching spelling; nullopt when something outside the 32
// letters remains (digits, Latin, punctuation).
inline std::optional<U32> ToMatching(std::u32string_view written)
{
    U32 out;
    for (char32_t c : written) {
        switch (c) {
        case 0x0622: case 0x0623: case 0x0625: case 0x0671: c = 0x0627; break;   // آ أ إ ٱ
        case 0x064A: case 0x0649: case 0x0626: c = 0x06CC; break;                // ي ى ئ
        case 0x0643: c = 0x06A9; break;                                          // ك
        case 0x0624: c = 0x0648; break;                                          // ؤ
        case 0x0629: case 0x06C0: c = 0x0647; break;                             // ة ۀ
        case 0x0621: case 0x0674: case 0x0640: case 0x0654: case 0x0655:         // ء ٴ tatweel, hamza marks
        case 0x200C: case 0x200D: case 0x200E: case 0x200F:                      // ZWNJ ZWJ LRM RLM
        case 0x202A: case 0x202B: case 0x202C: case 0x202D: case 0x202E:
        case 0x2066: case 0x2067: case 0x2068: case 0x2069:
        case 0x0020: case 0x00A0: case 0x002D: case 0x2010: case 0x2011:
            continue;
        default:
            if ((c >= 0x064B && c <= 0x065F) || c == 0x0670)   // diacritics
                continue;
        }
        if (!IsBaseLetter(c))
            return std::nullopt;
        out.push_back(c);
    }
    if (out.empty())
        return std::nullopt;
    return out;
}

// An answer row gives each letter of the display spelling (blanks removed) a
// cell, so an answer's display must be its matching spelling letter for letter:
// only alef forms, hamza seats and the like may differ, nothing may be dropped.
inline bool SameLetterCount(std::u32string_view display, std::u32string_view matching)
{
    std::size_t n = 0;
    for (char32_t c : display)
        if (c != 0x20)
            ++n;
    return n == matching.size();
}

inline bool HasHamzaOrTaMarbuta(std::u32string_view s)
{
    for (char32_t c : s)
        if (c == 0x0621 || c == 0x0623 || c == 0x0624 || c == 0x0625 || c == 0x0626 || c == 0x0629 ||
            c == 0x0654 || c == 0x06C0)
            return true;
    return false;
}

} // namespace wb
