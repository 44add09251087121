// The daily clock over a scripted server: the window with both ends, the two countdowns, the
// new-day reset (also while a daily sub-level is on screen), the finished day, the network
// going away, and a server clock that stands still.
#include <gtest/gtest.h>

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
    auto dir = std::filesystem::temp_directory_path() / "quorvane-daily-clock-test";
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

bool StartsWith(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }

}  // namespace

TEST(DailyClock, RemainingTimeIsNeverNegative) {
  DailyEventTimer t;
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
  const Case cases[] = {
      {"09:59:58", false, DailyEventTimer::kToStart},
      {"10:00:00", true, DailyEventTimer::kToEnd},
      {"15:00:00", true, DailyEventTimer::kToEnd},
      {"20:00:01", false, DailyEventTimer::kDayOver},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    Prefs::useInMemory();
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
  EXPECT_EQ(k.text(), std::string(DailyEventTimer::kToStart) + "00:00:01");
  k.frames(100);
  EXPECT_EQ(k.fetches(), 1u);  // the countdown has not run out yet
  k.frames(120);
  EXPECT_EQ(k.fetches(), 2u);
  EXPECT_TRUE(k.button->interactable);
  EXPECT_EQ(k.text(), std::string(DailyEventTimer::kToEnd) + "09:59:59");
}

TEST(DailyClock, EndOfTheWindowFetchesOnceAndAStandingServerClockDoesNotLoop) {
  Prefs::useInMemory();
  Prefs::set(keys::DateInternet, std::string("1404-01-10"));
  // At the end itself the window is open with nothing left: one more fetch at once.
  Clock later("1404-01-10", "20:00:00", {"20:00:01"});
  later.frames(20);
  EXPECT_EQ(later.fetches(), 2u);
  EXPECT_FALSE(later.button->interactable);
  EXPECT_EQ(later.text(), DailyEventTimer::kDayOver);

  // A server whose clock stands at the end: the day is over after one more fetch, not a
  // fetch every time the zero countdown runs out.
  Clock stuck("1404-01-10", "20:00:00", {}, /*always=*/true);
  stuck.frames(300);
  EXPECT_EQ(stuck.fetches(), 2u);
  EXPECT_EQ(stuck.text(), DailyEventTimer::kDayOver);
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
    Prefs::set(keys::LevelRozaneName, 6);
    Prefs::set(keys::Emteyaz, 30);
    Prefs::set(keys::HelpAnswerSelected, std::string("آب"));
    Prefs::set(keys::HelpAnswerSelectedShow, 1);
    Prefs::set(keys::Javabha, keys::kDailyLevel, std::string("اب,,"));
    Prefs::set(keys::BuyChar, keys::kDailyLevel, 2);
    Prefs::set(keys::ShowNumberChar, keys::kDailyLevel, true);
    Clock k("1404-01-10", "12:00:00");
    EXPECT_EQ(Prefs::get(keys::LevelRozaneName), c.reset ? 1 : 6);
    EXPECT_EQ(Prefs::get(keys::Emteyaz), c.reset ? 0 : 30);
    EXPECT_EQ(Prefs::has(keys::HelpAnswerSelected), !c.reset);
    EXPECT_EQ(Prefs::get(keys::HelpAnswerSelectedShow), c.reset ? 0 : 1);
    EXPECT_EQ(Prefs::has(keys::Javabha, keys::kDailyLevel), !c.reset);
    EXPECT_EQ(Prefs::has(keys::BuyChar, keys::kDailyLevel), !c.reset);
    EXPECT_EQ(Prefs::has(keys::ShowNumberChar, keys::kDailyLevel), !c.reset);
    EXPECT_EQ(Prefs::get(keys::DateInternet), "1404-01-10");
    // The window is evaluated in the same frame as the reset.
    EXPECT_EQ(k.button->interactable, c.reset);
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
  menu->GameScene = game;
  gm->StartGameRozane = true;
  ScrollMenu::instance = menu;
  GameManager::instance = gm;

  {
    Clock k("1404-01-10", "12:00:00");
    EXPECT_EQ(Prefs::get(keys::LevelRozaneName), 3);
    EXPECT_EQ(Prefs::get(keys::Emteyaz), 30);
    EXPECT_TRUE(k.timer->NewDayPending());
    game->setActive(false);  // back to the menu
    k.frames(1);
    EXPECT_EQ(Prefs::get(keys::LevelRozaneName), 1);
    EXPECT_EQ(Prefs::get(keys::Emteyaz), 0);
    EXPECT_EQ(Prefs::get(keys::DateInternet), "1404-01-10");
  }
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
  k.frames(8);
  EXPECT_EQ(k.fetches(), 2u);
  EXPECT_TRUE(k.button->interactable);
  EXPECT_EQ(k.text(), std::string(DailyEventTimer::kToEnd) + "07:29:59");
}

TEST(DailyClock, StartButtonOfAFinishedDayStoresOnlyTheReturnFlagsAndDay) {
  Prefs::useInMemory();
  Prefs::set(keys::DateInternet, std::string("1404-01-10"));
  Prefs::set(keys::LevelRozaneName, 6);
  Clock k("1404-01-10", "12:00:00");
  Prefs::set(keys::SolveLevelAndReturn, true);
  k.timer->StartGameRozane();
  EXPECT_FALSE(Prefs::get(keys::SolveLevelAndReturn));
  EXPECT_TRUE(Prefs::has(keys::ReturnFromeSceneGame));
  EXPECT_EQ(Prefs::get(keys::Day), 10);
  EXPECT_FALSE(Prefs::has(keys::LevelNameStarted));
  EXPECT_FALSE(Prefs::has(keys::StartGameRozane));
}
