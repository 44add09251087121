#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <random>

#include "engine/Log.h"
#include "engine/Store.h"
#include "tests/engine_base/TempDir.h"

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

TEST(Store, UnwritableLocationFallsBackToMemory) {
  TempDir dir;
  fs::path blocker = dir.path / "file";
  writeAll(blocker, "not a folder");
  auto s = Store::open(blocker / "store.db");
  EXPECT_FALSE(s->persistent());
  s->setInt("Coin", 5);
  EXPECT_EQ(s->getInt("Coin"), 5);
  s->flush();
}

}  // namespace
