// What a player has earned survives whatever stops the game: a kill after any commit of a
// session through chapter 1 (hint, extra word, five wins, the chapter gift), leaving a level
// between its last answer and the win panel, a damaged or unwritable store, a second game
// started on the same data folder, a store that is busy, full or read-only.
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
#include "tests/engine_base/Tmpfs.h"

#include <sqlite3.h>

#include <chrono>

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
    // The log first: a checkpoint running meanwhile only moves into the database what the
    // copied log already holds.
    for (const char* suffix : {"-wal", ""})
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

// A player's saved game: level 10 and 844 coins, closed cleanly.
void SaveProgress(const fs::path& folder) {
  auto s = eng::Store::open(folder / "store.db");
  eng::Store::Batch b(*s);
  s->setInt("Coin", 844);
  s->setInt("NumCoinResave", 844);
  s->setInt("LastLevelName", 10);
  s->setInt("Fasl", 1);
  s->setBool("PlayMusic", true);
}

int StoredInt(const fs::path& db, const char* key) {
  sqlite3* c = nullptr;
  sqlite3_open_v2(db.c_str(), &c, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  int v = -1;
  if (sqlite3_prepare_v2(c, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
    if (sqlite3_step(st) == SQLITE_ROW) v = sqlite3_column_int(st, 0);
  }
  sqlite3_finalize(st);
  sqlite3_close(c);
  return v;
}

// Another program holds the save file's write lock during play: no frame waits for it, the
// writes wait in memory, the player is told (naming the cause) only once it lasts past
// StoreNotice::kBusyTellAfter, and storing resumes by itself when the lock frees.
TEST(Durability, BusyStoreNeverStallsPlayAndStoresWhenFree) {
  e2e::Harness h({.fileStore = true});
  ASSERT_TRUE(h.start());
  h.run(1);
  const fs::path db = h.dataFolder() / "store.db";
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  Prefs::set(keys::Coin, 777);
  auto slowest = std::chrono::steady_clock::duration::zero();
  for (int frame = 0; frame < 60 * 4; ++frame) {  // 4 s of play
    const auto t0 = std::chrono::steady_clock::now();
    h.step();
    slowest = std::max(slowest, std::chrono::steady_clock::now() - t0);
  }
  EXPECT_LT(slowest, std::chrono::milliseconds(500));  // the old store waited 6 s here
  EXPECT_TRUE(Prefs::store().backlogged());
  EXPECT_EQ(ShownMessage(), "");  // a short spell is not told
  h.run(1.5f);
  EXPECT_EQ(ShownMessage(), StoreNotice::kBusy);
  EXPECT_EQ(Prefs::get(keys::Coin), 777);

  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  h.step();
  EXPECT_FALSE(Prefs::store().backlogged());
  EXPECT_FALSE(Prefs::store().writeFailed());
  EXPECT_EQ(StoredInt(db, "Coin"), 777);
  Prefs::set(keys::Coin, 778);  // and on as before
  h.step();
  EXPECT_EQ(StoredInt(db, "Coin"), 778);
}

// Another program holds the save file when the game starts: the loading screen waits (and
// says why once the wait lasts), then the menu shows the player's own progress.
TEST(Durability, StoreBusyAtStartWaitsForThePlayersProgress) {
  TempDir dir;
  SaveProgress(dir.path);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path / "store.db").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; DELETE FROM prefs WHERE key = 'Fasl';",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  e2e::Harness h({.fileStore = true, .dataFolder = dir.path.string()});
  EXPECT_FALSE(h.start(StoreNotice::kBusyTellAfter + 2));
  ASSERT_NE(h.app().scene(), nullptr);
  EXPECT_EQ(h.app().scene()->name, "Loading");
  EXPECT_TRUE(h.showing("Canvas/StoreWait"));
  EXPECT_EQ(h.text("Canvas/StoreWait"), StoreNotice::kBusyAtStart);

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  ASSERT_TRUE(h.runUntil([&] { return h.app().scene() && h.app().scene()->name == "Main"; }, 5));
  h.run(1);
  EXPECT_EQ(Prefs::get(keys::Coin), 844);
  EXPECT_EQ(Prefs::get(keys::LastLevelName), 10);
  EXPECT_TRUE(Prefs::store().persistent());
  EXPECT_EQ(ShownMessage(), "");
}

// A full disk or a read-only data folder at start: the game starts, shows the player's own
// progress, and says in the window that this run's progress is not kept, and why.
TEST(Durability, FullOrReadOnlyDiskStartsWithThePlayersProgress) {
  struct Case {
    const char* name;
    bool full, lockFile;
  };
  const Case cases[] = {
      {"full disk", true, true},
      {"read-only folder, lock file from an earlier game", false, true},
      {"read-only folder, no lock file", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SmallTmpfs disk(512);
    if (!disk.available(c.name, c.full)) continue;
    const fs::path folder = disk.folder();
    SaveProgress(folder);
    if (c.lockFile) std::ofstream(folder / "quorvane.lock");
    ASSERT_TRUE(disk.makeUnwritable(c.full));
    {
      e2e::Harness h({.fileStore = true, .dataFolder = folder.string()});
      ASSERT_TRUE(h.start()) << h.app().error();
      h.run(1);
      EXPECT_EQ(ShownMessage(), c.full ? StoreNotice::kFull : StoreNotice::kReadOnly);
      EXPECT_EQ(Prefs::get(keys::Coin), 844);
      EXPECT_EQ(Prefs::get(keys::LastLevelName), 10);
      EXPECT_FALSE(Prefs::store().persistent());
    }
  }
}

}  // namespace
