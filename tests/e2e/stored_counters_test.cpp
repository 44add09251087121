// Bad stored values met at the next launch of the real game: corrected before any screen reads
// them, so none of them pays.
#include <gtest/gtest.h>

#include "shell/Prefs.h"
#include "tests/e2e/Harness.h"
#include "tests/engine_base/TempDir.h"

namespace {

TEST(StoredCounters, CorrectedAtTheNextLaunch) {
  TempDir folder;  // outlives the first launch, for the second
  ASSERT_FALSE(folder.path.empty());
  const e2e::HarnessOptions o{.fileStore = true, .dataFolder = folder.path.string()};
  {
    e2e::Harness h(o);
    ASSERT_TRUE(h.start());
    Prefs::set(keys::LastLevelName, 40);
    Prefs::set(keys::LevelRozaneName, 0);
    Prefs::store().setInt("GardoneShow", 1);
    Prefs::store().setString("LevelMarahel", "2");
    Prefs::set(keys::numKalame1, 2147483647);
    Prefs::set(keys::FindsKalamatEzafi, std::string("a,b"));
    Prefs::store().setInt("CodeHadye", 77);
    Prefs::flush();
  }
  {
  e2e::Harness again(o);
  ASSERT_TRUE(again.start());
  EXPECT_EQ(Prefs::get(keys::LevelRozaneName), 6);
  EXPECT_TRUE(Prefs::holds(keys::GardoneShow));
  EXPECT_TRUE(Prefs::get(keys::GardoneShow));
  EXPECT_EQ(Prefs::get(keys::LevelMarahel), 1);
  EXPECT_EQ(Prefs::get(keys::numKalame1), 2);
  EXPECT_EQ(Prefs::get(keys::CodeHadye), "77");
  EXPECT_EQ(Prefs::get(keys::LastLevelName), 40);
  }
}

}  // namespace
