#pragma once

// Persian display shaping for text elements that draw code points one by one,
// left to right, with no shaping of their own.
//
// For a text widget that shapes Persian itself:
//   - one line:            Fa::faConvert(line)
//   - lines already broken: Fa::faConvert(line) for each line (or once on the
//     lines joined with "\n": each line is shaped on its own and the order of
//     the lines is kept), then draw each result right-aligned.
// Break lines on the logical (unshaped) text: a break falls at a space, and a
// letter next to a space takes the same form either way.
//
// All strings are UTF-8; malformed bytes come out as U+FFFD.

#include <array>
#include <string>
#include <unordered_map>

class Fa {
public:
    // Forms of a letter in the order isolated, final, initial, medial.
    using Forms = std::array<char32_t, 4>;
    // [0]: joins the letter that follows it; [1]: joins the letter before it.
    using Flags = std::array<int, 2>;

    Fa() = delete;

    // Shapes every line, keeps the lines in order joined by "\n" (input breaks
    // may be "\r\n", "\n" or "\r"; a break at the very end is dropped) and turns
    // ASCII digits into Arabic-Indic digits U+0660..U+0669.
    static std::string faConvert(const std::string& input);

    // Shapes one line and puts it into visual order: the line is reversed, but
    // each run of characters outside the Persian ranges keeps its own order.
    // Digits are left as they are.
    static std::string faConvertLine(const std::string& input);

    // The form of curr between its neighbours in the logical line (0: none).
    // Code points without forms come back unchanged.
    static char32_t convertChar(char32_t prev, char32_t curr, char32_t next);

    // U+0600..U+06FF or U+FE70..U+FEFF.
    static bool isFarsi(char32_t ch);

    // The letter tables, built on first use and never changed afterwards.
    static const std::unordered_map<char32_t, Forms>& charStorage();
    static const std::unordered_map<char32_t, Flags>& boolStorage();
};
