/*
 * Converts text between UTF-8 bytes and code points in both directions. decode walks the bytes and
 * emits one code point per well-formed sequence or per rejected byte, while encode runs append
 * over its input, and append alone holds the byte layouts for writing. The functions share no
 * state.
 */
#pragma once

// UTF-8 <-> code points, for everything that works on letters rather than bytes. Malformed input (stray
// continuation bytes, truncated or overlong sequences, surrogates, values past
// U+10FFFF) decodes to U+FFFD one byte at a time, so nothing is dropped silently
// and no invalid sequence is ever written back out.

#include <cstddef>
#include <string>
#include <string_view>

namespace eng::utf8 {

inline constexpr char32_t Replacement = 0xFFFD;

inline std::u32string decode(std::string_view in)
{
    std::u32string out;
    out.reserve(in.size());
    const std::size_t n = in.size();
    std::size_t i = 0;
    while (i < n) {
        const auto b0 = static_cast<unsigned char>(in[i]);
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        }
        int len;
        char32_t cp;
        // Smallest value that needs this length; a lower result marks an overlong form, such as C0
        // 80, which yields 0 against a min of 0x80.
        char32_t min;
        if ((b0 & 0xE0) == 0xC0) {
            len = 2; cp = b0 & 0x1F; min = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            len = 3; cp = b0 & 0x0F; min = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            len = 4; cp = b0 & 0x07; min = 0x10000;
        } else {
            out.push_back(Replacement);
            ++i;
            continue;
        }
        // The length is checked first and the loop stops at the first bad byte, so in[i + k] stays
        // inside the input.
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
            out.push_back(Replacement);
            // The bytes after this one are tried again as possible starts: E2 82 41 gives two
            // replacements and then A.
            ++i;
        }
    }
    return out;
}

inline void append(std::string& out, char32_t cp)
{
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = Replacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // U+20AC becomes E2 82 AC: the top 4 bits, then two groups of 6.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

inline std::string encode(std::u32string_view in)
{
    std::string out;
    // Three bytes cover a code point below U+10000; longer ones may make the string grow.
    out.reserve(in.size() * 3);
    for (char32_t cp : in)
        append(out, cp);
    return out;
}

} // namespace eng::utf8
