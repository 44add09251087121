#pragma once

// The word finder and the dictionary-resource reader. Pure functions on UTF-8
// text that count letters as Unicode code points (a Persian letter is two bytes),
// so the level controller, the daily play mode and the content tools agree.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class WordList;

class GetAllWord {
public:
    // Words of allWords, in their order, that have at least minCharCount letters,
    // no more letters than target, and use each letter no more often than target
    // holds it. A word listed twice is returned twice.
    static std::vector<std::string> GetAnswerFromAllWords(const std::vector<std::string>& allWords,
                                                          const std::string& target, int minCharCount);
    static std::vector<std::string> GetAnswerFromAllWords(const WordList& allWords, const std::string& target,
                                                          int minCharCount);

    // Number of positions of word that hold letter.
    static int CharCount(const std::string& word, char32_t letter);

    // A dictionary resource as the game reads it: split at every line feed (a
    // trailing one leaves a final empty element), each element trimmed of white
    // space at both ends (so CR LF files read the same as LF files).
    static std::vector<std::string> LoadWordList(std::string_view text);
    // The same lines as places in text (up to 4 GiB; longer throws std::length_error).
    struct Line {
        std::uint32_t at, size;
    };
    static std::vector<Line> SplitLines(std::string_view text);

    // UTF-8 <-> code points. Malformed bytes decode to U+FFFD one at a time.
    static std::u32string Decode(std::string_view utf8);
    static std::string Encode(std::u32string_view text);
};
