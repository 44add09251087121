#include "tools/wordbuild/Levels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <set>

#include "tools/wordbuild/Flow.h"

namespace wb {

namespace {

// Hand-written rows: the game's first levels, the first level of each wheel
// size, and a few landmarks. Matching spelling, shortest answers first, the
// wheel word last.
struct FixedRow {
    int level;
    const char* entry;
};
constexpr FixedRow kFixedRows[] = {
    {1, "اب,بس,اسب"},
    {2, "کف,شک,کش,فک,کشف,کفش"},
    {3, "سر,رد,سد,سرد"},
    {4, "بد,اب,ادب,باد"},
    {5, "رم,امر,رام,مار,ارم"},
    {6, "ابی,سیب,یاس,اسیب"},
    {61, "نوش,منش,نمد,نمو,دشمن,دمنوش"},
    {316, "دنج,وجد,شاد,جشن,جان,دانش,واجد,نجوا,جوشن,جوان,وجدان,جوشان,دانشجو"},
    {538, "گندم,میان,یگان,نژاد,مژگان,میدان,دینام,مژدگانی"},
    {689, "مدار,مادر,نادم,ارزن,نماد,دراز,دامن,نادر,زمان,رمان,ازرم,نماز,درمان,نامرد,مادرزن"},
    {850, "رگه,گره,گهر"},
    {910, "دانه,دهان,زنده,نهاد,نهان,زنانه,زندان,زننده,زندانه"},
};

// Two levels share one entry; the second copies the first.
constexpr int kTwin = 489;
constexpr int kTwinCopy = 727;
constexpr int kTwinWheel = 5;
constexpr int kTwinCount = 8;

// The table's exact shape.
const std::map<int, int> kCountShape = {{3, 22}, {4, 35}, {5, 60}, {6, 121}, {7, 129}, {8, 199}, {9, 133},
                                         {10, 108}, {11, 47}, {12, 32}, {13, 11}, {14, 10}, {15, 3}};
const std::map<int, int> kWheelShape = {{3, 6}, {4, 181}, {5, 443}, {6, 217}, {7, 63}};
const std::map<int, int> kLengthShape = {{2, 12}, {3, 3120}, {4, 2849}, {5, 942}, {6, 247}, {7, 63}};
constexpr int kTieLevels = 198;
// Levels with 15 answers: only these (689 is a hand-written row).
constexpr int kFifteen[] = {689, 693, 711};
// First level of each wheel size; the one three-letter wheel after the start.
constexpr int kFirst5 = 61, kFirst6 = 316, kFirst7 = 538, kLate3 = 850;
// The last level that may have a four-letter wheel.
constexpr int kLast4 = 315;
// Ties among six-letter wheels spend the few six-letter answers beyond the
// wheels themselves; keep most of them for the seven-letter wheels' answers.
constexpr int kMaxSixTies = 16;
constexpr double kTieBonus = 4.0;
constexpr double kFiveBonus = 0.5;
constexpr double kFourBonus = 0.25;

// Cost of a word as an answer: rarer is dearer (natural log of the subtitle
// count, so doubling the frequency saves 0.69).
double Cost(const Entry* e)
{
    return std::max(0.5, 14.0 - std::log(static_cast<double>(std::max<long>(e->sub, 1))));
}

U32 KeyOf(U32 s)
{
    std::sort(s.begin(), s.end());
    return s;
}

std::vector<U32> Split(const U32& s)
{
    std::vector<U32> out(1);
    for (char32_t c : s) {
        if (c == U',')
            out.emplace_back();
        else
            out.back().push_back(c);
    }
    return out;
}

// A reproducible value in [0, 1) per level.
double Jitter(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    return static_cast<double>(x >> 11) / 9007199254740992.0;
}

bool IsFifteen(int level)
{
    return std::find(std::begin(kFifteen), std::end(kFifteen), level) != std::end(kFifteen);
}

} // namespace

int ChapterOf(int level)
{
    if (level <= 5) return 1;
    if (level <= 15) return 2;
    if (level <= 30) return 3;
    return (level + 49) / 20;
}

std::vector<U32> LevelBuilder::FixedWords() const
{
    std::vector<U32> out;
    for (const FixedRow& r : kFixedRows)
        for (const U32& w : Split(Cps(r.entry)))
            out.push_back(w);
    return out;
}

bool LevelBuilder::Build(std::string& error)
{
    levels_.assign(kLevelCount, Level{});
    for (int i = 0; i < kLevelCount; ++i)
        levels_[i].number = i + 1;
    wheelOf_.assign(kLevelCount, nullptr);
    lengthsLeft_ = kLengthShape;
    return PlaceFixed(error) && PlanWheelSizes(error) && PlanCounts(error) &&
           (CollectWheels(), AssignWheels(error)) && ChooseTies(error) && ChooseAnswers(error) && Check(error);
}

bool LevelBuilder::PlaceFixed(std::string& error)
{
    for (const FixedRow& r : kFixedRows) {
        Level& lv = levels_[r.level - 1];
        lv.fixed = true;
        lv.answers = Split(Cps(r.entry));
        lv.count = static_cast<int>(lv.answers.size());
        lv.wheel = static_cast<int>(lv.answers.back().size());
        for (std::size_t i = 0; i + 1 < lv.answers.size(); ++i)
            lv.tie = lv.tie || static_cast<int>(lv.answers[i].size()) == lv.wheel;
        for (const U32& w : lv.answers) {
            const Entry* e = lex_.Find(w);
            if (!e || !e->inDict) {
                error = "level " + std::to_string(r.level) + ": " + Utf8(w) + " is not in the dictionary";
                return false;
            }
            --lengthsLeft_[static_cast<int>(w.size())];
        }
    }
    for (int k : kFifteen)
        if (!levels_[k - 1].fixed)
            levels_[k - 1].wheel = 6;
    Level& twin = levels_[kTwin - 1];
    Level& copy = levels_[kTwinCopy - 1];
    twin.wheel = copy.wheel = kTwinWheel;
    twin.count = copy.count = kTwinCount;
    return true;
}

// Wheel sizes, chapter by chapter. For each chapter the share of wheels of at
// most 4, 5 and 6 letters follows a curve that never rises from one chapter to
// the next, so each chapter's wheels are at least as large as the previous
// chapter's (its mean never falls); the curves are scaled so that the totals
// are exact, then each chapter's sizes are spread over its levels.
bool LevelBuilder::PlanWheelSizes(std::string& error)
{
    const int chapters = ChapterOf(kLevelCount);
    std::vector<int> len(chapters + 1, 0);
    for (int k = 6; k <= kLevelCount; ++k)
        if (k != kLate3)
            ++len[ChapterOf(k)];
    const int c17 = ChapterOf(kFirst6), c29 = ChapterOf(kFirst7);

    // Share curves; `t` scales the free part so the total can be met.
    auto share4 = [&](int c, double t) {
        if (c <= 4) return 1.0;
        return std::max(0.0, 0.95 * (1.0 - double(c - 5) / t));
    };
    auto share7 = [&](int c, double t) {
        if (c < c29) return 0.0;
        return 0.05 + t * double(c - c29) / double(chapters - c29);
    };
    auto share5 = [&](int c, double t) {   // of at most five letters
        if (c < c17) return 1.0;
        if (c < c29) return 0.97 - (0.97 - t) * double(c - c17) / double(c29 - 1 - c17);
        return 0.44 - 0.11 * double(c - c29) / double(chapters - c29);
    };
    // Feasible counts per chapter from the positions sizes may take.
    auto bounds = [&](int c, int s, int& lo, int& hi) {
        lo = 0;
        hi = len[c];
        int forcedSmall = 0, forcedLarge = 0, allowedSmall = 0;
        for (int k = 6; k <= kLevelCount; ++k) {
            if (ChapterOf(k) != c || k == kLate3)
                continue;
            const Level& lv = levels_[k - 1];
            const bool forced = lv.fixed || k == kTwin || k == kTwinCopy || IsFifteen(k);
            if (forced) {
                forcedSmall += lv.wheel <= s;
                forcedLarge += lv.wheel > s;
                allowedSmall += lv.wheel <= s;
                continue;
            }
            bool small = false, large = false;
            for (int z = 4; z <= 7; ++z)
                if (SizeAllowed(z, k))
                    (z <= s ? small : large) = true;
            allowedSmall += small;
            forcedSmall += small && !large;
        }
        lo = forcedSmall;
        hi = std::min(allowedSmall, len[c] - forcedLarge);
    };
    // Integer counts for one curve: floors, then the largest remainders (the
    // earlier chapter first among equals) within the bounds, never letting a
    // chapter's share exceed the previous chapter's or fall below the next's.
    auto realise = [&](int s, const std::vector<double>& f, int total, std::vector<int>& out) {
        out.assign(chapters + 2, 0);
        std::vector<int> lo(chapters + 1), hi(chapters + 1);
        std::vector<std::pair<double, int>> rem;
        int sum = 0;
        for (int c = 2; c <= chapters; ++c) {
            bounds(c, s, lo[c], hi[c]);
            const double x = f[c] * len[c];
            out[c] = std::clamp(static_cast<int>(std::floor(x)), lo[c], hi[c]);
            sum += out[c];
            rem.push_back({x - std::floor(x), c});
        }
        auto share = [&](int c, int v) { return double(v) / double(len[c]); };
        auto monotone = [&](int c, int v) {
            return (c == 2 || share(c, v) <= share(c - 1, out[c - 1]) + 1e-12) &&
                   (c == chapters || share(c, v) >= share(c + 1, out[c + 1]) - 1e-12);
        };
        std::stable_sort(rem.begin(), rem.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (int pass = 0; pass < 50 && sum != total; ++pass) {
            bool moved = false;
            auto step = [&](int c) {
                if (sum < total && out[c] < hi[c] && monotone(c, out[c] + 1)) {
                    ++out[c];
                    ++sum;
                    moved = true;
                } else if (sum > total && out[c] > lo[c] && monotone(c, out[c] - 1)) {
                    --out[c];
                    --sum;
                    moved = true;
                }
            };
            if (sum < total)
                for (const auto& [r, c] : rem) { if (sum != total) step(c); }
            else
                for (auto it = rem.rbegin(); it != rem.rend(); ++it) { if (sum != total) step(it->second); }
            if (!moved)
                break;
        }
        for (int c = 3; c <= chapters; ++c)
            if (share(c, out[c]) > share(c - 1, out[c - 1]) + 1e-12)
                return false;
        return sum == total;
    };
    // The scale that brings a curve's expected total to `total` (bisection).
    auto fit = [&](auto curve, double lo, double hi, int total, bool rising) {
        for (int i = 0; i < 60; ++i) {
            const double mid = 0.5 * (lo + hi);
            double sum = 0;
            for (int c = 2; c <= chapters; ++c)
                sum += curve(c, mid) * len[c];
            if ((sum < total) == rising)
                lo = mid;
            else
                hi = mid;
        }
        return 0.5 * (lo + hi);
    };
    const int n4 = kWheelShape.at(4), n5 = n4 + kWheelShape.at(5), n6 = n5 + kWheelShape.at(6);
    const double t4 = fit(share4, 1.0, 30.0, n4, true);
    const double t5 = fit(share5, 0.0, 0.97, n5, true);
    const double t7 = fit(share7, 0.0, 0.9, kWheelShape.at(7), true);
    std::vector<double> f4(chapters + 1), f5(chapters + 1), f6(chapters + 1);
    for (int c = 2; c <= chapters; ++c) {
        f4[c] = share4(c, t4);
        f5[c] = std::max(f4[c], share5(c, t5));
        f6[c] = std::max(f5[c], 1.0 - share7(c, t7));
    }
    std::vector<int> a4, a5, a6;
    if (!realise(4, f4, n4, a4) || !realise(5, f5, n5, a5) || !realise(6, f6, n6, a6)) {
        error = "wheel-size curves cannot meet the totals";
        return false;
    }
    // Spread each chapter's sizes over its levels: at each level the size
    // furthest behind its even share, unless another size would run out of
    // places it may take.
    for (int c = 2; c <= chapters; ++c) {
        std::map<int, int> quota = {{4, a4[c]}, {5, a5[c] - a4[c]}, {6, a6[c] - a5[c]}, {7, len[c] - a6[c]}};
        for (const auto& [z, q] : quota)
            if (q < 0) {
                error = "wheel-size curves cross in chapter " + std::to_string(c);
                return false;
            }
        std::vector<int> ks;
        for (int k = 6; k <= kLevelCount; ++k)
            if (ChapterOf(k) == c && k != kLate3)
                ks.push_back(k);
        std::map<int, int> total = quota;
        for (int k : ks) {
            const Level& lv = levels_[k - 1];
            if (lv.fixed || k == kTwin || k == kTwinCopy || IsFifteen(k))
                --quota[lv.wheel];
        }
        std::map<int, int> placed;
        for (std::size_t i = 0; i < ks.size(); ++i) {
            Level& lv = levels_[ks[i] - 1];
            if (lv.fixed || lv.number == kTwin || lv.number == kTwinCopy || IsFifteen(lv.number)) {
                ++placed[lv.wheel];
                continue;
            }
            auto placesLeft = [&](int z) {
                int n = 0;
                for (std::size_t j = i; j < ks.size(); ++j) {
                    const Level& o = levels_[ks[j] - 1];
                    const bool forced = o.fixed || o.number == kTwin || o.number == kTwinCopy || IsFifteen(o.number);
                    n += !forced && SizeAllowed(z, o.number);
                }
                return n;
            };
            int pick = 0;
            for (int z = 4; z <= 7 && !pick; ++z)   // a size that must take this place
                if (quota[z] > 0 && SizeAllowed(z, lv.number) && placesLeft(z) == quota[z])
                    pick = z;
            double best = -1e9;
            if (!pick)
                for (int z = 4; z <= 7; ++z) {
                    if (quota[z] <= 0 || !SizeAllowed(z, lv.number))
                        continue;
                    const double gap = total[z] * double(i + 1) / double(ks.size()) - placed[z];
                    if (gap > best) {
                        best = gap;
                        pick = z;
                    }
                }
            if (!pick) {
                error = "no wheel size fits level " + std::to_string(lv.number);
                return false;
            }
            lv.wheel = pick;
            --quota[pick];
            ++placed[pick];
        }
    }
    return true;
}

bool LevelBuilder::Movable(const Level& lv) const
{
    return !lv.fixed && lv.number != kTwin && lv.number != kTwinCopy && !IsFifteen(lv.number) &&
           lv.number != kLate3;
}

bool LevelBuilder::SizeAllowed(int s, int k)
{
    return (s == 4 && k <= kLast4) || (s == 5 && k > kFirst5) || (s == 6 && k > kFirst6) || (s == 7 && k > kFirst7);
}

// Chapter statistics without the lone late three-letter wheel.
LevelBuilder::ChapterStats LevelBuilder::Stats(int chapter) const
{
    ChapterStats st;
    int m = 0;
    for (const Level& lv : levels_)
        if (ChapterOf(lv.number) == chapter && lv.number != kLate3) {
            st.wheelMean += lv.wheel;
            st.countMean += lv.count;
            ++st.sizes[lv.wheel];
            ++m;
        }
    st.wheelMean /= m;
    st.countMean /= m;
    return st;
}

// Answer counts: levels ranked by wheel size and progress (with a little
// noise so neighbours differ), the exact counts handed out in rank order, then
// swaps that keep every chapter's mean at least the previous chapter's.
bool LevelBuilder::PlanCounts(std::string& error)
{
    std::multiset<int> counts;
    for (const auto& [n, levels] : kCountShape)
        for (int i = 0; i < levels; ++i)
            counts.insert(n);
    for (const Level& lv : levels_)
        if (lv.fixed || lv.number == kTwin || lv.number == kTwinCopy) {
            auto it = counts.find(lv.count);
            if (it == counts.end()) {
                error = "no answer count " + std::to_string(lv.count) + " left for level " + std::to_string(lv.number);
                return false;
            }
            counts.erase(it);
        }
    // The two other fifteen-answer levels are set here; no other level gets 15.
    std::vector<int> order;
    for (const Level& lv : levels_) {
        if (lv.fixed || lv.number == kTwin || lv.number == kTwinCopy)
            continue;
        if (IsFifteen(lv.number)) {
            levels_[lv.number - 1].count = 15;
            counts.erase(counts.find(15));
            continue;
        }
        order.push_back(lv.number);
    }
    auto score = [](const Level& lv) {
        static const double base[8] = {0, 0, 0, 0, 0.0, 1.25, 2.55, 2.85};
        return base[lv.wheel] + 1.6 * lv.number / kLevelCount + 1.1 * (Jitter(lv.number) - 0.5);
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return score(levels_[a - 1]) < score(levels_[b - 1]); });
    if (counts.count(15)) {
        error = "fifteen-answer counts left over";
        return false;
    }
    auto it = counts.begin();
    for (int k : order)
        levels_[k - 1].count = *it++;

    // Chapter means of answer counts must not fall; level 850 stands apart.
    const int chapters = ChapterOf(kLevelCount);
    auto swapCounts = [&](int ca, int cb) {
        // A larger count from chapter ca for a smaller one of chapter cb, same
        // wheel size; the largest difference first.
        Level* from = nullptr;
        Level* to = nullptr;
        int bestDiff = 0;
        for (Level& a : levels_) {
            if (ChapterOf(a.number) != ca || !Movable(a))
                continue;
            for (Level& b : levels_) {
                if (ChapterOf(b.number) != cb || !Movable(b) || b.wheel != a.wheel)
                    continue;
                if (a.count - b.count > bestDiff) {
                    bestDiff = a.count - b.count;
                    from = &a;
                    to = &b;
                }
            }
        }
        if (!from)
            return false;
        std::swap(from->count, to->count);
        return true;
    };
    for (int pass = 0; pass < 5000; ++pass) {
        int bad = 0;
        for (int c = 2; c <= chapters && !bad; ++c)
            if (Stats(c).countMean + 1e-9 < Stats(c - 1).countMean)
                bad = c;
        if (!bad)
            return true;
        bool done = swapCounts(bad - 1, bad);
        for (int d = bad + 1; d <= chapters && !done; ++d)
            done = swapCounts(d, bad);
        if (!done) {
            error = "cannot raise the answer counts of chapter " + std::to_string(bad);
            return false;
        }
    }
    error = "answer counts do not settle";
    return false;
}

void LevelBuilder::CollectWheels()
{
    std::map<U32, std::vector<const Entry*>> byKey;
    for (const Entry* e : lex_.Answers())
        if (e->m.size() >= 3)
            byKey[KeyOf(e->m)].push_back(e);
    auto better = [](const Entry* a, const Entry* b) {
        if (a->sub != b->sub)
            return a->sub > b->sub;
        return a->m < b->m;
    };
    for (auto& [k, v] : byKey)
        std::sort(v.begin(), v.end(), better);

    std::set<U32> fixedKeys;
    for (const Level& lv : levels_)
        if (lv.fixed)
            fixedKeys.insert(KeyOf(lv.answers.back()));

    for (const auto& [key, words] : byKey) {
        const int w = static_cast<int>(key.size());
        if (w < 4 || fixedKeys.count(key))
            continue;
        Wheel wh;
        wh.key = key;
        wh.full = words;
        std::set<U32> subKeys;
        for (int r = 3; r < w; ++r) {
            std::vector<int> idx(r);
            std::iota(idx.begin(), idx.end(), 0);
            while (true) {
                U32 sk;
                for (int i : idx)
                    sk.push_back(key[i]);
                subKeys.insert(sk);
                int i = r - 1;
                while (i >= 0 && idx[i] == w - r + i)
                    --i;
                if (i < 0)
                    break;
                ++idx[i];
                for (int j = i + 1; j < r; ++j)
                    idx[j] = idx[j - 1] + 1;
            }
        }
        for (const U32& sk : subKeys) {
            auto it = byKey.find(sk);
            if (it != byKey.end())
                wh.subs.insert(wh.subs.end(), it->second.begin(), it->second.end());
        }
        std::sort(wh.subs.begin(), wh.subs.end(), better);
        double top = 0;
        const int nTop = std::min<int>(5, static_cast<int>(wh.subs.size()));
        for (int i = 0; i < nTop; ++i)
            top += 14.0 - Cost(wh.subs[i]);
        wh.quality = (14.0 - Cost(wh.full[0])) + 0.3 * (nTop ? top / nTop : 0.0);
        // The table needs many ties; a wheel that spells two good words of its
        // full length is worth a little more.
        if (wh.full.size() >= 2 && w < 7)
            wh.quality += kTieBonus;
        // Five-letter answers come only from longer wheels; favour the long
        // wheels that spell a few of them.
        // The table has as many four-letter answers as three-letter ones, and
        // five-letter ones come only from longer wheels: favour wheels that
        // spell a few longer words.
        auto count = [&](std::size_t len) {
            return static_cast<long>(std::count_if(wh.subs.begin(), wh.subs.end(),
                                                   [&](const Entry* e) { return e->m.size() == len; }));
        };
        if (w >= 5)
            wh.quality += kFourBonus * std::min<long>(count(4), 6);
        if (w >= 6)
            wh.quality += kFiveBonus * std::min<long>(count(5), 4);
        wheels_[w].push_back(std::move(wh));
    }
    for (auto& [w, list] : wheels_)
        std::stable_sort(list.begin(), list.end(),
                         [](const Wheel& a, const Wheel& b) { return a.quality > b.quality; });
}

// Best wheels to the earliest levels, provided every later level can still get
// a wheel with enough shorter words (a counting check over answer counts).
bool LevelBuilder::AssignWheels(std::string& error)
{
    constexpr int kCap = 16;
    for (auto& [w, list] : wheels_) {
        std::vector<Level*> todo;
        for (Level& lv : levels_)
            if (!lv.fixed && lv.number != kTwinCopy && lv.wheel == w)
                todo.push_back(&lv);
        std::vector<int> capCount(kCap + 1, 0), needCount(kCap + 1, 0);
        // A second full-length word can stand in for one shorter answer (the
        // level then has a tie).
        auto capOf = [&](const Wheel& wh) {
            const bool tie = wh.full.size() >= 2 && w < 7 && !(w == 6 && kMaxSixTies == 0);
            return std::min<int>(kCap, static_cast<int>(wh.subs.size()) + (tie ? 1 : 0));
        };
        for (const Wheel& wh : list)
            for (int t = 0; t <= capOf(wh); ++t)
                ++capCount[t];
        for (const Level* lv : todo)
            for (int t = 0; t <= std::min(kCap, lv->count - 1); ++t)
                ++needCount[t];
        for (int t = 0; t <= kCap; ++t)
            if (capCount[t] < needCount[t]) {
                error = std::to_string(w) + "-letter wheels: " + std::to_string(needCount[t]) + " levels need " +
                        std::to_string(t) + " shorter answers, " + std::to_string(capCount[t]) + " wheels have them";
                return false;
            }
        for (Level* lv : todo) {
            const int need = std::min(kCap, lv->count - 1);
            Wheel* pick = nullptr;
            for (Wheel& wh : list) {
                if (wh.used || capOf(wh) < need)
                    continue;
                bool ok = true;
                for (int t = need + 1; t <= capOf(wh) && ok; ++t)
                    ok = capCount[t] - 1 >= needCount[t];
                if (ok) {
                    pick = &wh;
                    break;
                }
            }
            if (!pick) {
                error = "no wheel for level " + std::to_string(lv->number);
                return false;
            }
            pick->used = true;
            for (int t = 0; t <= capOf(*pick); ++t)
                --capCount[t];
            for (int t = 0; t <= need; ++t)
                --needCount[t];
            wheelOf_[lv->number - 1] = pick;
        }
    }
    wheelOf_[kTwinCopy - 1] = wheelOf_[kTwin - 1];
    return true;
}

// Ties where the wheel's letters spell a second good word of full length,
// the most familiar second words first.
bool LevelBuilder::ChooseTies(std::string& error)
{
    int have = 0;
    for (const Level& lv : levels_)
        have += lv.fixed && lv.tie;
    std::vector<Level*> cands;
    for (Level& lv : levels_) {
        const Wheel* wh = wheelOf_[lv.number - 1];
        if (lv.fixed || !wh || lv.number == kTwin || lv.number == kTwinCopy || lv.wheel == 7 || wh->full.size() < 2)
            continue;
        cands.push_back(&lv);
    }
    // Five-letter ties first: five-letter answers are the scarce ones (they
    // come only from longer wheels), four-letter ones are plentiful.
    auto rank = [](int w) { return w == 5 ? 0 : w == 6 ? 1 : 2; };
    std::stable_sort(cands.begin(), cands.end(), [&](const Level* a, const Level* b) {
        if (rank(a->wheel) != rank(b->wheel))
            return rank(a->wheel) < rank(b->wheel);
        return Cost(wheelOf_[a->number - 1]->full[1]) < Cost(wheelOf_[b->number - 1]->full[1]);
    });
    int six = 0;
    // Wheels with one shorter word too few need their tie.
    for (Level* lv : cands)
        if (static_cast<int>(wheelOf_[lv->number - 1]->subs.size()) < lv->count - 1) {
            lv->tie = true;
            six += lv->wheel == 6;
            ++have;
        }
    for (Level* lv : cands) {
        if (lv->tie)
            continue;
        if (have >= kTieLevels)
            break;
        if (lv->wheel == 6 && six >= kMaxSixTies)
            continue;
        lv->tie = true;
        six += lv->wheel == 6;
        ++have;
    }
    if (have != kTieLevels) {
        error = "only " + std::to_string(have) + " levels can have a tie;";
        for (const auto& [w, list] : wheels_) {
            int pool = 0, used = 0;
            for (const Wheel& wh : list) {
                pool += wh.full.size() >= 2;
                used += wh.full.size() >= 2 && wh.used;
            }
            error += " " + std::to_string(w) + ": " + std::to_string(used) + " of " + std::to_string(pool);
        }
        return false;
    }
    return true;
}

// Answers: the wheel word (and its tie), then the shorter words. A min-cost flow
// decides how many words of each length each level takes so that the length
// totals come out exact while levels keep their most familiar words; the words
// are then picked level by level, a little against words used often before.
bool LevelBuilder::ChooseAnswers(std::string& error)
{
    std::vector<std::vector<const Entry*>> forced(kLevelCount);
    std::map<const Entry*, int> uses;
    for (Level& lv : levels_) {
        if (lv.fixed || lv.number == kTwinCopy)
            continue;
        const Wheel* wh = wheelOf_[lv.number - 1];
        forced[lv.number - 1].push_back(wh->full[0]);
        if (lv.tie)
            forced[lv.number - 1].push_back(wh->full[1]);
        const int times = lv.number == kTwin ? 2 : 1;
        for (const Entry* e : forced[lv.number - 1])
            lengthsLeft_[static_cast<int>(e->m.size())] -= times;
    }
    // The shared entry takes its most familiar words before the others.
    std::vector<std::vector<const Entry*>> chosen(kLevelCount);
    {
        Level& lv = levels_[kTwin - 1];
        const Wheel* wh = wheelOf_[kTwin - 1];
        const int r = lv.count - static_cast<int>(forced[kTwin - 1].size());
        for (int i = 0; i < r; ++i) {
            chosen[kTwin - 1].push_back(wh->subs[i]);
            lengthsLeft_[static_cast<int>(wh->subs[i]->m.size())] -= 2;
        }
    }

    std::vector<int> idx;   // level numbers in the flow
    for (const Level& lv : levels_)
        if (!lv.fixed && lv.number != kTwin && lv.number != kTwinCopy)
            idx.push_back(lv.number);
    const int nLevels = static_cast<int>(idx.size());
    const int src = 0, sink = 1, lenBase = 2, lvBase = lenBase + 8;
    MinCostFlow flow(lvBase + nLevels);
    int need = 0;
    struct Arc {
        int level;
        int node;
        int edge;
        const Entry* word;
    };
    std::vector<Arc> arcs;
    for (int i = 0; i < nLevels; ++i) {
        const int k = idx[i];
        const Level& lv = levels_[k - 1];
        const int r = lv.count - static_cast<int>(forced[k - 1].size());
        need += r;
        flow.AddEdge(src, lvBase + i, r, 0);
        for (const Entry* e : wheelOf_[k - 1]->subs) {
            const int len = static_cast<int>(e->m.size());
            const int edge = flow.AddEdge(lvBase + i, lenBase + len, 1, std::llround(Cost(e) * 1000));
            arcs.push_back({k, lvBase + i, edge, e});
        }
    }
    for (int len = 3; len <= 7; ++len) {
        if (lengthsLeft_[len] < 0) {
            error = std::to_string(len) + "-letter answers: too many forced";
            return false;
        }
        flow.AddEdge(lenBase + len, sink, lengthsLeft_[len], 0);
    }
    std::int64_t cost = 0;
    const int got = flow.Run(src, sink, need, cost);
    if (got != need) {
        error = "answer lengths cannot be met: " + std::to_string(got) + " of " + std::to_string(need) + ";";
        std::map<int, int> byLen;
        for (const Arc& a : arcs)
            if (flow.FlowOn(a.node, a.edge))
                ++byLen[static_cast<int>(a.word->m.size())];
        for (int len = 3; len <= 7; ++len)
            error += " " + std::to_string(len) + ": " + std::to_string(byLen[len]) + "/" + std::to_string(lengthsLeft_[len]);
        return false;
    }
    std::map<int, std::map<int, int>> perLevelLen;
    for (const Arc& a : arcs)
        if (flow.FlowOn(a.node, a.edge))
            ++perLevelLen[a.level][static_cast<int>(a.word->m.size())];

    constexpr double kReusePenalty = 0.35;
    for (int k : idx) {
        const Wheel* wh = wheelOf_[k - 1];
        for (const auto& [len, n] : perLevelLen[k]) {
            std::vector<const Entry*> pool;
            for (const Entry* e : wh->subs)
                if (static_cast<int>(e->m.size()) == len)
                    pool.push_back(e);
            std::stable_sort(pool.begin(), pool.end(), [&](const Entry* a, const Entry* b) {
                return Cost(a) + kReusePenalty * uses[a] < Cost(b) + kReusePenalty * uses[b];
            });
            for (int i = 0; i < n; ++i)
                chosen[k - 1].push_back(pool[i]);
        }
        for (const Entry* e : chosen[k - 1])
            ++uses[e];
    }

    for (Level& lv : levels_) {
        if (lv.fixed)
            continue;
        const int k = lv.number == kTwinCopy ? kTwin : lv.number;
        std::vector<const Entry*> words = chosen[k - 1];
        std::stable_sort(words.begin(), words.end(), [](const Entry* a, const Entry* b) {
            if (a->m.size() != b->m.size())
                return a->m.size() < b->m.size();
            return Cost(a) < Cost(b);
        });
        lv.answers.clear();
        for (const Entry* e : words)
            lv.answers.push_back(e->m);
        const auto& f = forced[k - 1];
        for (auto it = f.rbegin(); it != f.rend(); ++it)
            lv.answers.push_back((*it)->m);
    }
    return true;
}

bool LevelBuilder::Check(std::string& error) const
{
    std::map<int, int> counts, wheels, lengths;
    int ties = 0;
    for (const Level& lv : levels_) {
        const auto& a = lv.answers;
        const std::string where = "level " + std::to_string(lv.number) + ": ";
        if (static_cast<int>(a.size()) != lv.count || a.size() < 3 || a.size() > 15) {
            error = where + "answer count";
            return false;
        }
        const U32 wheel = KeyOf(a.back());
        std::set<U32> seen;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (i && a[i].size() < a[i - 1].size()) {
                error = where + "answers out of length order";
                return false;
            }
            if (!seen.insert(a[i]).second) {
                error = where + "answer twice: " + Utf8(a[i]);
                return false;
            }
            U32 k = KeyOf(a[i]);
            if (!std::includes(wheel.begin(), wheel.end(), k.begin(), k.end())) {
                error = where + Utf8(a[i]) + " is not spelled by the wheel";
                return false;
            }
            ++lengths[static_cast<int>(a[i].size())];
        }
        ++counts[lv.count];
        ++wheels[static_cast<int>(wheel.size())];
        ties += lv.tie;
    }
    if (counts != kCountShape || wheels != kWheelShape || lengths != kLengthShape || ties != kTieLevels) {
        error = "table shape differs";
        return false;
    }
    for (int i = 1; i < kLevelCount; ++i)
        if (KeyOf(levels_[i].answers.back()) == KeyOf(levels_[i - 1].answers.back())) {
            error = "levels " + std::to_string(i) + " and " + std::to_string(i + 1) + " share a wheel";
            return false;
        }
    if (levels_[kTwin - 1].answers != levels_[kTwinCopy - 1].answers) {
        error = "the shared entry differs";
        return false;
    }
    // The curve: chapter means of wheel size and answer count never fall, and
    // every wheel is within one letter of its chapter's median.
    for (int c = 1; c <= ChapterOf(kLevelCount); ++c) {
        const ChapterStats st = Stats(c);
        if (c > 1) {
            const ChapterStats prev = Stats(c - 1);
            if (st.wheelMean + 1e-9 < prev.wheelMean || st.countMean + 1e-9 < prev.countMean) {
                error = "chapter " + std::to_string(c) + " is easier than the one before";
                return false;
            }
        }
        std::vector<int> sizes;
        for (const auto& [z, n] : st.sizes)
            sizes.insert(sizes.end(), n, z);
        const int median = sizes[(sizes.size() - 1) / 2];
        if (sizes.front() < median - 1 || sizes.back() > median + 1) {
            error = "chapter " + std::to_string(c) + " mixes wheel sizes too far apart";
            return false;
        }
    }
    return true;
}

void LevelBuilder::PrintFigures(std::FILE* out) const
{
    std::map<int, int> counts, wheels, lengths;
    int ties = 0, answers = 0;
    std::size_t bytes = 0;
    for (const Level& lv : levels_) {
        ++counts[lv.count];
        ++wheels[lv.wheel];
        ties += lv.tie;
        answers += lv.count;
        for (std::size_t i = 0; i < lv.answers.size(); ++i) {
            ++lengths[static_cast<int>(lv.answers[i].size())];
            bytes += Utf8(lv.answers[i]).size() + (i ? 1 : 0);
        }
    }
    std::fprintf(out, "levels %zu, answers %d, entry text %zu bytes\n", levels_.size(), answers, bytes);
    std::fprintf(out, "answers per level:");
    for (const auto& [n, c] : counts)
        std::fprintf(out, " %d (%d)", n, c);
    std::fprintf(out, "\nwheel sizes:");
    for (const auto& [n, c] : wheels)
        std::fprintf(out, " %d (%d)", n, c);
    std::fprintf(out, "\nanswer lengths:");
    for (const auto& [n, c] : lengths)
        std::fprintf(out, " %d (%d)", n, c);
    std::fprintf(out, "\nlevels where another answer ties the longest: %d\n", ties);
    std::fprintf(out, "answers per level by wheel size:\n");
    for (int w = 3; w <= 7; ++w) {
        std::map<int, int> h;
        for (const Level& lv : levels_)
            if (lv.wheel == w)
                ++h[lv.count];
        std::fprintf(out, "  %d keys:", w);
        for (const auto& [n, c] : h)
            std::fprintf(out, " %d (%d)", n, c);
        std::fprintf(out, "\n");
    }
    std::fprintf(out, "chapter  wheel-mean  answers-mean  sizes\n");
    for (int c = 1; c <= ChapterOf(kLevelCount); ++c) {
        double w = 0, n = 0;
        int m = 0;
        std::map<int, int> sizes;
        for (const Level& lv : levels_)
            if (ChapterOf(lv.number) == c && lv.number != kLate3) {
                w += lv.wheel;
                n += lv.count;
                ++m;
                ++sizes[lv.wheel];
            }
        std::fprintf(out, "%7d  %10.2f  %12.2f ", c, w / m, n / m);
        for (const auto& [s, k] : sizes)
            std::fprintf(out, " %d:%d", s, k);
        std::fprintf(out, "\n");
    }
}

} // namespace wb
