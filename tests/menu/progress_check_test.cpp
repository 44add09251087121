/*
 * Feeds stored level and chapter pairs to ProgressCheck::Repair and checks what the store holds
 * afterwards. A bad level goes to the nearer end, 1 or 911, or to 1 when stored as text, and the
 * chapter is then made to fit it: level 100 with chapter 60 becomes chapter 7. Each row runs on
 * its own in-memory store.
 */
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

}  // namespace
