/*
 * Checks reading, writing and removing values by typed key, with each test switching to an
 * in-memory store first so that it starts without stored values.
 */
#include <gtest/gtest.h>

#include "shell/Prefs.h"

TEST(Prefs, FreshStoreReadsAbsentDefaults) {
  Prefs::useInMemory();
  EXPECT_EQ(Prefs::get(keys::Coin), 0);
  EXPECT_EQ(Prefs::get(keys::PassHelp), "");
  EXPECT_FALSE(Prefs::get(keys::PlayMusic));
  EXPECT_FALSE(Prefs::has(keys::LastLevelName));
  EXPECT_EQ(Prefs::get(keys::Javabha, 12), "");
}

TEST(Prefs, LevelFamiliesAreIndependentAndDailyNeverCollides) {
  Prefs::useInMemory();
  // Some numbers begin with the digits of others: removing level 12 by prefix instead of by full
  // name would also take "Javabha120".
  for (int lv : {1, 12, 120, 910, keys::kDailyLevel}) {
    Prefs::set(keys::Javabha, lv, "a,b," + std::to_string(lv));
    Prefs::set(keys::BuyChar, lv, lv);
    Prefs::set(keys::ShowNumberChar, lv, true);
  }
  EXPECT_EQ(keys::Javabha.name(12), "Javabha12");
  EXPECT_EQ(keys::Javabha.name(keys::kDailyLevel), "Javabha100000");
  // Winning level 12 deletes its three keys and nothing of the others.
  Prefs::remove(keys::Javabha, 12);
  Prefs::remove(keys::BuyChar, 12);
  Prefs::remove(keys::ShowNumberChar, 12);
  EXPECT_FALSE(Prefs::has(keys::Javabha, 12));
  // Level 12 had stored 12, so 0 here is the default of an absent key.
  EXPECT_EQ(Prefs::get(keys::BuyChar, 12), 0);
  for (int lv : {1, 120, 910, keys::kDailyLevel}) {
    EXPECT_EQ(Prefs::get(keys::Javabha, lv), "a,b," + std::to_string(lv));
    EXPECT_EQ(Prefs::get(keys::BuyChar, lv), lv);
    EXPECT_TRUE(Prefs::get(keys::ShowNumberChar, lv));
  }
}

TEST(Prefs, QuestionMarkKeyIsAnOrdinaryKey) {
  Prefs::useInMemory();
  // The identifier cannot contain the question mark, so only the stored name has it.
  EXPECT_STREQ(keys::SceneMainNowQ.name, "SceneMainNow?");
  Prefs::set(keys::SceneMainNowQ, true);
  EXPECT_TRUE(Prefs::get(keys::SceneMainNowQ));
  EXPECT_TRUE(Prefs::has(keys::SceneMainNowQ));
}
