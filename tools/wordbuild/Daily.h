#pragma once

// The pool of source words for the daily challenge: each word with the
// sub-levels it suits. A word suits sub-level s when the dictionary words it
// spells with at least s's minimum letters reach s's target score and all of
// them are common (no rare word can turn up as an answer or be revealed by a
// hint).

#include <cstdio>
#include <string>
#include <vector>

#include "tools/wordbuild/Lexicon.h"

namespace wb {

struct DailySource {
    U32 word;
    std::vector<int> subLevels;
};

// Minimum letters and target score of daily sub-levels 1 to 5, and the points
// of a word by its letters.
constexpr int kDailyMinLetters[5] = {2, 3, 3, 4, 4};
constexpr int kDailyTarget[5] = {40, 50, 70, 100, 140};
int DailyPoints(int letters);

std::vector<DailySource> BuildDailySources(const Lexicon& lex);
void PrintDailyFigures(const std::vector<DailySource>& pool, std::FILE* out);

} // namespace wb
