/*
 * Works out which lexicon words can serve as daily challenge sources, and for which sub-levels.
 * Each candidate goes once through the game's own finder, and the words found are then tested
 * against the five sub-level limits. The resulting pool is what the printed figures count.
 */
#include "tools/wordbuild/Daily.h"

#include "puzzle/GetAllWord.h"

namespace wb {

// Five points a letter, so a four-letter word gives 20; lengths outside 2 to 7 give 0.
int DailyPoints(int letters)
{
    return letters >= 2 && letters <= 7 ? 5 * letters : 0;
}

std::vector<DailySource> BuildDailySources(const Lexicon& lex)
{
    // The game runs the finder over the whole matching list; so do we.
    std::vector<std::string> all;
    std::vector<const Entry*> entries = lex.Dictionary();
    for (const Entry* e : entries)
        all.push_back(Utf8(e->m));

    std::vector<DailySource> pool;
    for (const Entry* src : entries) {
        // Sources are answer words: the day's wheel is laid out from its
        // longest answer, which is then the source itself.
        if (!src->answer || src->m.size() < 4)
            continue;
        const std::vector<std::string> found = GetAllWord::GetAnswerFromAllWords(all, Utf8(src->m), 2);
        DailySource ds{src->m, {}};
        for (int s = 0; s < 5; ++s) {
            int score = 0;
            bool clean = true;
            for (const std::string& w : found) {
                const U32 m = Cps(w);
                // Short words are skipped before the rarity test, so a rare two-letter word rules
                // out sub-level 1 but not the others.
                if (static_cast<int>(m.size()) < kDailyMinLetters[s])
                    continue;
                const Entry* e = lex.Find(m);
                if (!e || !e->common) {
                    clean = false;
                    break;
                }
                score += DailyPoints(static_cast<int>(m.size()));
            }
            // Reaching the target exactly is enough: five four-letter words make 100 and suit
            // sub-level 4.
            if (clean && score >= kDailyTarget[s])
                ds.subLevels.push_back(s + 1);
        }
        if (!ds.subLevels.empty())
            pool.push_back(std::move(ds));
    }
    return pool;
}

void PrintDailyFigures(const std::vector<DailySource>& pool, std::FILE* out)
{
    // Sub-levels are numbered from 1, so slot 0 stays unused.
    int per[6] = {0};
    for (const DailySource& d : pool)
        for (int s : d.subLevels)
            ++per[s];
    std::fprintf(out, "daily source words %zu; suiting sub-level 1: %d, 2: %d, 3: %d, 4: %d, 5: %d\n", pool.size(),
                 per[1], per[2], per[3], per[4], per[5]);
}

} // namespace wb
