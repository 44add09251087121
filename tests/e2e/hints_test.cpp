// A level played with an extra word and a bought letter, left, reopened and won: what the
// wallet and the store hold at the end.
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "menu/BtnLevel.h"
#include "menu/ScrollMenu.h"
#include "puzzle/GameManager.h"
#include "shell/CoinManager.h"
#include "shell/Prefs.h"
#include "tests/e2e/Harness.h"

namespace {

constexpr const char* kCounter = "Canvas/GameScene/LeftButton/Count";
constexpr const char* kMenu = "Canvas/GameScene/HelpMenu";

GameManager& Gm() { return *GameManager::instance; }

// The letters of a row's cells, in the order they were made.
std::string RowLetters(int slot) {
  std::string out;
  eng::GameObject* cells = Gm().Array_GmMaker[slot]->child(0);
  for (int i = 0; i < cells->childCount(); ++i)
    if (cells->child(i)->name == "Show" && cells->child(i)->activeSelf())
      out += cells->child(i)->find("Text")->get<eng::Text>()->text;
  return out;
}

}  // namespace

TEST(Hints, ExtraWordAndBoughtLetterThroughLeavingToTheWin) {
  e2e::Harness h;
  ASSERT_TRUE(h.start());
  ASSERT_EQ(CoinManager::instance->Coins(), 200);
  h.startLevel(1);
  h.run(1);
  ASSERT_EQ(Gm().Answer, (std::vector<std::string>{"اب", "بس", "اسب"}));
  EXPECT_EQ(h.text(kCounter), "0");

  // An extra word, flown to its button.
  h.soundsPlayed();
  ASSERT_TRUE(h.dragWord("بسا"));
  EXPECT_EQ(h.soundsPlayed(), std::vector<std::string>{"kalame_ezafe"});
  h.run(1.6f);
  EXPECT_EQ(h.text(kCounter), "1");

  // A letter from the hint menu.
  ASSERT_TRUE(h.press(std::string(kMenu) + "/MainButton"));
  h.run(0.5f);
  ASSERT_TRUE(h.press(std::string(kMenu) + "/BtnHelp"));
  EXPECT_EQ(CoinManager::instance->Coins(), 155);
  EXPECT_EQ(RowLetters(0), "آ");
  EXPECT_EQ(Prefs::get(keys::BuyChar, 1), 1);

  // Leave and come back: the letter, the count and the list are there again.
  ASSERT_TRUE(h.press("Canvas/GameScene/TopBar/BtnBack"));
  h.run(0.7f);
  ASSERT_TRUE(h.press("Canvas/GameScene/ExitLevel/Back/BtnYes"));
  ASSERT_TRUE(h.runUntil([&] { return !ScrollMenu::InGame() && h.showing("Canvas/LevelsList"); }, 3));
  h.run(1);  // the list's buttons pop in
  BtnLevel* first = nullptr;
  for (BtnLevel* b : h.scene().findComponents<BtnLevel>())
    if (b->Id == 1) first = b;
  ASSERT_TRUE(first);
  first->GoToLevel();  // what the level's button does
  h.run(1);
  ASSERT_TRUE(ScrollMenu::InGame());
  EXPECT_EQ(RowLetters(0), "آ");
  EXPECT_EQ(h.text(kCounter), "1");
  ASSERT_TRUE(h.press("Canvas/GameScene/LeftButton"));
  h.run(0.7f);
  EXPECT_EQ(h.text("Canvas/GameScene/KalamatEzafe/KalamatEzafehPanle/List/Words"), "بسا");
  ASSERT_TRUE(h.press("Canvas/GameScene/KalamatEzafe/KalamatEzafehPanle/BtnClose"));
  h.run(0.7f);
  EXPECT_FALSE(h.showing("Canvas/GameScene/KalamatEzafe"));

  // The win pays the extra word and the level's reward.
  for (const std::string& a : std::vector<std::string>(Gm().Answer)) {
    ASSERT_TRUE(h.dragWord(a)) << a;
    h.run(0.3f);
  }
  EXPECT_TRUE(Gm().Win);
  const int expected = 155 + 1 + Gm().IncraceScoreInFasl;
  EXPECT_TRUE(h.runUntil([&] { return CoinManager::instance->Coins() == expected; }, 15));
  h.run(3);
  EXPECT_EQ(CoinManager::instance->Coins(), expected);
  EXPECT_EQ(Prefs::get(keys::Coin), expected);
  EXPECT_EQ(Prefs::get(keys::FindsKalamatEzafi), "بسا");
  EXPECT_EQ(Prefs::get(keys::numKalame1), 1);
  EXPECT_EQ(Prefs::get(keys::numKalamateInLevel, 1), 0);
  EXPECT_EQ(Prefs::get(keys::KalamatInLevel, 1), "");
  EXPECT_FALSE(Prefs::has(keys::BuyChar, 1));
  EXPECT_FALSE(Prefs::has(keys::Javabha, 1));
  EXPECT_FALSE(Prefs::has(keys::ShowNumberChar, 1));
  EXPECT_EQ(Prefs::get(keys::LastLevelName), 2);
}
