// What a player has earned survives whatever stops the game: a kill after any commit of a
// session through chapter 1 (hint, extra word, five wins, the chapter gift), leaving a level
// between its last answer and the win panel, a damaged or unwritable store, a second game
// started on the same data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <variant>

#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Store.h"
#include "engine/Widgets.h"
#include "menu/BtnLevel.h"
#include "menu/FaslMath.h"
#include "menu/ScrollMenu.h"
#include "puzzle/GameManager.h"
#include "shell/CoinManager.h"
#include "shell/DialogController.h"
#include "shell/MessageBox.h"
#include "shell/Prefs.h"
#include "shell/StoreNotice.h"
#include "tests/e2e/Harness.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kStart = "Canvas/MainPage/BtnStartGame";
constexpr const char* kItems = "Canvas/LevelsList/BackMarahel/Items";
constexpr const char* kNext = "Canvas/GameScene/WinMenu/WinPanel/BtnNextLevel";
constexpr const char* kResume = "Canvas/GameScene/WinMenu/WinPanel/BtnResume";
constexpr const char* kHintMenu = "Canvas/GameScene/HelpMenu";

GameManager& Gm() { return *GameManager::instance; }

// One stored state, read back from copies of the files as a kill right after a commit
// leaves them.
struct Snapshot {
  std::unique_ptr<eng::Store> store;
  int i(const std::string& k) const { return store->getInt(k); }
  std::string s(const std::string& k) const { return store->getString(k); }
  bool has(const std::string& k) const { return store->has(k); }
};

int Found(const std::string& javabha) {
  if (javabha.empty()) return 0;
  int n = 0, len = 0;
  for (char c : javabha + ",") {
    if (c == ',') {
      n += len > 0;
      len = 0;
    } else {
      ++len;
    }
  }
  return n;
}

TEST(Durability, KillAfterAnyCommitLosesNothingAndTearsNothing) {
  e2e::Harness h({.fileStore = true});
  ASSERT_TRUE(h.start());
  const fs::path db = h.dataFolder() / "store.db";
  const fs::path shots = h.dataFolder() / "kills";
  int commits = 0;
  Prefs::store().onCommit = [&] {
    const fs::path d = shots / std::to_string(commits++);
    fs::create_directories(d);
    for (const char* suffix : {"", "-wal"})
      if (fs::exists(db.string() + suffix))
        fs::copy_file(db.string() + suffix, d / (std::string("store.db") + suffix));
  };

  ASSERT_TRUE(h.press(kStart));
  h.run(1);
  ASSERT_TRUE(h.press("Canvas/Menu/MainScene/Panel/Fasl1"));
  ASSERT_TRUE(h.runUntil([&] { return h.find(kItems)->childCount() == 5; }, 2));
  h.run(0.7f);
  ASSERT_TRUE(h.pressLevel(1));
  for (int level = 1; level <= 5; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    h.run(1.5f);
    ASSERT_EQ(Gm().LevelName, level);
    if (level == 1) {
      ASSERT_TRUE(h.dragWord("بسا"));  // an extra word
      h.run(1.6f);
      ASSERT_TRUE(h.press(std::string(kHintMenu) + "/MainButton"));
      h.run(0.5f);
      ASSERT_TRUE(h.press(std::string(kHintMenu) + "/BtnHelp"));  // a letter of row 0
      h.run(0.5f);
    }
    for (const std::string& a : std::vector<std::string>(Gm().Answer)) {
      ASSERT_TRUE(h.dragWord(a)) << a;
      h.run(0.3f);
    }
    const char* button = level < 5 ? kNext : kResume;
    ASSERT_TRUE(h.runUntil([&] { return h.ready(button); }, 20));
    h.run(1.2f);
    ASSERT_TRUE(h.press(button));
    h.run(0.5f);
  }
  Prefs::store().onCommit = nullptr;
  const int finalCoins = Prefs::get(keys::Coin);
  EXPECT_EQ(finalCoins, 200 + 5 * 6 + 20 + 1 - 45);
  ASSERT_GT(commits, 20);

  Snapshot prev;
  prev.store = eng::Store::inMemory();
  for (int k = 0; k < commits; ++k) {
    SCOPED_TRACE("kill after commit " + std::to_string(k));
    Snapshot cur;
    cur.store = eng::Store::open(shots / std::to_string(k) / "store.db");
    ASSERT_EQ(cur.store->openReport().state, eng::Store::OpenState::Ok);
    const int level = cur.i("LastLevelName"), before = prev.i("LastLevelName");
    if (cur.has("LastLevelName") && cur.has("Fasl")) {
      EXPECT_EQ(cur.i("Fasl"), FaslMath::OfLevel(level));
    }

    const int earned = cur.i("NumCoinResave") - prev.i("NumCoinResave");
    const int spent = (prev.i("Coin") - cur.i("Coin")) + earned;
    if (prev.has("LastLevelName") && level != before) {
      // A win: its answers go, its rewards come, in the same commit.
      EXPECT_EQ(level, before + 1);
      EXPECT_FALSE(cur.has("Javabha" + std::to_string(before)));
      const int extra = prev.i("numKalamateInLevel" + std::to_string(before));
      EXPECT_EQ(earned, 6 + extra + (before == 5 ? 20 : 0));
      EXPECT_EQ(cur.i("numKalamateInLevel" + std::to_string(before)), 0);
    } else if (prev.has("NumCoinResave")) {
      EXPECT_EQ(earned, 0) << "coins earned without a win";
      // The frontier level's answers only grow while it is played.
      const std::string key = "Javabha" + std::to_string(level);
      if (prev.has(key)) {
        EXPECT_GE(Found(cur.s(key)), Found(prev.s(key)));
      }
    }
    if (spent != 0 && prev.has("Coin")) {
      EXPECT_EQ(spent, 45);
      EXPECT_EQ(cur.i("BuyChar1"), prev.i("BuyChar1") + 1) << "coins taken without the letter";
    }
    if (cur.i("numKalame1") != prev.i("numKalame1")) {
      EXPECT_EQ(cur.i("numKalamateInLevel1"), prev.i("numKalamateInLevel1") + 1);
      EXPECT_NE(cur.s("FindsKalamatEzafi"), prev.s("FindsKalamatEzafi"));
    }
    prev = std::move(cur);
  }
  EXPECT_EQ(prev.i("Coin"), finalCoins);
  EXPECT_EQ(prev.i("LastLevelName"), 6);
}

// The leave-level confirmation pressed in the half second between the last answer and the
// win panel: the win, the level reward and the chapter gift are all stored, no win window is
// left listed, and the next level takes words.
TEST(Durability, LeavingBeforeTheWinPanelKeepsTheWholeWin) {
  e2e::Harness h;
  ASSERT_TRUE(h.start());
  Prefs::set(keys::LastLevelName, 5);
  Prefs::set(keys::Fasl, 1);
  Prefs::set(keys::IncraceScoreInFasl, 6);
  h.startLevel(5);
  h.run(1.5f);
  const std::vector<std::string> answers = Gm().Answer;
  for (const std::string& a : answers) {
    ASSERT_TRUE(h.dragWord(a));
    if (&a != &answers.back()) h.run(0.3f);
  }
  ASSERT_TRUE(h.press("Canvas/GameScene/TopBar/BtnBack"));
  h.run(0.25f);
  ASSERT_TRUE(h.press("Canvas/GameScene/ExitLevel/Back/BtnYes"));
  h.run(2);
  EXPECT_FALSE(ScrollMenu::InGame());
  EXPECT_EQ(Prefs::get(keys::LastLevelName), 6);
  EXPECT_EQ(Prefs::get(keys::Fasl), 2);
  EXPECT_EQ(Prefs::get(keys::Coin), 200 + 6 + 20);
  EXPECT_EQ(CoinManager::instance->ShownCoins(), 200 + 6 + 20);
  EXPECT_FALSE(h.showing("Canvas/GameScene/WinMenu"));
  EXPECT_FALSE(DialogController::instance->windowShow);
  EXPECT_TRUE(DialogController::instance->windowOpend.empty());

  h.startLevel(6);
  h.run(1.5f);
  ASSERT_TRUE(h.dragWord(Gm().Answer[0]));
  h.run(0.3f);
  EXPECT_TRUE(Gm().Array_Gm[0]);
}

std::string ShownMessage() {
  MessageBox* box = MessageBox::Instance;
  return box && box->txtMessage && box->txtMessage->gameObject()->showing() ? box->txtMessage->text : "";
}

// A damaged store is kept aside and the player told its name; a store that stops taking
// writes mid-session is reported once; a second game on the same data folder does not start.
TEST(Durability, StoreTroubleIsToldToThePlayer) {
  {
    e2e::Harness h({.fileStore = true});
    std::ofstream(h.dataFolder() / "store.db", std::ios::binary) << std::string(5000, 'x');
    ASSERT_TRUE(h.start());
    h.run(1);
    const std::string msg = ShownMessage();
    EXPECT_NE(msg.find(StoreNotice::kSetAside), std::string::npos) << msg;
    EXPECT_NE(msg.find("store.db.corrupt-"), std::string::npos) << msg;
    EXPECT_TRUE(Prefs::store().persistent());
  }
  {
    e2e::Harness h({.fileStore = true});
    ASSERT_TRUE(h.start());
    h.run(1);
    EXPECT_EQ(ShownMessage(), "");
    Prefs::store().limitPagesForTest(1);
    Prefs::set(keys::FindsKalamatEzafi, std::string(30000, 'x'));
    h.run(1);
    EXPECT_EQ(ShownMessage(), StoreNotice::kWriteFailed);
    MessageBox::Instance->ResumeGame();
    h.run(1);
    Prefs::set(keys::Coin, 5);
    h.run(1);
    EXPECT_EQ(ShownMessage(), "");  // once

    app::AppOptions second;
    second.headless = true;
    second.dataFolder = h.dataFolder().string();
    second.realAudio = false;
    app::App other(second);
    EXPECT_FALSE(other.start());
    EXPECT_NE(other.error().find("already running"), std::string::npos);
  }
}

}  // namespace
