#include <gtest/gtest.h>

#include <string>

#include "menu/DailyEventTimer.h"
#include "shell/Prefs.h"

namespace {

// The wheel's day moves on with the server date, except right after a chapter's end; it
// checks once.
TEST(WheelGate, NewServerDateBringsTheSpinBackUnlessAChapterJustEnded) {
  struct Case {
    const char* name;
    const char* stored;
    const char* server;
    bool endFasl;
    bool spinUsed;   // "GardoneShow" after the check
    std::string date;
  };
  const Case cases[] = {
      {"same day", "1403-12-30", "1403-12-30", false, true, "1403-12-30"},
      {"next day", "1403-12-30", "1404-01-01", false, false, "1404-01-01"},
      {"next day after a chapter's end", "1403-12-30", "1404-01-01", true, true, "1403-12-30"},
      {"no server date yet", "1403-12-30", "", false, true, "1403-12-30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::useInMemory();
    Prefs::set(keys::DateInternetGardone, std::string(c.stored));
    Prefs::set(keys::GardoneShow, true);
    Prefs::set(keys::ShowTablighPanelGardone, true);
    DailyEventTimer t;
    t.DateInternetGardone = c.server;
    t.EndFasl = c.endFasl;
    t.CheckDateForGardone();
    EXPECT_TRUE(t.gardoneCheckShod);
    EXPECT_EQ(Prefs::get(keys::GardoneShow), c.spinUsed);
    EXPECT_EQ(Prefs::get(keys::ShowTablighPanelGardone), c.spinUsed);
    EXPECT_EQ(Prefs::get(keys::DateInternetGardone), c.date);
  }
  // A fresh player: the spin counts as unused and is written so.
  Prefs::useInMemory();
  DailyEventTimer t;
  t.CheckDateForGardone();
  EXPECT_TRUE(Prefs::has(keys::GardoneShow));
  EXPECT_FALSE(Prefs::get(keys::GardoneShow));
}

}  // namespace
