#include <gtest/gtest.h>

#include <functional>

#include "menu/ProgressCheck.h"
#include "shell/Prefs.h"

namespace {

// A stored frontier out of range, of the wrong type or out of step with its chapter is put
// right before any screen reads it; a consistent or fresh one is left exactly as it is.
TEST(ProgressCheck, FrontierAndChapterBroughtIntoRangeAndAgreement) {
  struct Case {
    const char* name;
    std::function<void()> seed;
    // Whether LastLevelName is stored after the repair. When false, the expected level 0 is what
    // reading the absent key returns, so has() must be checked as well.
    bool expectPresent;
    int level, fasl;
  };
  const Case cases[] = {
      {"fresh install", [] {}, false, 0, 0},
      {"consistent", [] { Prefs::set(keys::LastLevelName, 6); Prefs::set(keys::Fasl, 2); }, true, 6, 2},
      {"all won", [] { Prefs::set(keys::LastLevelName, 911); Prefs::set(keys::Fasl, 48); }, true, 911, 48},
      {"level zero", [] { Prefs::set(keys::LastLevelName, 0); Prefs::set(keys::Fasl, 1); }, true, 1, 1},
      {"level negative", [] { Prefs::set(keys::LastLevelName, -40); Prefs::set(keys::Fasl, 3); }, true, 1, 1},
      {"level huge", [] { Prefs::set(keys::LastLevelName, 2000000000); Prefs::set(keys::Fasl, 48); }, true, 911, 48},
      {"level as text", [] { Prefs::store().setString("LastLevelName", "40"); Prefs::set(keys::Fasl, 3); }, true, 1, 1},
      {"chapter behind (torn win)", [] { Prefs::set(keys::LastLevelName, 7); Prefs::set(keys::Fasl, 1); }, true, 7, 2},
      {"chapter zero", [] { Prefs::set(keys::LastLevelName, 3); Prefs::set(keys::Fasl, 0); }, true, 3, 1},
      {"chapter past the last", [] { Prefs::set(keys::LastLevelName, 100); Prefs::set(keys::Fasl, 60); }, true, 100, 7},
      {"chapter without a level", [] { Prefs::set(keys::Fasl, 9); }, false, 0, 1},
      {"last chapter's last level", [] { Prefs::set(keys::LastLevelName, 910); Prefs::set(keys::Fasl, 48); }, true, 910, 47},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous row's keys. Otherwise the row that seeds only a chapter would still find
    // level 100 from the row before it.
    Prefs::useInMemory();
    c.seed();
    ProgressCheck::Repair();
    EXPECT_EQ(Prefs::has(keys::LastLevelName), c.expectPresent);
    EXPECT_EQ(Prefs::get(keys::LastLevelName), c.level);
    EXPECT_EQ(Prefs::get(keys::Fasl), c.fasl);
  }
}

// Every stored count that pays coins, under each kind of bad value: what the start-up check
// leaves in the store. A good value is left alone; an absent key stays absent.
TEST(ProgressCheck, CountsThatPayAreBroughtIntoRange) {
  constexpr int kMax = 2147483647, kMin = -2147483647 - 1;
  struct Case {
    keys::Key<int> key;
    int good;  // left as it is
    // what each bad value becomes
    int text, negative, zero, huge, intMin, flag;
    std::function<void()> also = [] {};
  };
  auto words = [] { Prefs::set(keys::FindsKalamatEzafi, std::string("a,b,c")); };
  auto subLevel3 = [] { Prefs::set(keys::LevelRozaneName, 3); };
  const Case cases[] = {
      {keys::LevelKalamat, 4, 1, 1, 1, 13, 1, 1},
      {keys::LevelMarahel, 7, 1, 1, 1, 8, 1, 1},
      {keys::LevelCoins, 9, 1, 1, 1, 9, 1, 1},
      {keys::LevelInvite, 2, 1, 1, 1, 9, 1, 1},
      {keys::numKalame1, 3, 3, 0, 0, 3, 0, 3, words},
      {keys::LevelRozaneName, 6, 6, 6, 6, 6, 6, 6},
      {keys::Emteyaz, 65, 0, 0, 0, 69, 0, 0, subLevel3},
      {keys::IncraceScoreInFasl, 8, 0, 0, 0, 10, 0, 0},
      {keys::FaslNameStarted, 47, 1, 1, 1, 47, 1, 1},
      {keys::videoAdmobCount, 3, 0, 0, 0, kMax - 1, 0, 0},
      {keys::videoTapsellCount, 3, 0, 0, 0, kMax - 1, 0, 0},
      {keys::videoAdiveryCount, 3, 0, 0, 0, kMax - 1, 0, 0},
      {keys::RewardedInterstitialCount, 3, 0, 0, 0, kMax - 1, 0, 0},
      {keys::Coin, 844, 0, 0, 0, kMax - 1, 0, 0},
      {keys::NumCoinResave, 1200, 0, 0, 0, kMax - 1, 0, 0},
  };
  struct Bad {
    const char* name;
    int Case::*expect;
    std::function<void(const char*)> write;
  };
  const Bad bads[] = {
      {"text", &Case::text, [](const char* k) { Prefs::store().setString(k, "12"); }},
      {"negative", &Case::negative, [](const char* k) { Prefs::store().setInt(k, -5); }},
      {"zero", &Case::zero, [](const char* k) { Prefs::store().setInt(k, 0); }},
      {"huge", &Case::huge, [](const char* k) { Prefs::store().setInt(k, kMax - 1); }},
      {"INT_MIN", &Case::intMin, [](const char* k) { Prefs::store().setInt(k, kMin); }},
      {"a flag", &Case::flag, [](const char* k) { Prefs::store().setBool(k, true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key.name);
    for (const Bad& b : bads) {
      SCOPED_TRACE(b.name);
      Prefs::useInMemory();
      c.also();
      b.write(c.key.name);
      ProgressCheck::Repair();
      EXPECT_TRUE(Prefs::holds(c.key));
      EXPECT_EQ(Prefs::get(c.key), c.*(b.expect));
    }
    Prefs::useInMemory();
    c.also();
    Prefs::set(c.key, c.good);
    ProgressCheck::Repair();
    EXPECT_EQ(Prefs::get(c.key), c.good) << "a good value";
    Prefs::useInMemory();
    ProgressCheck::Repair();
    EXPECT_FALSE(Prefs::has(c.key)) << "absent";
  }
}

// The flags of one-time rewards and the last gift code, of another type: read as "not taken"
// they would pay again; corrected to taken, and the code kept as its text.
TEST(ProgressCheck, FlagsAndTheGiftCodeOfAnotherTypePayNothingMore) {
  for (keys::Key<bool> k : {keys::GardoneShow, keys::ShowTablighPanelGardone, keys::SabtNazar, keys::Telegram}) {
    SCOPED_TRACE(k.name);
    for (int bad = 0; bad < 2; ++bad) {
      Prefs::useInMemory();
      if (bad) Prefs::store().setString(k.name, "true");
      else Prefs::store().setInt(k.name, 0);
      ProgressCheck::Repair();
      EXPECT_TRUE(Prefs::holds(k));
      EXPECT_TRUE(Prefs::get(k));
    }
    Prefs::useInMemory();
    Prefs::set(k, false);
    ProgressCheck::Repair();
    EXPECT_TRUE(Prefs::holds(k));
    EXPECT_FALSE(Prefs::get(k)) << "a flag of its own type is left";
    Prefs::useInMemory();
    ProgressCheck::Repair();
    EXPECT_FALSE(Prefs::has(k)) << "absent: its reader writes the default";
  }
  // The wheel's free spin absent on a known wheel day: taken; on a fresh install: left.
  Prefs::useInMemory();
  Prefs::set(keys::DateInternetGardone, std::string("1404-01-24"));
  ProgressCheck::Repair();
  EXPECT_TRUE(Prefs::get(keys::GardoneShow));

  struct Code {
    const char* name;
    std::function<void()> write;
    bool present;
    const char* text;
  };
  const Code codes[] = {
      {"a number", [] { Prefs::store().setInt("CodeHadye", 4021); }, true, "4021"},
      {"a flag", [] { Prefs::store().setBool("CodeHadye", true); }, true, "true"},
      {"its own text", [] { Prefs::set(keys::CodeHadye, std::string("nowruz1404")); }, true, "nowruz1404"},
      {"absent", [] {}, false, ""},
  };
  for (const Code& c : codes) {
    SCOPED_TRACE(c.name);
    Prefs::useInMemory();
    c.write();
    ProgressCheck::Repair();
    EXPECT_EQ(Prefs::has(keys::CodeHadye), c.present);
    if (c.present) EXPECT_TRUE(Prefs::holds(keys::CodeHadye));
    EXPECT_EQ(Prefs::get(keys::CodeHadye), c.text);
  }
}

}  // namespace
