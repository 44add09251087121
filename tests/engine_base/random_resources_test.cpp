/*
 * Checks the random ranges, the loading of texts and sprites from the resource folder, and the
 * choice of data and resource folders. The file tests write into a TempDir and point Paths at it.
 * That setting, the random seed, the log and the environment belong to the whole process, so tests
 * put back the folders and variables they change. CountingBackend stands in for the renderer and
 * shows which files Sprites really asks it to load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <vector>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "tests/engine_base/TempDir.h"

namespace {

namespace fs = std::filesystem;
using eng::Random;

TEST(Random, RangesAndSeededRepeatability) {
  Random::seed(1234);
  std::vector<float> first;
  // Each value adds a float draw and an integer draw, so both kinds must repeat after reseeding.
  for (int i = 0; i < 20; ++i) first.push_back(Random::range(0.f, 1.f) + float(Random::range(0, 1000)));
  Random::seed(1234);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::range(0.f, 1.f) + float(Random::range(0, 1000)), first[i]);

  // Half-open integers reach both ends of their range and nothing beyond, for small, odd,
  // negative and full-width ranges.
  struct IntCase {
    int min, max;
  };
  for (IntCase c : {IntCase{0, 2}, IntCase{1, 4}, IntCase{-3, 2}}) {
    std::set<int> seen;
    // With at most five possible values, 2000 draws make missing one of them practically
    // impossible.
    for (int i = 0; i < 2000; ++i) seen.insert(Random::range(c.min, c.max));
    EXPECT_EQ(*seen.begin(), c.min);
    EXPECT_EQ(*seen.rbegin(), c.max - 1);
    EXPECT_EQ(int(seen.size()), c.max - c.min);
  }
  for (int i = 0; i < 1000; ++i) {
    // The width of this range does not fit in an int, so computing max - min in int would
    // overflow.
    int v = Random::range(-2147483647 - 1, 2147483647);
    EXPECT_LT(v, 2147483647);
  }
  // An empty or reversed range gives min.
  EXPECT_EQ(Random::range(5, 5), 5);
  EXPECT_EQ(Random::range(5, 2), 5);

  // Floats stay inside their closed range and spread over it.
  float lo = 1, hi = 0;
  // Each 0.001 margin checked below is 1/200 of the range, so about 25 of the 5000 draws should
  // land in it.
  for (int i = 0; i < 5000; ++i) {
    float v = Random::range(0.4f, 0.6f);
    ASSERT_GE(v, 0.4f);
    ASSERT_LE(v, 0.6f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LT(lo, 0.401f);
  EXPECT_GT(hi, 0.599f);
  EXPECT_EQ(Random::range(2.f, 2.f), 2.f);
}

struct CountingBackend : eng::NullRenderBackend {
  std::vector<std::string> files;
  std::string undecodable;  // a file name that gives no texture
  eng::TextureInfo loadTexture(const std::string& file) override {
    files.push_back(file);
    // The empty check is needed because ends_with is true for an empty suffix, which would make
    // every file fail.
    if (!undecodable.empty() && file.ends_with(undecodable)) return {};
    return NullRenderBackend::loadTexture(file);
  }
};

// Matches any part of a line, so pass text specific enough not to hit entries from elsewhere.
long logLinesWith(const std::string& part) {
  const auto& log = eng::recentLogLines();
  return std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

TEST(Resources, TextAndSpritesFromTheResourceFolder) {
  TempDir dir;
  fs::create_directories(dir.path / "Kalamat");
  fs::create_directories(dir.path / "sprites");
  // The file starts with a UTF-8 byte order mark, which loadText has to drop while keeping the
  // \r\n as written.
  std::ofstream(dir.path / "Kalamat" / "Words.txt", std::ios::binary) << "\xEF\xBB\xBF" "سلام,کوروان\r\nدو";
  std::ofstream(dir.path / "levels.csv", std::ios::binary) << "1,2";
  std::ofstream(dir.path / "sprites" / "coin.png", std::ios::binary) << "png";
  // This file really exists beside the resource folder, so the two look-ups below must fail
  // because of where it is, not because it is absent.
  std::ofstream(dir.path.parent_path() / "outside.txt") << "secret";
  eng::Paths::setResourceFolder(dir.path);

  // A name without an extension finds the .txt file; one with an extension is used as it stands.
  EXPECT_EQ(eng::Resources::loadText("Kalamat/Words"), "سلام,کوروان\r\nدو");
  EXPECT_EQ(eng::Resources::loadText("levels.csv"), "1,2");
  EXPECT_EQ(eng::Resources::loadText("Kalamat/Missing"), std::nullopt);
  EXPECT_EQ(eng::Resources::loadText("Kalamat"), std::nullopt);  // a folder
  EXPECT_EQ(eng::Resources::loadText("../outside"), std::nullopt);
  EXPECT_EQ(eng::Resources::loadText((dir.path.parent_path() / "outside").string()), std::nullopt);

  EXPECT_EQ(fs::path(eng::Resources::resolveSprite("sprites/coin")), dir.path / "sprites" / "coin.png");
  EXPECT_EQ(eng::Resources::resolveSprite("sprites/none"), "");

  CountingBackend backend;
  eng::Sprites sprites(backend);
  eng::TextureInfo coin = sprites.get("sprites/coin");
  EXPECT_NE(coin.id, 0);
  EXPECT_EQ(sprites.get("sprites/coin").id, coin.id);
  EXPECT_EQ(sprites.get("sprites/none").id, 0);
  sprites.get("sprites/none");
  // Four requests lead to one load: the second coin comes from what Sprites kept, and the missing
  // file never reaches the backend.
  EXPECT_EQ(backend.files.size(), 1u);  // once, and never for a missing file

  // Clears the override, as the folder is deleted when dir goes out of scope.
  eng::Paths::setResourceFolder({});
}

// A sprite that is not there, or does not decode, is named once in the debug log however
// often it is drawn; the one that is there says nothing.
TEST(Resources, MissingSpriteIsLoggedOncePerFile) {
  TempDir dir;
  fs::create_directories(dir.path / "sprites");
  std::ofstream(dir.path / "sprites" / "coin.png", std::ios::binary) << "png";
  std::ofstream(dir.path / "sprites" / "broken.png", std::ios::binary) << "png";
  eng::Paths::setResourceFolder(dir.path);
  CountingBackend backend;
  backend.undecodable = "broken.png";
  eng::Sprites sprites(backend);
  for (int frame = 0; frame < 60; ++frame)
    for (const char* p : {"sprites/coin", "sprites/none", "sprites/broken", "Manategh/3"}) sprites.get(p);
  eng::Paths::setResourceFolder({});
  // Named by their full path, which is unique to this test's folder.
  EXPECT_EQ(logLinesWith((dir.path / "sprites/none.png").string()), 1);
  EXPECT_EQ(logLinesWith((dir.path / "Manategh/3.png").string()), 1) << "a whole missing folder names each file";
  // This file exists but gives no texture, so it is reported after a load attempt, unlike the
  // missing ones.
  EXPECT_EQ(logLinesWith((dir.path / "sprites/broken.png").string()), 1);
  // Left without its extension so that any mention of the coin file would count.
  EXPECT_EQ(logLinesWith((dir.path / "sprites/coin").string()), 0);
  fs::remove(dir.path.parent_path() / "outside.txt");
}

TEST(Paths, DataFolderFollowsXdgThenHome) {
  TempDir dir;
  // Copied into strings because setenv may invalidate the pointers getenv returned.
  std::string oldXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  std::string oldData = std::getenv("QUORVANE_DATA") ? std::getenv("QUORVANE_DATA") : "";
  // dataFolder creates the folder it returns, so HOME is redirected first to keep the user's real
  // one untouched.
  setenv("HOME", dir.path.c_str(), 1);

  setenv("XDG_DATA_HOME", (dir.path / "xdg").c_str(), 1);
  EXPECT_EQ(eng::Paths::dataFolder(), dir.path / "xdg" / "quorvane");
  // A relative XDG_DATA_HOME is ignored, as if it were unset.
  setenv("XDG_DATA_HOME", "relative/dir", 1);
  EXPECT_EQ(eng::Paths::dataFolder(), dir.path / ".local" / "share" / "quorvane");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(eng::Paths::dataFolder(), dir.path / ".local" / "share" / "quorvane");
  EXPECT_TRUE(fs::is_directory(dir.path / ".local" / "share" / "quorvane"));

  // A folder set in code wins over the environment and is created too.
  eng::Paths::setDataFolder(dir.path / "override");
  EXPECT_EQ(eng::Paths::dataFolder(), dir.path / "override");
  EXPECT_TRUE(fs::is_directory(dir.path / "override"));
  eng::Paths::setDataFolder({});

  // The variable is read at each call: set, it decides the folder; unset, the built-in path
  // applies again.
  setenv("QUORVANE_DATA", dir.path.c_str(), 1);
  EXPECT_EQ(eng::Paths::resourceFolder(), dir.path);
  unsetenv("QUORVANE_DATA");
  EXPECT_EQ(eng::Paths::resourceFolder(), fs::path(QUORVANE_DATA_DIR));

  setenv("HOME", oldHome.c_str(), 1);
  // An empty copy means there was no value to restore, and the variable stays unset as the test
  // left it.
  if (!oldXdg.empty()) setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
  if (!oldData.empty()) setenv("QUORVANE_DATA", oldData.c_str(), 1);
}

}  // namespace
