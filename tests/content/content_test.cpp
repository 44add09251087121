// The committed word content: the level table, the two dictionary resources
// and the daily source pool, read the way the game reads them, against every
// rule the game and its tests rely on.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "puzzle/GetAllWord.h"

namespace {

using U32 = std::u32string;

// Reads a whole file under the data folder as raw bytes. A file that cannot be opened gives an
// empty string rather than an error, so the tests check for emptiness before they rely on the
// text.
std::string ReadFile(const std::string& rel)
{
    // Binary mode keeps line endings as stored; a platform that translates them would hide the
    // carriage returns the tests look for.
    std::ifstream in(std::string(QUORVANE_DATA_DIR) + "/" + rel, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Cuts at every separator and keeps empty pieces: n separators give n + 1 pieces, and an empty
// string gives one empty piece. Text that ends with its separator therefore has an empty last
// piece, which callers drop themselves.
std::vector<std::string> Split(const std::string& s, char sep)
{
    std::vector<std::string> out(1);
    for (char c : s) {
        if (c == sep)
            out.emplace_back();
        else
            out.back().push_back(c);
    }
    return out;
}

// Lengths and letters are taken from code points throughout, since a Persian letter is two bytes
// in UTF-8 and a byte count would double every length.
U32 Cps(const std::string& s) { return GetAllWord::Decode(s); }

// Takes its argument by value and sorts the copy, giving a key that is equal for two words of the
// same letters: کشف and کفش share one. Repeated letters stay repeated, which the wheel check
// needs.
U32 Sorted(U32 s)
{
    std::sort(s.begin(), s.end());
    return s;
}

// True for the 32 plain letters that matching words are written with. Forms such as آ or the
// Arabic ي and ك are outside the set: they belong to the display spelling and must be folded
// first.
bool IsBaseLetter(char32_t c)
{
    static const U32 kBase = U"ابتثجحخدذرزسشصضطظعغفقلمنهوپچژکگی";
    return kBase.find(c) != U32::npos;
}

// Written form -> matching spelling, as the sources were folded.
U32 Fold(const U32& written)
{
    U32 out;
    for (char32_t c : written) {
        if (c == U'آ' || c == U'أ' || c == U'إ' || c == U'ٱ') c = U'ا';
        else if (c == U'ي' || c == U'ى' || c == U'ئ') c = U'ی';
        else if (c == U'ك') c = U'ک';
        else if (c == U'ؤ') c = U'و';
        else if (c == U'ة' || c == U'ۀ') c = U'ه';
        else if (c == U'ء' || c == U'ٴ' || c == U'ـ' || c == 0x0654 || c == 0x200C || c == 0x200D || c == U' ' ||
                 (c >= 0x064B && c <= 0x065F) || c == 0x0670)
            continue;
        // Anything not named above passes unchanged, so an unexpected character shows up as a
        // mismatch with the matching word instead of vanishing.
        out.push_back(c);
    }
    return out;
}

// The first three chapters hold 5, 10 and 15 levels and the later ones 20 each. Integer division
// places them: level 31 gives 80 / 20 = 4, level 50 gives 99 / 20 = 4, level 51 gives 100 / 20 =
// 5, and level 910 gives 959 / 20 = 47.
int ChapterOf(int level)
{
    if (level <= 5) return 1;
    if (level <= 15) return 2;
    if (level <= 30) return 3;
    return (level + 49) / 20;
}

// Five points a letter for words of two to seven letters, so three letters score 15; other lengths
// score nothing.
int Points(int letters) { return letters >= 2 && letters <= 7 ? 5 * letters : 0; }

// All the word files, loaded once in the constructor. The last answer of a level doubles as its
// wheel, and words[i] belongs with shows[i], so an index found through firstIndex serves both
// lists.
struct Content {
    std::string tableText;
    std::vector<std::vector<std::string>> levels;   // index = level - 1
    std::vector<std::string> words, shows;          // as the game loads them
    std::string wordsText, showsText;
    std::unordered_map<std::string, std::size_t> firstIndex;

    Content()
    {
        tableText = ReadFile("levels.txt");
        std::vector<std::string> lines = Split(tableText, '\n');
        // Only the one empty piece after the final line feed goes. A blank line elsewhere stays as
        // a level with a single empty answer, so it still upsets the level count and the
        // invariants.
        if (!lines.empty() && lines.back().empty())
            lines.pop_back();
        for (const std::string& l : lines)
            levels.push_back(Split(l, ','));
        wordsText = ReadFile("Kalamat/Words.txt");
        showsText = ReadFile("Kalamat/WordsShow.txt");
        words = GetAllWord::LoadWordList(wordsText);
        shows = GetAllWord::LoadWordList(showsText);
        // emplace leaves an existing key alone, so a repeated word keeps its first index and the
        // map ends up smaller than the list; the dictionary test finds duplicates by that
        // difference.
        for (std::size_t i = 0; i < words.size(); ++i)
            firstIndex.emplace(words[i], i);
    }
    // Takes the level number as the player counts it, from 1. A number outside the table throws
    // from at() instead of reading past the end.
    const std::vector<std::string>& Level(int k) const { return levels.at(k - 1); }
    int Wheel(int k) const { return static_cast<int>(Cps(Level(k).back()).size()); }
    // True when an answer other than the last is as long as the wheel. Level 2 has a tie, کشف
    // beside its wheel کفش; level 1 has none, as only اسب has three letters.
    bool HasTie(int k) const
    {
        const auto& a = Level(k);
        return std::any_of(a.begin(), a.end() - 1,
                           [&](const std::string& w) { return static_cast<int>(Cps(w).size()) == Wheel(k); });
    }
};

// A function-local static reads the files at the first call, and every later test shares that one
// constant copy.
const Content& Data()
{
    static const Content c;
    return c;
}

TEST(LevelTable, FileHas910LinesEachEndedByALineFeed)
{
    const Content& d = Data();
    // Fatal, because back() on an empty string is undefined; this is where an unreadable table
    // stops the test.
    ASSERT_FALSE(d.tableText.empty());
    EXPECT_EQ(d.tableText.back(), '\n');
    EXPECT_EQ(std::count(d.tableText.begin(), d.tableText.end(), '\n'), 910);
    EXPECT_EQ(d.tableText.find('\r'), std::string::npos);
    EXPECT_EQ(d.tableText.find(' '), std::string::npos);
    ASSERT_EQ(d.levels.size(), 910u);
}

// The eight invariants of every entry, reported per level.
TEST(LevelTable, EveryEntryKeepsTheInvariants)
{
    const Content& d = Data();
    ASSERT_EQ(d.levels.size(), 910u);
    // Faults are gathered over the whole table, so one failure tells how many there are and names
    // the first.
    std::vector<std::string> faults;
    for (int k = 1; k <= 910; ++k) {
        const auto& a = d.Level(k);
        const std::string at = "level " + std::to_string(k) + ": ";
        if (a.size() < 3 || a.size() > 15)
            faults.push_back(at + "answer count " + std::to_string(a.size()));
        const U32 wheel = Sorted(Cps(a.back()));
        std::set<std::string> seen;
        std::size_t prevLen = 0;
        for (const std::string& w : a) {
            const U32 cps = Cps(w);
            // Two-letter answers are allowed only up to level 5.
            if (cps.size() < 2 || cps.size() > 7 || (cps.size() == 2 && k > 5))
                faults.push_back(at + "length of " + w);
            // Equal lengths may follow each other but a shorter word may not follow a longer one.
            // This order makes the last answer a longest one, fit to supply the wheel.
            if (cps.size() < prevLen)
                faults.push_back(at + "not shortest first at " + w);
            prevLen = cps.size();
            if (!std::all_of(cps.begin(), cps.end(), IsBaseLetter))
                faults.push_back(at + "letter outside the 32 in " + w);
            const U32 key = Sorted(cps);
            // std::includes needs both ranges sorted and respects repeats: نهان needs two ن in the
            // wheel, not one used twice.
            if (!std::includes(wheel.begin(), wheel.end(), key.begin(), key.end()))
                faults.push_back(at + w + " is not spelled by the wheel");
            if (!seen.insert(w).second)
                faults.push_back(at + w + " twice");
            if (!d.firstIndex.count(w))
                faults.push_back(at + w + " is not in Kalamat/Words");
        }
        if (wheel.size() < 3 || wheel.size() > 7 || Cps(a.back()).size() != prevLen)
            faults.push_back(at + "the last answer is not a longest one");
    }
    // The streamed part runs only when the expectation fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, first: " << faults.front();
}

TEST(LevelTable, TellingRowsAreExact)
{
    const std::map<int, std::string> rows = {
        {1, "اب,بس,اسب"},
        {2, "کف,شک,کش,فک,کشف,کفش"},
        {5, "رم,امر,رام,مار,ارم"},
        {6, "ابی,سیب,یاس,اسیب"},
        {61, "نوش,منش,نمد,نمو,دشمن,دمنوش"},
        {316, "دنج,وجد,شاد,جشن,جان,دانش,واجد,نجوا,جوشن,جوان,وجدان,جوشان,دانشجو"},
        {538, "گندم,میان,یگان,نژاد,مژگان,میدان,دینام,مژدگانی"},
        {689, "مدار,مادر,نادم,ارزن,نماد,دراز,دامن,نادر,زمان,رمان,ازرم,نماز,درمان,نامرد,مادرزن"},
        {850, "رگه,گره,گهر"},
        {910, "دانه,دهان,زنده,نهاد,نهان,زنانه,زندان,زننده,زندانه"},
    };
    // Compared with the raw lines rather than the split levels, so separators and the order of
    // answers must match byte for byte.
    const std::vector<std::string> lines = Split(Data().tableText, '\n');
    for (const auto& [level, entry] : rows)
        EXPECT_EQ(lines.at(level - 1), entry) << "level " << level;
}

TEST(LevelTable, FactsTheGameReliesOn)
{
    const Content& d = Data();
    ASSERT_EQ(d.levels.size(), 910u);
    // Two levels share one answer list, in the same order, so an answer list does not identify a
    // level.
    EXPECT_EQ(d.Level(489), d.Level(727));

    // Level 1 splits into its three answers; its wheel is the letters of اسب.
    EXPECT_EQ(d.Level(1), (std::vector<std::string>{"اب", "بس", "اسب"}));
    EXPECT_EQ(Cps(d.Level(1).back()), U"اسب");

    // Levels are visited in rising order and emplace keeps the first entry, so this ends up
    // holding the earliest level of each wheel size.
    std::map<int, int> firstWheel;
    std::vector<int> threes, fifteens, withTwo;
    for (int k = 1; k <= 910; ++k) {
        firstWheel.emplace(d.Wheel(k), k);
        if (d.Wheel(k) == 3)
            threes.push_back(k);
        if (d.Level(k).size() == 15)
            fifteens.push_back(k);
        for (const std::string& w : d.Level(k))
            if (Cps(w).size() == 2) {
                // The break lists a level once however many two-letter answers it has.
                withTwo.push_back(k);
                break;
            }
    }
    EXPECT_EQ(threes, (std::vector<int>{1, 2, 3, 4, 5, 850}));
    EXPECT_EQ(firstWheel, (std::map<int, int>{{3, 1}, {4, 6}, {5, 61}, {6, 316}, {7, 538}}));
    EXPECT_EQ(fifteens, (std::vector<int>{689, 693, 711}));
    ASSERT_FALSE(withTwo.empty());
    EXPECT_EQ(withTwo.back(), 5);   // level 5 is the last with two-letter answers
    EXPECT_EQ(Cps(d.Level(6).front()).size(), 3u);
}

TEST(LevelTable, ShapeIsExact)
{
    const Content& d = Data();
    std::map<int, int> counts, wheels, lengths;
    int ties = 0;
    std::size_t bytes = 0;
    for (int k = 1; k <= 910; ++k) {
        ++counts[static_cast<int>(d.Level(k).size())];
        ++wheels[d.Wheel(k)];
        // The bool adds as 0 or 1, so this counts levels with a tie, not tied words.
        ties += d.HasTie(k);
        for (const std::string& w : d.Level(k))
            ++lengths[static_cast<int>(Cps(w).size())];
    }
    // Line feeds are left out of the sum. The total agrees with the other figures: 7233 answers
    // hold 27413 letters of two bytes, 54826, and 7233 - 910 = 6323 commas bring it to 61149.
    for (const std::string& line : Split(d.tableText, '\n'))
        bytes += line.size();
    EXPECT_EQ(counts, (std::map<int, int>{{3, 22}, {4, 35}, {5, 60}, {6, 121}, {7, 129}, {8, 199}, {9, 133},
                                          {10, 108}, {11, 47}, {12, 32}, {13, 11}, {14, 10}, {15, 3}}));
    EXPECT_EQ(wheels, (std::map<int, int>{{3, 6}, {4, 181}, {5, 443}, {6, 217}, {7, 63}}));
    EXPECT_EQ(lengths, (std::map<int, int>{{2, 12}, {3, 3120}, {4, 2849}, {5, 942}, {6, 247}, {7, 63}}));
    EXPECT_EQ(ties, 198);
    EXPECT_EQ(bytes, 61149u);
}

// Chapters get no easier: their mean wheel size and mean answer count never
// fall (the lone three-letter wheel of level 850 left aside), a chapter's wheels
// stay within one letter of its median, and no level repeats the previous
// level's letters.
TEST(LevelTable, DifficultyRisesOverTheChapters)
{
    const Content& d = Data();
    ASSERT_EQ(ChapterOf(910), 47);
    std::map<int, std::vector<int>> sizes, counts;
    // Level 850 would pull down both means of chapter 44 and break its median rule, so it is left
    // out of both maps.
    for (int k = 1; k <= 910; ++k)
        if (k != 850) {
            sizes[ChapterOf(k)].push_back(d.Wheel(k));
            counts[ChapterOf(k)].push_back(static_cast<int>(d.Level(k).size()));
        }
    // Needs a non-empty list, or it divides zero by zero; every chapter from 1 to 47 has levels.
    auto mean = [](const std::vector<int>& v) {
        double s = 0;
        for (int x : v)
            s += x;
        return s / v.size();
    };
    for (int c = 2; c <= 47; ++c) {
        // The small slack lets equal means pass when rounding puts one a hair below the other.
        EXPECT_GE(mean(sizes[c]) + 1e-9, mean(sizes[c - 1])) << "wheels of chapter " << c;
        EXPECT_GE(mean(counts[c]) + 1e-9, mean(counts[c - 1])) << "answers of chapter " << c;
    }
    // Never falling would also allow a flat curve, so these two ask for real growth: over 1.5
    // letters more on the wheel and over twice the answers between chapter 2 and the last.
    EXPECT_LT(mean(sizes[2]) + 1.5, mean(sizes[47]));
    EXPECT_LT(mean(counts[2]) * 2, mean(counts[47]));
    for (auto& [c, v] : sizes) {
        std::sort(v.begin(), v.end());
        // The lower median: index 9 of 20 sorted sizes, index 2 of 5. The sort also puts the
        // extremes at front() and back() for the checks below.
        const int median = v[(v.size() - 1) / 2];
        EXPECT_GE(v.front(), median - 1) << "chapter " << c;
        EXPECT_LE(v.back(), median + 1) << "chapter " << c;
    }
    // Compares sorted letters, so an anagram of the previous wheel counts as a repeat too. The
    // pairs run across chapter borders and include level 850.
    for (int k = 2; k <= 910; ++k)
        EXPECT_NE(Sorted(Cps(d.Level(k).back())), Sorted(Cps(d.Level(k - 1).back()))) << "levels " << k - 1 << ", " << k;
}

TEST(Dictionary, ResourcesAreParallelWithoutAFinalLineFeed)
{
    const Content& d = Data();
    ASSERT_FALSE(d.wordsText.empty());
    ASSERT_FALSE(d.showsText.empty());
    // A final line feed would load as one more, empty, word.
    EXPECT_NE(d.wordsText.back(), '\n');
    EXPECT_NE(d.showsText.back(), '\n');
    EXPECT_EQ(d.wordsText.find('\r'), std::string::npos);
    EXPECT_EQ(d.showsText.find('\r'), std::string::npos);
    // Fatal, because the loop below uses one index for both lists.
    ASSERT_EQ(d.words.size(), d.shows.size());
    EXPECT_GT(d.words.size(), 5000u);
    EXPECT_EQ(d.firstIndex.size(), d.words.size()) << "a matching word is listed twice";
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < d.words.size(); ++i) {
        const U32 m = Cps(d.words[i]);
        if (m.size() < 2 || m.size() > 7 || !std::all_of(m.begin(), m.end(), IsBaseLetter))
            faults.push_back("matching word " + d.words[i]);
        // Line i of the display list is a spelling of line i of the matching list.
        if (Fold(Cps(d.shows[i])) != m)
            faults.push_back("line " + std::to_string(i + 1) + ": " + d.shows[i] + " does not spell " + d.words[i]);
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, first: " << faults.front();
}

// The answer grid gives each letter of the display spelling (blanks removed)
// a cell, so every answer must be displayed letter for letter.
TEST(Dictionary, EveryAnswerHasADisplayOfItsOwnLength)
{
    const Content& d = Data();
    std::vector<std::string> faults;
    for (const auto& level : d.levels)
        for (const std::string& w : level) {
            const auto it = d.firstIndex.find(w);
            if (it == d.firstIndex.end()) {
                faults.push_back(w + " missing");
                // Without an entry there is no index for the display list, and the end iterator
                // must not be dereferenced.
                continue;
            }
            U32 shown = Cps(d.shows[it->second]);
            shown.erase(std::remove(shown.begin(), shown.end(), U' '), shown.end());
            // Joiners and marks are refused by themselves, since a length check alone would pass a
            // spelling where one of them made up for a lost letter.
            const bool marks = std::any_of(shown.begin(), shown.end(), [](char32_t c) {
                return c == 0x200C || c == 0x200D || (c >= 0x064B && c <= 0x065F) || c == 0x0670;
            });
            if (shown.size() != Cps(w).size() || marks)
                faults.push_back(w + " shown as " + d.shows[it->second]);
        }
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, first: " << faults.front();

    // Display spellings the levels rely on.
    const std::map<std::string, std::string> shown = {
        {"اب", "آب"}, {"اسیب", "آسیب"}, {"ابی", "آبی"}, {"ارم", "آرم"}, {"امر", "امر"}, {"یاس", "یاس"}, {"ازرم", "آزرم"}};
    for (const auto& [m, s] : shown)
        EXPECT_EQ(d.shows.at(d.firstIndex.at(m)), s);
}

TEST(Dictionary, HoldsNoVulgarWord)
{
    const Content& d = Data();
    // The lookup is for whole entries, so a longer word that merely contains one of these is not
    // refused.
    for (const char* w : {"کیر", "کس", "کون", "جنده", "گه", "گوه", "کص", "سکس", "فاحشه", "جاکش", "قرمساق", "گوز"})
        EXPECT_FALSE(d.firstIndex.count(w)) << w;
}

// Each pool word really reaches the target of every sub-level it is listed for,
// with the game's own finder over the game's dictionary.
TEST(DailySources, EveryWordReachesItsSubLevelsTargets)
{
    const Content& d = Data();
    const std::string text = ReadFile("daily_sources.txt");
    ASSERT_FALSE(text.empty());
    ASSERT_EQ(text.back(), '\n');
    // Both arrays are indexed by sub-level - 1: the shortest word that counts, and the score to
    // reach.
    const int minLetters[5] = {2, 3, 3, 4, 4};
    const int target[5] = {40, 50, 70, 100, 140};
    std::vector<std::string> lines = Split(text, '\n');
    // Drops the empty piece after the final line feed, which has no tab and would fail the first
    // check in the loop.
    lines.pop_back();
    std::map<int, int> per;
    std::set<std::string> seen;
    for (const std::string& line : lines) {
        const auto tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        const std::string word = line.substr(0, tab);
        ASSERT_TRUE(d.firstIndex.count(word)) << word;
        ASSERT_TRUE(seen.insert(word).second) << word;
        // A word listed twice is one answer in play.
        std::vector<std::string> found;
        // Searched once with the lowest minimum, 2; each sub-level then filters this list by its
        // own minimum below.
        for (const std::string& w : GetAllWord::GetAnswerFromAllWords(d.words, word, 2))
            if (std::find(found.begin(), found.end(), w) == found.end()) found.push_back(w);
        int prev = 0;
        for (const std::string& s : Split(line.substr(tab + 1), ',')) {
            const int sub = std::stoi(s);
            // Starting from 0 and strictly rising, the numbers are at least 1 and never repeat;
            // with the upper limit of 5 this keeps sub - 1 inside the two arrays.
            ASSERT_GT(sub, prev) << line;
            ASSERT_LE(sub, 5) << line;
            prev = sub;
            ++per[sub];
            int score = 0;
            // Words of 4, 3 and 2 letters score 20 + 15 + 10 = 45 and pass sub-level 1, which asks
            // for 40. Sub-level 2 ignores the two-letter word, leaving 35 of the 50 it needs.
            for (const std::string& w : found)
                if (static_cast<int>(Cps(w).size()) >= minLetters[sub - 1])
                    score += Points(static_cast<int>(Cps(w).size()));
            EXPECT_GE(score, target[sub - 1]) << word << " for sub-level " << sub;
        }
    }
    // A sub-level that no line lists reads as 0 here, since operator[] creates the missing count,
    // and so fails as it should.
    for (int s = 1; s <= 5; ++s)
        EXPECT_GE(per[s], 50) << "sources for sub-level " << s;
}

// The finder's examples over the last level's answers.
TEST(WordFinder, ExamplesOverLevel910)
{
    const std::vector<std::string> all = Data().Level(910);
    struct Case {
        std::string target;
        int min;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"دانه", 2, {"دانه", "دهان", "نهاد"}},   // نهان needs two noons, زنده a zain
        {"زندانه", 2, all},
        {"دانه", 5, {}},
        {"زندانه", 6, {"زندانه"}},
        {"", 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetAllWord::GetAnswerFromAllWords(all, c.target, c.min), c.want) << c.target << " " << c.min;
}

TEST(WordFinder, CountsLettersNotBytesAndKeepsListOrder)
{
    // Repeats are returned as often as listed; the target itself when listed;
    // the empty word only with a minimum of 0; never a word longer than the target.
    const std::vector<std::string> list = {"نهاد", "", "دانه", "نهاد", "دانهه", "اد", "ددا"};
    // دانهه needs a second ه and ددا a second د, which the target lacks, so both are left out here
    // and below.
    EXPECT_EQ(GetAllWord::GetAnswerFromAllWords(list, "دانه", 2),
              (std::vector<std::string>{"نهاد", "دانه", "نهاد", "اد"}));
    EXPECT_EQ(GetAllWord::GetAnswerFromAllWords(list, "دانه", 0),
              (std::vector<std::string>{"نهاد", "", "دانه", "نهاد", "اد"}));
    // A Persian letter is two bytes: counted in bytes, "اد" would pass a minimum of 3.
    EXPECT_EQ(GetAllWord::GetAnswerFromAllWords({"اد", "ادب"}, "باد", 3), (std::vector<std::string>{"ادب"}));

    EXPECT_EQ(GetAllWord::CharCount("زننده", U'ن'), 2);
    EXPECT_EQ(GetAllWord::CharCount("دانه", U'ا'), 1);
    EXPECT_EQ(GetAllWord::CharCount("دانه", U'ز'), 0);

    // The same length rule over the real dictionary, with a minimum of 0 so that no word is held
    // back for being short.
    const Content& d = Data();
    for (const char* target : {"دانشجو", "مادرزن", "اسب"}) {
        const std::vector<std::string> found = GetAllWord::GetAnswerFromAllWords(d.words, target, 0);
        EXPECT_FALSE(found.empty());
        for (const std::string& w : found)
            EXPECT_LE(Cps(w).size(), Cps(target).size()) << w;
    }
}

TEST(WordFinder, ResourceReaderSplitsAtEveryLineFeedAndTrims)
{
    // Empty lines are kept, also the one after a final line feed, because dropping one would shift
    // every later index against the parallel list.
    EXPECT_EQ(GetAllWord::LoadWordList("آب\nبس\n"), (std::vector<std::string>{"آب", "بس", ""}));
    EXPECT_EQ(GetAllWord::LoadWordList("آب\r\n بس \n\nاسب"), (std::vector<std::string>{"آب", "بس", "", "اسب"}));
    // The joiner inside the word stays, while the no-break space and the tab at its ends go.
    EXPECT_EQ(GetAllWord::LoadWordList("\u00a0می\u200cروم\t"), (std::vector<std::string>{"می\u200cروم"}));
    EXPECT_EQ(GetAllWord::LoadWordList(""), (std::vector<std::string>{""}));
    // Trimmed on the bytes: every white space character of each UTF-8 length at either end,
    // never a letter whose last bytes look like one, never the joiner.
    EXPECT_EQ(GetAllWord::LoadWordList("\u3000\u2003\u0085باب\u202f\u2028\u1680\u00a0\u205f"),
              (std::vector<std::string>{"باب"}));
    // U+2029 and the joiner U+200C both start with the bytes E2 80; only the third byte tells the
    // white space from the character to keep.
    EXPECT_EQ(GetAllWord::LoadWordList("\u2029\n\u200c\u00a0"), (std::vector<std::string>{"", "\u200c"}));
    // The letter U+0628 is D8 A8 and ends in the same byte as the line separator U+2028, E2 80 A8,
    // so trimming by the last byte alone would cut the letter. The inner space stays.
    EXPECT_EQ(GetAllWord::LoadWordList("\u0628\u0628 \u0628"), (std::vector<std::string>{"\u0628\u0628 \u0628"}));
    // Two resources stay parallel only with the same number of lines: one final
    // line feed more makes one list longer.
    EXPECT_NE(GetAllWord::LoadWordList("آب\nبس").size(), GetAllWord::LoadWordList("اب\nبس\n").size());
}

} // namespace
