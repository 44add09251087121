// The daily clock over a scripted server: the window with both ends, the two countdowns, the
// new-day reset (also while a daily sub-level is on screen), the finished day, the network
// going away, and a server clock that stands still.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/BuildSettings.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "menu/DailyEventTimer.h"
#include "menu/ScrollMenu.h"
#include "online/TimeManager.h"
#include "platform/FakeTransport.h"
#include "platform/Platform.h"
#include "puzzle/GameManager.h"
#include "shell/Prefs.h"

namespace {

const std::string kUrl = "https://127.0.0.1:8443" + std::string(TimeManager::kPath);

// The server's answer as key=value lines. The date has to be in the form 1404-01-10: substr(8)
// takes the day "10" from it and throws if the text is shorter than eight characters.
std::string Reply(const std::string& date, const std::string& time) {
  return "date=" + date + "\ntime=" + time +
         "\nkabise=0\nrozJari=" + date.substr(8) +
         "\nmahJari=1\nrozHafteh=شنبه\nversion=100\nadiveryCount=8\ntapsellCount=8\nadmobCount=4\n"
         "rewardedInterstitialCount=10\nadmobRewardedInterstitialShow=true\nadiveryBanerShow=true\n"
         "tapsellBanerShow=false\nadmobBanerShow=true\nadmobNativeShow=false\nbannerCountForDownload=3\n"
         "dateUploadBaners=x\n";
}

struct Clock {
  eng::Scene s;
  std::shared_ptr<plat::FakeTransport> fake = std::make_shared<plat::FakeTransport>();
  DailyEventTimer* timer = nullptr;
  eng::Button* button = nullptr;
  eng::Text* label = nullptr;

  // The window is 10:00:00 to 20:00:00; the replies (the times of the first and of later
  // fetches, or one time for every fetch) are scripted before the first frame.
  explicit Clock(const std::string& date, const std::string& time, std::vector<std::string> later = {},
                 bool always = false) {
    TimeManager::instance = nullptr;
    DailyEventTimer::instance = nullptr;
    auto dir = std::filesystem::temp_directory_path() / ("quorvane-daily-clock-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    plat::Platform::install(std::make_unique<plat::Platform>(plat::Platform::Options{dir.string(), fake}));
    if (always)
      fake->always(kUrl, plat::HttpReply::ok(Reply(date, time)));
    else
      fake->queue(kUrl, plat::HttpReply::ok(Reply(date, time)));
    for (const std::string& t : later) fake->queue(kUrl, plat::HttpReply::ok(Reply(date, t)));
    s.build([&] {
      eng::GameObject* m = s.create("Managers");
      m->addChild("TimeManager")->add<TimeManager>();
      button = m->addChild("Button")->add<eng::Button>();
      label = m->addChild("Label")->add<eng::Text>();
      timer = m->addChild("Timer")->add<DailyEventTimer>();
      timer->timerButton = button;
      timer->timeLabel = label;
      timer->StartTime = "10:00:00";
      timer->EndTime = "20:00:00";
    });
    s.setLive();
    frames(6);
  }
  ~Clock() {
    plat::Platform::get().reachability.unforce();
    TimeManager::instance = nullptr;
    DailyEventTimer::instance = nullptr;
  }
  void frames(int n, float dt = 0.01f) {
    for (int i = 0; i < n; ++i) {
      s.step(dt);
      plat::Platform::get().poll();
    }
  }
  std::size_t fetches() const { return fake->sentTo(kUrl).size(); }
  std::string text() const { return label->text; }
};

// rfind with position 0 can match only at the very start, so a prefix found further on doesn't
// count.
bool StartsWith(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }

}  // namespace

TEST(DailyClock, RemainingTimeIsNeverNegative) {
  DailyEventTimer t;
  // The argument is in milliseconds: 3723000 is 1 h, 2 min and 3 s. Parts of a second are cut off,
  // not rounded, so 999 shows as zero, and a negative rest is shown as zero too.
  EXPECT_EQ(t.GetRemainingTime(3723000), "01:02:03");
  EXPECT_EQ(t.GetRemainingTime(999), "00:00:00");
  EXPECT_EQ(t.GetRemainingTime(-16), "00:00:00");
  EXPECT_EQ(t.Timeformat, "00:00:00");
}

TEST(DailyClock, WindowIncludesBothEnds) {
  struct Case {
    const char* time;
    bool open;
    const char* label;  // the start of the status line
  };
  // Only the start of the label is compared, since the digits of the countdown follow it. The far
  // end, 20:00:00 itself, needs a second fetch and has its own test below.
  const Case cases[] = {
      {"09:59:58", false, DailyEventTimer::kToStart},
      {"10:00:00", true, DailyEventTimer::kToEnd},
      {"15:00:00", true, DailyEventTimer::kToEnd},
      {"20:00:01", false, DailyEventTimer::kDayOver},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    Prefs::useInMemory();
    // The stored date equals the server's, so the new-day reset stays out of this test.
    Prefs::set(keys::DateInternet, std::string("1404-01-10"));
    Clock k("1404-01-10", c.time);
    EXPECT_EQ(k.button->interactable, c.open);
    EXPECT_TRUE(StartsWith(k.text(), c.label)) << k.text();
  }
}

TEST(DailyClock, StartCountdownTicksAndOpensTheWindowWithAFreshTime) {
  Prefs::useInMemory();
  Prefs::set(keys::DateInternet, std::string("1404-01-10"));
  Clock k("1404-01-10", "09:59:58", {"10:00:00"});
  // Two seconds are missing until 10:00:00; after the first frames about 1.94 s are left, cut to
  // 1.
  EXPECT_EQ(k.text(), std::string(DailyEventTimer::kToStart) + "00:00:01");
  k.frames(100);
  EXPECT_EQ(k.fetches(), 1u);  // the countdown has not run out yet
  // The frames now add up to about 2.26 s, past the 2 s countdown. The second reply says exactly
  // 10:00:00, which already counts as inside the window, and 10 h less a fraction shows as
  // 09:59:59.
  k.frames(120);
  EXPECT_EQ(k.fetches(), 2u);
  EXPECT_TRUE(k.button->interactable);
  EXPECT_EQ(k.text(), std::string(DailyEventTimer::kToEnd) + "09:59:59");
}

TEST(DailyClock, EndOfTheWindowFetchesAgainAndAStandingServerClockIsAskedOnceASecond) {
  Prefs::useInMemory();
  Prefs::set(keys::DateInternet, std::string("1404-01-10"));
  // At the end itself the window is open with nothing left: one more fetch, a second after
  // the last one, and the day is over.
  Clock later("1404-01-10", "20:00:00", {"20:00:01"});
  later.frames(20);
  EXPECT_EQ(later.fetches(), 1u);
  later.frames(100);
  EXPECT_EQ(later.fetches(), 2u);
  EXPECT_FALSE(later.button->interactable);
  EXPECT_EQ(later.text(), DailyEventTimer::kDayOver);
  EXPECT_TRUE(later.timer->CountingToNextDay());

  // A server whose clock stands at the end: the zero countdown keeps asking, once a second,
  // and the window stays as the server says (open) rather than being declared over.
  Clock stuck("1404-01-10", "20:00:00", {}, /*always=*/true);
  stuck.frames(300);  // 3 s
  EXPECT_GE(stuck.fetches(), 3u);
  EXPECT_LE(stuck.fetches(), 4u);
  EXPECT_TRUE(stuck.button->interactable);
}

TEST(DailyClock, NewServerDayResetsTheDayAndFinishedDayStaysShut) {
  struct Case {
    const char* name;
    const char* storedDate;
    bool reset;
  };
  const Case cases[] = {{"new day", "1404-01-09", true}, {"same day", "1404-01-10", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::useInMemory();
    Prefs::set(keys::DateInternet, std::string(c.storedDate));
    // Level 6 means the day is finished: with the same date the window stays shut, although 12:00
    // lies inside it. Both cases start from it, so only the reset can open the window.
    Prefs::set(keys::LevelRozaneName, 6);
    Prefs::set(keys::Emteyaz, 30);
    Prefs::set(keys::HelpAnswerSelected, std::string("آب"));
    Prefs::set(keys::HelpAnswerSelectedShow, 1);
    // These three are stored per level, under the number set aside for the daily puzzle, so the
    // reset has to clear them under that same number.
    Prefs::set(keys::Javabha, keys::kDailyLevel, std::string("اب,,"));
    Prefs::set(keys::BuyChar, keys::kDailyLevel, 2);
    Prefs::set(keys::ShowNumberChar, keys::kDailyLevel, true);
    Clock k("1404-01-10", "12:00:00");
    EXPECT_EQ(Prefs::get(keys::LevelRozaneName), c.reset ? 1 : 6);
    EXPECT_EQ(Prefs::get(keys::Emteyaz), c.reset ? 0 : 30);
    // Checks that the key itself is gone; a stored empty answer would not pass.
    EXPECT_EQ(Prefs::has(keys::HelpAnswerSelected), !c.reset);
    EXPECT_EQ(Prefs::get(keys::HelpAnswerSelectedShow), c.reset ? 0 : 1);
    EXPECT_EQ(Prefs::has(keys::Javabha, keys::kDailyLevel), !c.reset);
    EXPECT_EQ(Prefs::has(keys::BuyChar, keys::kDailyLevel), !c.reset);
    EXPECT_EQ(Prefs::has(keys::ShowNumberChar, keys::kDailyLevel), !c.reset);
    EXPECT_EQ(Prefs::get(keys::DateInternet), "1404-01-10");
    // The window is evaluated in the same frame as the reset.
    EXPECT_EQ(k.button->interactable, c.reset);
    // From 12:00 to 20:00 there are 8 h, shown as 07:59:59 because a fraction of a second has
    // already passed.
    EXPECT_EQ(k.text(), c.reset ? std::string(DailyEventTimer::kToEnd) + "07:59:59"
                                : std::string(DailyEventTimer::kDayOver));
  }
}

TEST(DailyClock, NewDayDuringDailyPlayWaitsUntilTheGameScreenIsLeft) {
  Prefs::useInMemory();
  Prefs::set(keys::DateInternet, std::string("1404-01-09"));
  Prefs::set(keys::LevelRozaneName, 3);
  Prefs::set(keys::Emteyaz, 30);
  // A daily sub-level on screen: a menu and a level controller that never register.
  eng::Scene other;
  eng::GameObject* hidden = other.create("Hidden");
  hidden->setActive(false);
  ScrollMenu* menu = hidden->add<ScrollMenu>();
  GameManager* gm = hidden->add<GameManager>();
  eng::GameObject* game = other.create("GameScene");
  // The daily game counts as being on screen while this object is active and StartGameRozane is
  // set. Both are true here before the clock fetches its first time.
  menu->GameScene = game;
  gm->StartGameRozane = true;
  ScrollMenu::instance = menu;
  GameManager::instance = gm;

  {
    // Kept in its own block, so the clock is gone before the menu and the level controller it
    // looks at are withdrawn.
    Clock k("1404-01-10", "12:00:00");
    // The progress has to stay as it was while the player is in a sub-level; the change of day is
    // only noted as pending.
    EXPECT_EQ(Prefs::get(keys::LevelRozaneName), 3);
    EXPECT_EQ(Prefs::get(keys::Emteyaz), 30);
    EXPECT_TRUE(k.timer->NewDayPending());
    game->setActive(false);  // back to the menu
    // StartGameRozane is still set, so leaving the screen alone releases the reset, and a single
    // frame is enough for it.
    k.frames(1);
    EXPECT_EQ(Prefs::get(keys::LevelRozaneName), 1);
    EXPECT_EQ(Prefs::get(keys::Emteyaz), 0);
    EXPECT_EQ(Prefs::get(keys::DateInternet), "1404-01-10");
  }
  // The clock's destructor doesn't reset these two, and they point into a scene that ends with
  // this test.
  ScrollMenu::instance = nullptr;
  GameManager::instance = nullptr;
}

TEST(DailyClock, OfflineDisablesAndTheReturnOfTheNetworkFetches) {
  Prefs::useInMemory();
  Prefs::set(keys::DateInternet, std::string("1404-01-10"));
  Clock k("1404-01-10", "12:00:00");
  ASSERT_TRUE(k.button->interactable);
  plat::Platform::get().reachability.force(false);
  k.frames(5);
  EXPECT_EQ(k.fetches(), 1u);
  EXPECT_TRUE(k.button->interactable);  // the end countdown goes on
  k.timer->StartCheckTime();
  k.frames(2);
  EXPECT_EQ(k.text(), DailyEventTimer::kOffline);
  EXPECT_FALSE(k.button->interactable);
  k.fake->queue(kUrl, plat::HttpReply::ok(Reply("1404-01-10", "12:30:00")));
  plat::Platform::get().reachability.force(true);
  k.frames(110);  // at most one fetch a second
  EXPECT_EQ(k.fetches(), 2u);
  EXPECT_TRUE(k.button->interactable);
  EXPECT_EQ(k.text(), std::string(DailyEventTimer::kToEnd) + "07:29:59");
}

TEST(DailyClock, StartButtonOfAFinishedDayStoresOnlyTheReturnFlagsAndDay) {
  Prefs::useInMemory();
  Prefs::set(keys::DateInternet, std::string("1404-01-10"));
  Prefs::set(keys::LevelRozaneName, 6);
  Clock k("1404-01-10", "12:00:00");
  // Raised after the clock is running, so it is the button that lowers it.
  Prefs::set(keys::SolveLevelAndReturn, true);
  k.timer->StartGameRozane();
  EXPECT_FALSE(Prefs::get(keys::SolveLevelAndReturn));
  EXPECT_TRUE(Prefs::has(keys::ReturnFromeSceneGame));
  // The day part of the server date 1404-01-10.
  EXPECT_EQ(Prefs::get(keys::Day), 10);
  // No level is recorded as started, so a press on a finished day can't lead into the game.
  EXPECT_FALSE(Prefs::has(keys::LevelNameStarted));
  EXPECT_FALSE(Prefs::has(keys::StartGameRozane));
}

// Sub-level 5 is the day's last to play, not a finished day: both gates let it through.
TEST(DailyClock, SubLevelFiveIsStillToPlay) {
  struct Case {
    int stored;
    bool playable;
  };
  for (const Case c : {Case{4, true}, Case{5, true}, Case{6, false}}) {
    SCOPED_TRACE(c.stored);
    Prefs::useInMemory();
    Prefs::set(keys::DateInternet, std::string("1404-01-10"));
    Prefs::set(keys::LevelRozaneName, c.stored);
    Clock k("1404-01-10", "12:00:00");
    EXPECT_EQ(k.button->interactable, c.playable);
    EXPECT_EQ(StartsWith(k.text(), DailyEventTimer::kToEnd), c.playable) << k.text();
    k.timer->StartGameRozane();
    EXPECT_EQ(Prefs::get(keys::LevelNameStarted), c.playable ? keys::kDailyLevel : 0);
    EXPECT_EQ(Prefs::get(keys::StartGameRozane), c.playable);
  }
}

// The server down while the network is up: asked again after 5 s, then 10, 20, ... up to
// 5 minutes; a reply that comes back resets the gap.
TEST(DailyClock, FailedFetchIsRetriedOnABackoff) {
  Prefs::useInMemory();
  Prefs::set(keys::DateInternet, std::string("1404-01-10"));
  Clock k("1404-01-10", "12:00:00");
  ASSERT_TRUE(k.button->interactable);
  // Every later fetch fails, until a reply is queued.
  k.fake->always(kUrl, plat::HttpReply::withStatus(503));
  k.timer->StartCheckTime();
  k.frames(103);  // at most one fetch a second
  ASSERT_EQ(k.fetches(), 2u);
  EXPECT_NEAR(k.timer->RetryIn(), 5, 0.05);
  // Each failure waits twice as long as the last, up to 5 minutes.
  for (double gap : {5.0, 10.0, 20.0, 40.0, 80.0, 160.0, 300.0, 300.0}) {
    SCOPED_TRACE(gap);
    EXPECT_NEAR(k.timer->RetryIn(), gap, 0.3);
    const std::size_t n = k.fetches();
    k.frames(int((gap - 0.3) * 10), 0.1f);
    EXPECT_EQ(k.fetches(), n);
    for (int i = 0; i < 6 && k.fetches() == n; ++i) k.frames(1, 0.1f);
    EXPECT_EQ(k.fetches(), n + 1);
    k.frames(2);  // its failure
  }
  EXPECT_NEAR(k.timer->RetryIn(), 300, 0.2);
  // The server is back: the next retry takes its time, and the gap starts again from 5 s.
  k.fake->always(kUrl, plat::HttpReply::ok(Reply("1404-01-10", "12:20:00")));
  k.frames(3050, 0.1f);
  EXPECT_EQ(k.fetches(), 11u);
  EXPECT_EQ(k.timer->RetryIn(), 0);
  EXPECT_TRUE(k.button->interactable);
  k.fake->always(kUrl, plat::HttpReply::withStatus(500));
  k.timer->StartCheckTime();
  k.frames(3);
  EXPECT_EQ(k.fetches(), 12u);
  EXPECT_NEAR(k.timer->RetryIn(), 5, 0.1);
}

// A finished day, and a time past the window, count down to midnight and fetch then.
TEST(DailyClock, DayOverCountsDownToTheNextDaysFetch) {
  struct Case {
    const char* name;
    int stored;
    const char* time;
  };
  const Case cases[] = {{"finished day", 6, "19:59:58"}, {"after the window", 2, "23:59:58"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::useInMemory();
    Prefs::set(keys::DateInternet, std::string("1404-01-10"));
    Prefs::set(keys::LevelRozaneName, c.stored);
    Clock k("1404-01-10", c.time);
    EXPECT_EQ(k.text(), DailyEventTimer::kDayOver);
    EXPECT_FALSE(k.button->interactable);
    EXPECT_TRUE(k.timer->CountingToNextDay());
    k.fake->queue(kUrl, plat::HttpReply::ok(Reply("1404-01-11", "00:00:01")));
    const double toMidnight = std::string(c.time) == "23:59:58" ? 2 : 4 * 3600 + 2;
    const int frames = int(toMidnight * 10) - 2;
    k.frames(frames, 0.1f);
    EXPECT_EQ(k.fetches(), 1u);
    k.frames(4, 0.1f);
    EXPECT_EQ(k.fetches(), 2u);
    k.frames(3);
    EXPECT_EQ(Prefs::get(keys::LevelRozaneName), 1);
    EXPECT_EQ(Prefs::get(keys::DateInternet), "1404-01-11");
    EXPECT_TRUE(StartsWith(k.text(), DailyEventTimer::kToStart)) << k.text();
  }
}
