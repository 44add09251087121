#pragma once

// The 910-level table: a plan of wheel size, answer count and tie for every
// level that meets the table's exact shape and a rising curve, then a wheel for
// each level and its answers, chosen from the answer-eligible words.

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tools/wordbuild/Lexicon.h"

namespace wb {

constexpr int kLevelCount = 910;

struct Level {
    int number = 0;
    int wheel = 0;          // keys on the wheel: letters of the last answer
    int count = 0;          // answers
    bool tie = false;       // another answer is as long as the last
    bool fixed = false;     // a hand-written row
    std::vector<U32> answers;
};

int ChapterOf(int level);

class LevelBuilder {
public:
    explicit LevelBuilder(Lexicon& lex) : lex_(lex) {}

    bool Build(std::string& error);
    const std::vector<Level>& Levels() const { return levels_; }
    // Words the hand-written rows use (they must be in the dictionary).
    std::vector<U32> FixedWords() const;
    void PrintFigures(std::FILE* out) const;

private:
    struct Wheel {
        U32 key;                          // the letters, sorted
        std::vector<const Entry*> full;   // answer words using every letter, best first
        std::vector<const Entry*> subs;   // shorter answer words (3+ letters), best first
        double quality = 0;
        bool used = false;
    };

    struct ChapterStats {
        double wheelMean = 0, countMean = 0;
        std::map<int, int> sizes;     // wheel size -> levels
    };

    bool PlaceFixed(std::string& error);
    bool Movable(const Level& lv) const;
    static bool SizeAllowed(int size, int level);
    ChapterStats Stats(int chapter) const;
    bool PlanWheelSizes(std::string& error);
    bool PlanCounts(std::string& error);
    void CollectWheels();
    bool AssignWheels(std::string& error);
    bool ChooseTies(std::string& error);
    bool ChooseAnswers(std::string& error);
    bool Check(std::string& error) const;

    Lexicon& lex_;
    std::vector<Level> levels_;                    // index = number - 1
    std::map<int, std::vector<Wheel>> wheels_;     // by size
    std::vector<Wheel*> wheelOf_;                  // per level index, for generated levels
    std::map<int, int> lengthsLeft_;               // answer lengths still to place
};

} // namespace wb
