#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <chrono>
#include <random>
#include <thread>

#include "engine/Log.h"
#include "engine/Store.h"

#include <sqlite3.h>
#include <limits>
#include "tests/engine_base/TempDir.h"
#include "tests/engine_base/Tmpfs.h"

namespace {

using eng::Store;
namespace fs = std::filesystem;

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeAll(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Values and types come back as written after the store is reopened, and reads of the
// wrong type or of absent keys give the absent defaults.
TEST(Store, KeepsValuesAndTypesAcrossReopen) {
  TempDir dir;
  fs::path file = dir.path / "store.db";
  const std::string persian = "کوروان، سلام";
  const std::string injection = "x'); DROP TABLE prefs; --";
  {
    auto s = Store::open(file);
    ASSERT_TRUE(s->persistent());
    s->setBool("SceneMainNow?", true);
    s->setString(persian, persian);
    s->setInt("Coin", -2147483647 - 1);
    s->setInt("Javabha100000", 2147483647);
    s->setString(injection, std::string("a\0b", 3));
    s->setString("Empty", "");
    s->setInt("Retyped", 5);
    s->setString("Retyped", "five");
    s->setInt("Gone", 3);
    s->remove("Gone");
  }
  auto s = Store::open(file);
  EXPECT_TRUE(s->getBool("SceneMainNow?"));
  EXPECT_FALSE(s->getBool("SceneMainNow"));
  EXPECT_EQ(s->getString(persian), persian);
  EXPECT_EQ(s->getInt("Coin"), -2147483647 - 1);
  EXPECT_EQ(s->getInt("Javabha100000"), 2147483647);
  EXPECT_EQ(s->getString(injection), std::string("a\0b", 3));
  EXPECT_TRUE(s->has("Empty"));
  EXPECT_EQ(s->getString("Retyped"), "five");
  EXPECT_EQ(s->getInt("Retyped"), 0);

  // Wrong type: the default of the type asked for, while the key stays present.
  EXPECT_EQ(s->getInt("SceneMainNow?"), 0);
  EXPECT_EQ(s->getString("Coin"), "");
  EXPECT_FALSE(s->getBool("Javabha100000"));
  EXPECT_TRUE(s->has("Coin"));
  // Which type a key holds, also after a reopen and a retype.
  EXPECT_EQ(s->typeOf("SceneMainNow?"), Store::Type::Bool);
  EXPECT_EQ(s->typeOf("Coin"), Store::Type::Int);
  EXPECT_EQ(s->typeOf("Retyped"), Store::Type::String);
  EXPECT_EQ(s->typeOf("Empty"), Store::Type::String);
  EXPECT_EQ(s->typeOf("Gone"), Store::Type::Absent);

  EXPECT_FALSE(s->has("Gone"));
  EXPECT_FALSE(s->has("Missing"));
  EXPECT_EQ(s->getInt("Missing"), 0);
  EXPECT_EQ(s->getString("Missing"), "");
  EXPECT_FALSE(s->getBool("Missing"));

  s->removeAll();
  EXPECT_FALSE(s->has("Coin"));
  s.reset();
  EXPECT_FALSE(Store::open(file)->has("SceneMainNow?"));
}

// A process that dies right after its writes (no destructor, no flush) keeps them; the
// store's folder did not exist before.
TEST(Store, WritesSurviveProcessKilledAfterWrite) {
  TempDir dir;
  fs::path file = dir.path / "quorvane" / "nested" / "store.db";
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    auto s = Store::open(file);
    if (!s->persistent()) _exit(2);
    s->setInt("Coin", 200);
    s->setString("Javabha12", ",سلام,");
    s->setBool("PlayMusic", true);
    s->setInt("Coin", 230);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);

  auto s = Store::open(file);
  EXPECT_EQ(s->getInt("Coin"), 230);
  EXPECT_EQ(s->getString("Javabha12"), ",سلام,");
  EXPECT_TRUE(s->getBool("PlayMusic"));
}

// Whatever is wrong with the file, the store opens fresh and working, and the old file is
// kept aside byte for byte.
TEST(Store, UnusableFileIsSetAsideAndAFreshStoreStarts) {
  // A valid store with enough rows to fill several pages, for the damaged variants.
  TempDir seedDir;
  fs::path seedFile = seedDir.path / "seed.db";
  {
    auto s = Store::open(seedFile);
    for (int i = 0; i < 400; ++i) s->setString("Javabha" + std::to_string(i), std::string(40, 'a' + i % 26));
    s->flush();
  }
  std::string valid = readAll(seedFile);
  ASSERT_GT(valid.size(), 4096u * 4);

  std::mt19937 gen(7);
  std::string noise(8192, '\0');
  for (char& c : noise) c = char(gen());
  std::string garbledPages = valid;
  for (std::size_t i = 4096; i < garbledPages.size(); ++i) garbledPages[i] = char(gen());

  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"random bytes", noise},
      {"cut short after two pages", valid.substr(0, 8192)},
      {"pages after the first garbled", garbledPages},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    fs::path file = dir.path / "store.db";
    writeAll(file, c.bytes);
    {
      auto s = Store::open(file);
      EXPECT_TRUE(s->persistent());
      EXPECT_FALSE(s->has("Javabha1"));
      s->setInt("Coin", 200);
    }
    EXPECT_EQ(Store::open(file)->getInt("Coin"), 200);

    int aside = 0;
    for (const auto& e : fs::directory_iterator(dir.path)) {
      std::string name = e.path().filename().string();
      if (name.starts_with("store.db.corrupt-") && !name.ends_with("-wal")) {
        ++aside;
        EXPECT_EQ(readAll(e.path()), c.bytes);
      }
    }
    EXPECT_EQ(aside, 1);
    const auto& log = eng::recentLogLines();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& l) {
      return l.find("set aside as " + (dir.path / "store.db.corrupt-").string()) != std::string::npos;
    }));
  }
}

// Files that are intact but cannot be used now are never set aside: the session runs in
// memory, says why, and the file is left byte for byte as it was.
TEST(Store, BusyOrUnwritableFileIsReportedAndLeftAlone) {
  auto countAside = [](const fs::path& dir) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().find(".corrupt-") != std::string::npos) ++n;
    return n;
  };

  {  // not a folder where the folder should be
    TempDir dir;
    fs::path blocker = dir.path / "file";
    writeAll(blocker, "not a folder");
    auto s = Store::open(blocker / "store.db");
    EXPECT_FALSE(s->persistent());
    EXPECT_EQ(s->openReport().state, Store::OpenState::Unwritable);
    s->setInt("Coin", 5);
    EXPECT_EQ(s->getInt("Coin"), 5);
    s->flush();
  }
  {  // another process holds the lock at open: nothing is shown until it frees, then the file
    TempDir dir;
    fs::path file = dir.path / "store.db";
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
                           "WITHOUT ROWID; INSERT INTO prefs VALUES ('Coin', 0, 777);"
                           "BEGIN EXCLUSIVE; INSERT INTO prefs VALUES ('LastLevelName', 0, 40);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const std::string before = readAll(file);
    auto s = Store::open(file, {.busyWaitMs = 50});
    EXPECT_EQ(s->openReport().state, Store::OpenState::Busy);
    EXPECT_TRUE(s->opening());
    EXPECT_FALSE(s->persistent());
    EXPECT_FALSE(s->has("Coin"));  // no fresh game that looks like lost progress
    s->setInt("Fasl", 3);  // a write made meanwhile lands on top of the file's values
    for (int frame = 0; frame < 3; ++frame) {
      const auto t0 = std::chrono::steady_clock::now();
      s->retry();
      EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(200));  // never the old 3 s
      EXPECT_TRUE(s->opening());
    }
    EXPECT_EQ(countAside(dir.path), 0);
    EXPECT_EQ(readAll(file), before);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    s->retry();
    EXPECT_FALSE(s->opening());
    EXPECT_TRUE(s->persistent());
    EXPECT_EQ(s->openReport().state, Store::OpenState::Ok);
    EXPECT_EQ(s->getInt("Coin"), 777);
    EXPECT_EQ(s->getInt("LastLevelName"), 40);
    EXPECT_EQ(s->getInt("Fasl"), 3);
    s.reset();
    auto again = Store::open(file);
    EXPECT_EQ(again->openReport().state, Store::OpenState::Ok);
    EXPECT_EQ(again->getInt("Coin"), 777);
    EXPECT_EQ(again->getInt("Fasl"), 3);
  }
  {  // its write-ahead log cannot be made: the values are still shown, nothing is renamed
    TempDir dir;
    fs::path file = dir.path / "store.db";
    {
      auto s = Store::open(file);
      s->setInt("Coin", 321);
    }
    fs::create_directory(dir.path / "store.db-wal");
    const std::string before = readAll(file);
    auto s = Store::open(file);
    EXPECT_EQ(s->openReport().state, Store::OpenState::Unwritable) << s->openReport().detail;
    EXPECT_FALSE(s->persistent());
    EXPECT_EQ(countAside(dir.path), 0);
    EXPECT_EQ(readAll(file), before);
  }
}

// Writes in a batch reach the file in one commit; a process that dies inside the batch
// leaves none of them.
TEST(Store, BatchCommitsTogetherOrNotAtAll) {
  TempDir dir;
  fs::path file = dir.path / "store.db";
  {
    auto s = Store::open(file);
    int commits = 0;
    s->onCommit = [&] { ++commits; };
    s->setInt("Coin", 200);
    EXPECT_EQ(commits, 1);
    {
      Store::Batch outer(*s);
      s->setInt("Coin", 155);
      {
        Store::Batch inner(*s);
        s->setInt("BuyChar7", 1);
      }
      s->remove("Javabha7");
      EXPECT_EQ(commits, 1);
      EXPECT_EQ(s->getInt("Coin"), 155);  // reads see the batch at once
    }
    EXPECT_EQ(commits, 2);
  }
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    auto s = Store::open(file);
    s->begin();
    s->setInt("Coin", 10);
    s->setInt("BuyChar7", 2);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  auto s = Store::open(file);
  EXPECT_EQ(s->getInt("Coin"), 155);
  EXPECT_EQ(s->getInt("BuyChar7"), 1);
}

// A disk that fills mid-session: the failed commit is retried, then storing stops, the
// player's side is told once, and the file keeps exactly what was committed before.
TEST(Store, FailedWriteStopsStoringAndTellsOnce) {
  TempDir dir;
  fs::path file = dir.path / "store.db";
  {
    auto s = Store::open(file);
    s->setInt("Coin", 200);
    s->setInt("LastLevelName", 7);
    s->flush();
    int told = 0;
    s->onWriteFailure = [&] { ++told; };
    s->limitPagesForTest(1);
    {
      Store::Batch win(*s);
      s->setInt("LastLevelName", 8);
      s->setString("Javabha8", std::string(20000, 'x'));  // needs pages the file may not take
    }
    EXPECT_TRUE(s->writeFailed());
    EXPECT_FALSE(s->persistent());
    EXPECT_EQ(told, 1);
    EXPECT_EQ(s->getInt("LastLevelName"), 8);  // the session goes on with what it shows
    s->setInt("Coin", 1);
    EXPECT_EQ(told, 1);
    const auto& log = eng::recentLogLines();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                            [](const std::string& l) { return l.find("failed twice") != std::string::npos; }));
  }
  auto s = Store::open(file);
  EXPECT_EQ(s->getInt("LastLevelName"), 7);
  EXPECT_EQ(s->getInt("Coin"), 200);
  EXPECT_FALSE(s->has("Javabha8"));
}

// Numbers written wider than an int by another program read as the nearest int, never as a
// wrapped negative.
TEST(Store, WideNumbersKeepTheirSign) {
  TempDir dir;
  fs::path file = dir.path / "store.db";
  Store::open(file)->setInt("Coin", 1);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "UPDATE prefs SET value = 6000000000 WHERE key = 'Coin';"
                         "INSERT INTO prefs VALUES ('Fasl', 0, -6000000000);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  auto s = Store::open(file);
  EXPECT_EQ(s->getInt("Coin"), std::numeric_limits<int>::max());
  EXPECT_EQ(s->getInt("Fasl"), std::numeric_limits<int>::min());
}

// A long play: the log is folded back into the database while the game runs, so it stays
// under 2 MiB (cut back past 1 MiB) instead of growing with every save.
TEST(Store, LogStaysShortWhileTheGameRuns) {
  TempDir dir;
  fs::path file = dir.path / "store.db";
  auto s = Store::open(file);
  std::uintmax_t largest = 0;
  for (int level = 1; level <= 1000; ++level) {
    {
      Store::Batch win(*s);
      s->setInt("LastLevelName", level + 1);
      s->setInt("Coin", 200 + level * 7);
      s->setString("KalamatInLevel" + std::to_string(level), std::string(300, 'k'));
      s->remove("Javabha" + std::to_string(level));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));  // a frame or more between saves
    std::error_code ec;
    const auto size = fs::file_size(file.string() + "-wal", ec);
    if (!ec) largest = std::max(largest, size);
  }
  EXPECT_LT(largest, 2u << 20) << "the log grew to " << largest << " bytes";
  EXPECT_GT(fs::file_size(file), 300u * 1000);  // the saves are in the database itself
}

// Another process holds the write lock mid-session: each commit gives up at once, the writes
// wait in memory in order (reads see them), and they are stored together when it frees.
TEST(Store, BusyFileKeepsTheWritesAndStoresThemWhenFree) {
  TempDir dir;
  fs::path file = dir.path / "store.db";
  auto s = Store::open(file);
  s->setInt("Coin", 200);
  int commits = 0;
  s->onCommit = [&] { ++commits; };
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  auto timed = [](const std::function<void()>& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::steady_clock::now() - t0;
  };
  EXPECT_LT(timed([&] {
              Store::Batch win(*s);
              s->setInt("Coin", 210);
              s->setInt("LastLevelName", 2);
              s->remove("Javabha1");
            }),
            std::chrono::milliseconds(200));
  EXPECT_TRUE(s->backlogged());
  EXPECT_TRUE(s->persistent());
  EXPECT_FALSE(s->writeFailed());
  for (int frame = 0; frame < 5; ++frame) EXPECT_LT(timed([&] { s->retry(); }), std::chrono::milliseconds(200));
  s->setInt("Coin", 205);  // bought a hint: after the win
  s->setString("Javabha2", ",,");
  s->remove("Javabha2");
  EXPECT_EQ(commits, 0);
  EXPECT_EQ(s->getInt("Coin"), 205);

  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  s->retry();
  EXPECT_FALSE(s->backlogged());
  EXPECT_EQ(commits, 1);  // one transaction for everything that waited
  s.reset();
  auto again = Store::open(file);
  EXPECT_EQ(again->getInt("Coin"), 205);
  EXPECT_EQ(again->getInt("LastLevelName"), 2);
  EXPECT_FALSE(again->has("Javabha2"));

  // Closing with writes still waiting: the last commit waits longer than a frame may.
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  again->setInt("Coin", 300);
  EXPECT_TRUE(again->backlogged());
  std::thread release([other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  });
  again.reset();
  release.join();
  sqlite3_close(other);
  EXPECT_EQ(Store::open(file)->getInt("Coin"), 300);
}

// A disk that is full or read-only at open: the player's values are still read (the files
// SQLite would make beside the database cannot be made), whether the last game closed cleanly
// or was killed with its log in place; the report names the cause and the file is untouched.
TEST(Store, FullOrReadOnlyDiskStillShowsTheProgress) {
  struct Case {
    const char* name;
    bool killed, full;
  };
  const Case cases[] = {
      {"full, closed cleanly", false, true},
      {"full, killed", true, true},
      {"read-only, closed cleanly", false, false},
      {"read-only, killed", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SmallTmpfs disk(256);
    if (!disk.available(c.name, c.full)) continue;
    fs::path file = disk.folder() / "store.db";
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      auto s = Store::open(file);
      s->setInt("Coin", 844);
      s->setInt("LastLevelName", 10);
      if (c.killed) _exit(0);
      s.reset();
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    const std::string before = readAll(file);
    ASSERT_TRUE(disk.makeUnwritable(c.full));
    auto s = Store::open(file);
    EXPECT_EQ(s->getInt("Coin"), 844) << s->openReport().detail;
    EXPECT_EQ(s->getInt("LastLevelName"), 10);
    if (s->openReport().state != Store::OpenState::Ok) {  // a killed game's files may still take a read
      EXPECT_EQ(s->openReport().state, Store::OpenState::Unwritable);
      EXPECT_EQ(s->openReport().cause, c.full ? Store::Cause::Full : Store::Cause::ReadOnly);
    }
    if (!c.killed) {
      EXPECT_EQ(s->openReport().state, Store::OpenState::Unwritable);
      EXPECT_FALSE(s->persistent());
    }
    s->setInt("Coin", 900);  // the session goes on
    EXPECT_EQ(s->getInt("Coin"), 900);
    s.reset();
    if (!c.killed) {
      EXPECT_TRUE(readAll(file) == before);
    }
  }
}

}  // namespace
