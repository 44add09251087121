// The game's own server time fetch against the running local server over verified HTTPS:
// the reply the server writes is the reply the game applies.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "app/Driver.h"
#include "menu/DailyEventTimer.h"
#include "online/TimeManager.h"
#include "shell/Prefs.h"
#include "tests/e2e/Harness.h"
#include "tests/support/ServerProcess.h"

namespace {

using e2e::Await;

// Frames until done() holds, for up to 10 s of wall time: replies come over a real socket.
TEST(ServerTimeOverTheServer, GameTakesThePinnedDateAndTheSettings) {
  testsupport::ServerProcess server;
  ASSERT_TRUE(server.ok());
  // 20 March 2025, noon in Tehran: Nowruz 1404 starts the next day (21 March).
  ASSERT_EQ(server.control("clock", "pin=2025-03-20T12:00:00").status, 200);
  ASSERT_EQ(server.control("settings", "admobCount=3&dateUploadBaners=set-9").status, 200);

  app::DriverOptions o;
  e2e::UseServer(o, server);
  app::Driver h(o);
  ASSERT_TRUE(h.start());
  TimeManager* time = TimeManager::instance;
  ASSERT_TRUE(time);
  // The daily clock asked on its first frame; the reply comes within a few frames.
  ASSERT_TRUE(Await(h, [&] { return time->TimeResaveFromNet; })) << time->_url;
  EXPECT_EQ(time->_currentDate, "1403-12-30");
  EXPECT_EQ(time->_currentTime, "12:00:00");
  EXPECT_EQ(time->_currentKabise, "1");  // 1403 is a leap year
  EXPECT_EQ(time->_currentRozJari, "30");
  EXPECT_EQ(time->_currentRozHafteh, "پنجشنبه");
  EXPECT_EQ(time->_currentAdmobCount, "3");
  EXPECT_EQ(time->_currentDateUploadBaners, "set-9");
  EXPECT_EQ(Prefs::get(keys::DateInternet), "1403-12-30");
  EXPECT_EQ(DailyEventTimer::instance->NumberOfDay, 30);

  // The next day: Nowruz.
  ASSERT_EQ(server.control("clock", "pin=2025-03-21T08:30:00").status, 200);
  DailyEventTimer::instance->startRoutine(time->getTime());
  ASSERT_TRUE(Await(h, [&] { return time->_currentDate == "1404-01-01"; })) << time->_currentDate;
  EXPECT_EQ(time->_currentRozHafteh, "جمعه");
  EXPECT_EQ(time->_currentKabise, "0");
  EXPECT_EQ(Prefs::get(keys::DateInternet), "1403-12-30");  // the daily clock owns it from now on

  // The server gone: the fetch fails and the values stay.
  server.stop();
  DailyEventTimer::instance->startRoutine(time->getTime());
  ASSERT_TRUE(Await(h, [&] { return !time->TimeResaveFromNet; }));
  EXPECT_EQ(time->_currentDate, "1404-01-01");
}

}  // namespace
