// The main road from a fresh store: the loading scene, the title page, start, chapter 1's
// list, levels 1 to 5 won by dragging on the wheel, the gift box paid, back to the menu where
// chapter 2's lock breaks, and level 6 started from chapter 2's list. Coins and stored keys
// are checked at every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "menu/BtnLevel.h"
#include "menu/ScrollMenu.h"
#include "puzzle/GameManager.h"
#include "shell/CoinManager.h"
#include "shell/Prefs.h"
#include "tests/e2e/Harness.h"

namespace {

constexpr const char* kTitle = "Canvas/MainPage";
constexpr const char* kStart = "Canvas/MainPage/BtnStartGame";
constexpr const char* kList = "Canvas/LevelsList";
constexpr const char* kItems = "Canvas/LevelsList/BackMarahel/Items";
constexpr const char* kWin = "Canvas/GameScene/WinMenu";
constexpr const char* kNext = "Canvas/GameScene/WinMenu/WinPanel/BtnNextLevel";
constexpr const char* kResume = "Canvas/GameScene/WinMenu/WinPanel/BtnResume";
constexpr const char* kChapter2 = "Canvas/Menu/MainScene/Panel/Fasl2";

GameManager& Gm() { return *GameManager::instance; }
int Coins() { return CoinManager::instance ? CoinManager::instance->Coins() : -1; }

// Drags every answer of the level on the wheel.
void WinByDragging(e2e::Harness& h) {
  const std::vector<std::string> answers = Gm().Answer;
  ASSERT_FALSE(answers.empty());
  for (const std::string& a : answers) {
    ASSERT_TRUE(h.dragWord(a)) << a;
    h.run(0.3f);
  }
}

TEST(MenuRoad, FreshStoreToChapterTwo) {
  e2e::Harness h;
  ASSERT_TRUE(h.start());
  ASSERT_TRUE(h.showing(kTitle));
  EXPECT_FALSE(ScrollMenu::InGame());
  EXPECT_EQ(Prefs::get(keys::LastLevelName), 1);
  EXPECT_EQ(Prefs::get(keys::Fasl), 1);
  EXPECT_EQ(Prefs::get(keys::LastLevelGame), 911);
  EXPECT_EQ(Coins(), 200);
  EXPECT_EQ(Prefs::get(keys::Coin), 200);
  h.run(1);
  EXPECT_FALSE(ScrollMenu::InGame());  // nothing starts a level behind the title page

  ASSERT_TRUE(h.press(kStart));
  EXPECT_FALSE(h.showing(kTitle));
  EXPECT_TRUE(Prefs::get(keys::StartGame));
  EXPECT_FALSE(Prefs::get(keys::StartGameRozane));
  h.run(1);

  ASSERT_TRUE(h.press("Canvas/Menu/MainScene/Panel/Fasl1"));
  ASSERT_TRUE(h.runUntil([&] { return h.find(kItems)->childCount() == 5; }, 2));
  h.run(0.7f);  // the buttons pop in
  EXPECT_EQ(Prefs::get(keys::FaslNameStarted), 1);
  ASSERT_TRUE(h.pressLevel(1));
  ASSERT_TRUE(ScrollMenu::InGame());
  EXPECT_EQ(Prefs::get(keys::LevelNameStarted), 1);
  EXPECT_EQ(Prefs::get(keys::IncraceScoreInFasl), 6);

  int coins = 200;
  for (int level = 1; level <= 5; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    h.run(1.5f);  // the keys reach their slots
    ASSERT_EQ(Gm().LevelName, level);
    WinByDragging(h);
    if (level < 5) {
      ASSERT_TRUE(h.runUntil([&] { return h.ready(kNext); }, 12));
      coins += 6;
      h.run(1.2f);  // the last coins land
      EXPECT_EQ(Coins(), coins);
      EXPECT_EQ(Prefs::get(keys::Coin), coins);
      EXPECT_EQ(Prefs::get(keys::LastLevelName), level + 1);
      EXPECT_EQ(Prefs::get(keys::Fasl), 1);
      EXPECT_FALSE(h.showing(kResume));
      ASSERT_TRUE(h.press(kNext));
      h.run(0.5f);
      EXPECT_FALSE(h.showing(kWin));
    }
  }

  // Level 5 ends chapter 1: the reward, then the gift box of 5 x 1 + 15 coins.
  ASSERT_TRUE(h.runUntil([&] { return h.ready(kResume); }, 20));
  h.run(1.2f);
  coins += 6 + 20;
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(Prefs::get(keys::Coin), coins);
  EXPECT_EQ(h.text("Canvas/GameScene/WinMenu/WinPanel/SliderWinPanel/GiftBox/Coin/txtScoreFasl"), "+20");
  EXPECT_FALSE(h.showing(kNext));
  EXPECT_EQ(Prefs::get(keys::LastLevelName), 6);
  EXPECT_EQ(Prefs::get(keys::Fasl), 2);
  EXPECT_TRUE(Prefs::get(keys::EndFasl));

  // Back to the menu: chapter 2's lock breaks, no list opens.
  h.soundsPlayed();
  ASSERT_TRUE(h.press(kResume));
  EXPECT_FALSE(ScrollMenu::InGame());
  EXPECT_FALSE(h.showing(kTitle));
  EXPECT_FALSE(Prefs::get(keys::EndFasl));
  EXPECT_FALSE(Prefs::get(keys::ReturnFromeSceneGame));
  const std::string lock = std::string(kChapter2) + "/Locked";
  EXPECT_TRUE(h.showing(lock));
  h.run(2);
  EXPECT_FALSE(h.showing(lock));
  std::vector<std::string> played = h.soundsPlayed();
  EXPECT_NE(std::find(played.begin(), played.end(), "break_lock_fasl"), played.end());
  EXPECT_FALSE(h.showing(kList));
  h.run(3);  // the break's effect ends and the chapter takes presses again

  ASSERT_TRUE(h.press(kChapter2));
  ASSERT_TRUE(h.runUntil([&] { return h.find(kItems)->childCount() == 10; }, 2));
  h.run(0.7f);
  EXPECT_EQ(Prefs::get(keys::FaslNameStarted), 2);
  ASSERT_TRUE(h.pressLevel(6));
  h.run(1.5f);
  ASSERT_TRUE(ScrollMenu::InGame());
  EXPECT_EQ(Gm().LevelName, 6);
  EXPECT_EQ(Gm().LastLevelName, 6);
  EXPECT_EQ(Prefs::get(keys::LevelNameStarted), 6);
  EXPECT_EQ(Prefs::get(keys::IncraceScoreInFasl), 6);
  EXPECT_EQ(Coins(), coins);
}

}  // namespace
