// The daily challenge played against the running local server with its clock pinned: the
// menu's entry, the panel, five sub-levels played by dragging, the day's three stars; then
// the next day, and the medal at six stars. Also the daily panel's buttons under a double press.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/BuildSettings.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "menu/DailyEventTimer.h"
#include "menu/GetGameLevel.h"
#include "menu/ScrollMenu.h"
#include "online/TimeManager.h"
#include "puzzle/GameManager.h"
#include "puzzle/GetAllWord.h"
#include "puzzle/WinMenuManager.h"
#include "shell/CoinManager.h"
#include "platform/Platform.h"
#include "shell/DialogController.h"
#include "shell/Fields.h"
#include "shell/MessageBox.h"
#include "shell/Prefs.h"
#include "tests/e2e/Harness.h"
#include "tests/support/ServerProcess.h"

namespace {

constexpr const char* kEntry = "Canvas/Menu/BtnGameRozane";
constexpr const char* kPanel = "Canvas/GameRozanePanel";
constexpr const char* kStart = "Canvas/GameRozanePanel/AllObjecteGameRozane/Start/BtnStart";
constexpr const char* kClose = "Canvas/GameRozanePanel/AllObjecteGameRozane/BtnClose";
constexpr const char* kResume = "Canvas/GameScene/WinMenu/WinPanel/BtnResume";
constexpr const char* kMedalPanel = "Canvas/GameScene/WinMenu/MedalRewardPanel";

// Fetches the instance at each use rather than holding a reference. It is not checked for null, so
// the main scene must be up.
GameManager& Gm() { return *GameManager::instance; }

// Records the reason and returns false, so a helper can stop with "return Fail(...)" and the
// ASSERT_TRUE around it ends the test.
bool Fail(const std::string& why) {
  ADD_FAILURE() << why;
  return false;
}

struct DailyWorld {
  testsupport::ServerProcess server;
  std::unique_ptr<e2e::Harness> h;
  int medalPanels = 0;

  explicit DailyWorld(const std::string& pin) {
    if (!server.ok()) return;
    server.control("clock", "pin=" + pin);
    e2e::HarnessOptions o;
    e2e::UseServer(o, server);
    h = std::make_unique<e2e::Harness>(o);
  }

  // Through the title page to the chapter map, with the first 24 levels solved.
  bool toMenu() {
    if (!h || !h->start()) return false;
    // The value is the first unsolved level, hence 25 for 24 solved. The menu works from its own
    // copy, so Start1() has to come after this write.
    Prefs::set(keys::LastLevelName, 25);
    ScrollMenu::instance->Start1();
    // The daily entry refuses to open without the server's time, as the last test shows, so the
    // menu is not used before it has come.
    if (!h->runUntil([] { return TimeManager::instance && TimeManager::instance->TimeResaveFromNet; }, 10))
      return false;
    if (!h->press("Canvas/MainPage/BtnStartGame")) return false;
    h->run(1);
    return true;
  }

  bool openPanel() {
    // Back from daily play the menu opens on its title page.
    if (h->showing("Canvas/MainPage")) {
      h->press("Canvas/MainPage/BtnStartGame");
      h->run(1);
    }
    if (!h->press(kEntry)) return Fail("the menu's daily button took no press");
    if (!h->runUntil([&] { return h->showing(kPanel); }, 10))
      return Fail("no panel; message: " + h->text("Canvas/MessageBox/Back/txtMessage"));
    return true;
  }

  bool startable() {
    // The button can be on screen and still shut, so interactable is what counts; the lookup is
    // repeated each frame and may find nothing at first.
    return h->runUntil(
        [&] {
          eng::GameObject* b = h->find(kStart);
          return b && b->get<eng::Button>()->interactable;
        },
        10);
  }

  // Drags the sub-level's answers, longest first, until it is won; then the continue button.
  bool playSubLevel() {
    h->run(1);  // the keys reach their slots
    std::vector<std::string> words = Gm().Answer;
    std::stable_sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
      return GetAllWord::Decode(a).size() > GetAllWord::Decode(b).size();
    });
    for (const std::string& w : words) {
      if (Gm().WinGMR) break;
      if (!h->dragWord(w)) return Fail("no drag across " + w);
      h->run(0.3f);
    }
    if (!Gm().WinGMR) {
      std::string all;
      for (const std::string& a : Gm().Answer) all += a + " ";
      return Fail("every answer dragged, " + std::to_string(Gm().Emteyaz) + " points: " + Prefs::get(keys::RozaneLevels) + " : " + all);
    }
    if (!h->runUntil([&] { return h->showing(kResume) && h->find(kResume)->localScale().x > 0.99f; }, 15))
      return Fail("no continue button");
    h->run(0.5f);
    // A medal's own panel lies over the win panel until its button closes it.
    if (h->showing(kMedalPanel)) {
      ++medalPanels;
      // Its coin bar draws over its backdrop.
      if (!h->showing("Canvas/TopBar") ||
          h->find("Canvas/TopBar")->layerOrder() < h->find(kMedalPanel)->layerOrder())
        return Fail("the coin bar lies under the medal's panel");
      if (!h->press(std::string(kMedalPanel) + "/btnResume")) return Fail("the medal panel took no press");
    }
    return h->press(kResume) ? true : Fail("the continue button took no press");
  }

  bool playDay() {
    if (!startable()) return Fail("the start button never opened: " + h->text(std::string(kPanel) + "/AllObjecteGameRozane/Start/txtTime"));
    if (!h->press(kStart)) return Fail("the start button took no press");
    for (int k = 1; k <= 5; ++k) {
      // The stored number must keep step with the loop: each continue button has to lead straight
      // into the next sub-level.
      if (!ScrollMenu::InGame() || Gm().LevelRozaneName != k) return Fail("sub-level " + std::to_string(k) + " is not on screen");
      if (!playSubLevel()) return Fail("sub-level " + std::to_string(k) + " was not won");
      h->run(0.5f);
    }
    // After the fifth sub-level the continue button leads back to the menu with the daily panel
    // open, not to a sixth.
    return h->runUntil([&] { return !ScrollMenu::InGame() && h->showing(kPanel); }, 10);
  }

  std::string todaysStars() {
    const int day = Prefs::get(keys::Day);
    std::string rec = Prefs::get(keys::starCount);
    // The record holds one digit and a comma per day, so day 24 sits at index 2 * 23 = 46 and day
    // 25 at 48. A day outside 1 to 31 gives "?".
    return day >= 1 && day <= 31 ? std::string(1, rec[std::size_t(2 * (day - 1))]) : "?";
  }
  bool starShown(int i) {
    return h->showing("Canvas/GameRozanePanel/AllObjecteGameRozane/Start/StarOk" + std::to_string(i));
  }
};

}  // namespace

TEST(DailyChallenge, TwoDaysOverTheLocalServerToTheFirstMedal) {
  DailyWorld w("2025-04-13T12:00:00");  // 1404-01-24
  ASSERT_TRUE(w.server.ok());
  ASSERT_TRUE(w.toMenu());
  ASSERT_TRUE(w.openPanel());
  EXPECT_TRUE(Prefs::get(keys::SceneMainNowQ));
  EXPECT_EQ(Prefs::get(keys::RozaneLevels).empty(), false);
  EXPECT_EQ(w.h->text("Canvas/GameRozanePanel/AllObjecteGameRozane/txtMount"), "فروردین");
  // The top bar with the coins and the level shows over the panel's backdrop.
  ASSERT_TRUE(w.h->showing("Canvas/TopBar"));
  EXPECT_GT(w.h->find("Canvas/TopBar")->layerOrder(), w.h->find(kPanel)->layerOrder());

  const int coins = CoinManager::instance->Coins();
  ASSERT_TRUE(w.playDay());
  EXPECT_EQ(w.todaysStars(), "3");
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(w.starShown(i)) << i;
  EXPECT_EQ(Prefs::get(keys::LevelRozaneName), 6);
  EXPECT_EQ(CoinManager::instance->Coins(), coins + 6 + 7 + 8 + 9 + 10);
  EXPECT_EQ(w.medalPanels, 0);
  EXPECT_EQ(w.h->text(std::string(kPanel) + "/AllObjecteGameRozane/Stars/txtStar1"), "3/6");
  // The day is over: the start button stays shut.
  w.h->run(1);
  EXPECT_FALSE(w.h->find(kStart)->get<eng::Button>()->interactable);
  EXPECT_EQ(w.h->text(std::string(kPanel) + "/AllObjecteGameRozane/Start/txtTime"), DailyEventTimer::kDayOver);

  // The next day, the clock fetching as after a day's last sub-level.
  ASSERT_TRUE(w.h->press(kClose));
  w.h->run(1);
  EXPECT_FALSE(Prefs::get(keys::SceneMainNowQ));
  w.server.control("clock", "pin=2025-04-14T12:00:00");
  DailyEventTimer::instance->StartCheckTime();
  ASSERT_TRUE(w.h->runUntil([] { return Prefs::get(keys::LevelRozaneName) == 1; }, 10));
  ASSERT_TRUE(w.openPanel());
  const int before = CoinManager::instance->Coins();
  ASSERT_TRUE(w.playDay());
  EXPECT_EQ(w.todaysStars(), "3");
  EXPECT_EQ(CoinManager::instance->Coins(), before + 40 + 30);  // the five sub-levels and the medal
  EXPECT_EQ(CoinManager::instance->ShownCoins(), before + 40 + 30);
  EXPECT_EQ(w.medalPanels, 1);
  EXPECT_TRUE(w.h->find(std::string(kPanel) + "/AllObjecteGameRozane/Stars/Medal1")->activeSelf());
  EXPECT_EQ(w.h->text(std::string(kPanel) + "/AllObjecteGameRozane/Stars/txtStar2"), "6/26");
  EXPECT_EQ(Prefs::get(keys::starCount).substr(46, 3), "3,3");  // days 24 and 25
}

TEST(DailyChallenge, PanelButtonsTakeOnePress) {
  DailyWorld w("2025-04-13T12:00:00");
  ASSERT_TRUE(w.server.ok());
  ASSERT_TRUE(w.toMenu());
  ASSERT_TRUE(w.openPanel());
  // The close button: a second press at once finds the menu under it, not a panel.
  eng::GameObject* close = w.h->find(kClose);
  // The point is taken while the button is still there. tap() is used because press() would refuse
  // the second time, once the button can no longer be reached.
  const eng::Vec2 at = eng::InputSystem::canvasPointOf(*close);
  w.h->tap(at);
  w.h->tap(at);
  w.h->run(1);
  EXPECT_FALSE(w.h->showing(kPanel));
  // Checked besides visibility: the panel must also be off the dialog controller's list, or it
  // would still count as open.
  EXPECT_FALSE(DialogController::instance->IsOpen(ScrollMenu::instance->GameRozanePanel));

  // The start button: one sub-level started, the panel gone.
  ASSERT_TRUE(w.openPanel());
  ASSERT_TRUE(w.startable());
  const eng::Vec2 start = eng::InputSystem::canvasPointOf(*w.h->find(kStart));
  w.h->tap(start);
  w.h->tap(start);
  w.h->run(1);
  EXPECT_TRUE(ScrollMenu::InGame());
  EXPECT_FALSE(w.h->showing(kPanel));
  // Still the first sub-level, so the second tap neither skipped one nor started another.
  EXPECT_EQ(Gm().LevelRozaneName, 1);
  EXPECT_FALSE(Prefs::get(keys::SceneMainNowQ));
}

TEST(DailyChallenge, MenuEntryTellsWhyThePanelStaysShut) {
  struct Case {
    const char* name;
    bool online;
    bool serverTime;
    int frontier;  // the menu's copy of the stored frontier
    const char* header;
    const char* message;
  };
  // Each row breaks one condition and keeps the other two, so the message can be traced to its
  // cause. The last row stands right on the limit: level 20 is still refused.
  const Case cases[] = {
      {"offline", false, true, 25, "کوروان", "اتصال به اینترنت برقرار نیست"},
      {"no server time yet", true, false, 25, "کوروان", GetGameLevel::kServerError},
      {"level 20 only", true, true, 20, "چالش روزانه", "چالش روزانه در مراحل بالاتر\nاز 20 در دسترس خواهد بود"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    e2e::HarnessOptions o;
    o.webHost = "127.0.0.1:1";  // nothing answers there
    e2e::Harness h(o);
    ASSERT_TRUE(h.start());
    ASSERT_TRUE(h.press("Canvas/MainPage/BtnStartGame"));
    h.run(1);
    ScrollMenu::instance->LevelName = c.frontier;
    // Set by hand after the start, as no server is there to provide it; the menu's frontier above
    // is set the same way.
    TimeManager::instance->TimeResaveFromNet = c.serverTime;
    plat::Platform::get().reachability.force(c.online);
    ASSERT_TRUE(h.press(kEntry));
    h.run(1.5f);
    // The platform object is shared by the whole process, so a forced answer left in place would
    // carry over into the next case.
    plat::Platform::get().reachability.unforce();
    EXPECT_FALSE(h.showing(kPanel));
    EXPECT_EQ(MessageBox::Instance->Header(), c.header);
    EXPECT_EQ(MessageBox::Instance->Message(), c.message);
    EXPECT_TRUE(MessageBox::Instance->rectTransformBackMessageBox->showing());
    // A refused entry must not leave the loading overlay up over the message.
    EXPECT_FALSE(DialogController::instance->Loading->activeSelf());
    EXPECT_FALSE(Prefs::get(keys::SceneMainNowQ));
  }
}

// ------------------------------------------------------------------ the day that comes

namespace {

std::string StatusLine() {
  DailyEventTimer* t = DailyEventTimer::instance;
  return t && t->timeLabel ? t->timeLabel->text : "";
}
bool Begins(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }

// Steps the game for `seconds` of its own time, letting replies arrive on the way.
void PlayFor(e2e::Harness& h, double seconds) {
  const double end = h.time() + seconds;
  e2e::Await(h, [&] { return h.time() >= end; }, 30);
}

}  // namespace

// Left open on the panel over midnight, an unfinished day: the window's end (23:59:59) runs
// out on a server clock that stands still, the game keeps asking (once a second, not every
// frame), and the next day arrives with the server's next reading.
TEST(DailyChallengeClock, MidnightReachesAnUnfinishedDayLeftOpen) {
  DailyWorld w("2025-04-13T23:59:57");  // 1404-01-24
  ASSERT_TRUE(w.server.ok());
  ASSERT_TRUE(w.toMenu());
  ASSERT_TRUE(w.openPanel());
  EXPECT_TRUE(Begins(StatusLine(), DailyEventTimer::kToEnd)) << StatusLine();
  PlayFor(*w.h, 5);  // the end countdown runs out, and again, on the same reading
  // Still the day's window (between two questions, or asking), never "day over".
  EXPECT_TRUE(Begins(StatusLine(), DailyEventTimer::kToEnd) || StatusLine() == DailyEventTimer::kChecking)
      << StatusLine();
  EXPECT_EQ(Prefs::get(keys::DateInternet), "1404-01-24");

  ASSERT_EQ(w.server.control("clock", "pin=2025-04-14T00:00:01").status, 200);
  ASSERT_TRUE(e2e::Await(*w.h, [] { return Prefs::get(keys::DateInternet) == "1404-01-25"; })) << StatusLine();
  EXPECT_EQ(Prefs::get(keys::LevelRozaneName), 1);
  w.h->run(0.2f);
  EXPECT_TRUE(Begins(StatusLine(), DailyEventTimer::kToStart)) << StatusLine();  // the window opens at 08:00
  EXPECT_FALSE(w.h->find(kStart)->get<eng::Button>()->interactable);
}

// A finished day left open: "day over", and still the next day's fetch at midnight.
TEST(DailyChallengeClock, FinishedDayLeftOpenReachesTheNextDay) {
  DailyWorld w("2025-04-13T23:59:55");
  ASSERT_TRUE(w.server.ok());
  ASSERT_TRUE(w.toMenu());
  Prefs::set(keys::LevelRozaneName, 6);
  DailyEventTimer::instance->StartCheckTime();
  ASSERT_TRUE(e2e::Await(*w.h, [] { return StatusLine() == DailyEventTimer::kDayOver; })) << StatusLine();
  ASSERT_EQ(w.server.control("clock", "pin=2025-04-14T00:00:01").status, 200);
  ASSERT_TRUE(e2e::Await(*w.h, [] { return Prefs::get(keys::LevelRozaneName) == 1; }, 20)) << StatusLine();
  EXPECT_EQ(Prefs::get(keys::DateInternet), "1404-01-25");
  ASSERT_TRUE(w.openPanel());
  ASSERT_TRUE(w.startable() || Begins(StatusLine(), DailyEventTimer::kToStart)) << StatusLine();
  EXPECT_TRUE(Begins(StatusLine(), DailyEventTimer::kToStart)) << StatusLine();
}

// The server down while the network is up, then back on the same address: the game asks
// again by itself, and at once when the player presses the daily button.
TEST(DailyChallengeClock, ServerThatComesBackIsAskedAgain) {
  auto first = std::make_unique<testsupport::ServerProcess>();
  ASSERT_TRUE(first->ok());
  const int port = first->port();
  const std::string xdg = first->xdgDataHome();
  first->control("clock", "pin=2025-04-13T12:00:00");
  e2e::HarnessOptions o;
  o.caBundle = first->caFile();
  o.webHost = "127.0.0.1:" + std::to_string(port);
  e2e::Harness h(o);
  ASSERT_TRUE(h.start());
  Prefs::set(keys::LastLevelName, 25);
  ScrollMenu::instance->Start1();
  TimeManager* time = TimeManager::instance;
  ASSERT_TRUE(e2e::Await(h, [&] { return time->TimeResaveFromNet; }));
  ASSERT_TRUE(h.press("Canvas/MainPage/BtnStartGame"));
  h.run(1);
  DailyEventTimer* timer = DailyEventTimer::instance;
  // Back on the same port with the same data folder (so the same CA), its clock pinned again.
  auto restart = [&] {
    testsupport::ServerProcess::Options again;
    again.xdgDataHome = xdg;
    again.extraArgs = {"--port", std::to_string(port)};
    auto s = std::make_unique<testsupport::ServerProcess>(again);
    if (s->ok()) s->control("clock", "pin=2025-04-13T12:00:00");
    return s;
  };

  // 1. Down: the fetch fails; the next try is 5 s away.
  first->stop();
  timer->StartCheckTime();
  ASSERT_TRUE(e2e::Await(h, [&] { return !time->TimeResaveFromNet && !timer->Checking(); }));
  EXPECT_NEAR(timer->RetryIn(), DailyEventTimer::kFirstRetry, 0.5);
  const double downAt = h.time();
  auto second = restart();
  ASSERT_TRUE(second->ok());
  // The press finds no time (the message says to try again in a moment) and asks at once.
  ASSERT_TRUE(h.press(kEntry));
  ASSERT_TRUE(e2e::Await(h, [&] { return time->TimeResaveFromNet; }));
  EXPECT_LT(h.time() - downAt, DailyEventTimer::kFirstRetry - 0.5);  // before the retry was due
  h.run(1.5f);
  EXPECT_EQ(MessageBox::Instance->Message(), GetGameLevel::kServerError);
  ASSERT_TRUE(h.press("Canvas/MessageBoxPanel/BackMessageBox/CenterBtn"));
  h.run(1);

  // 2. Down again, and back without a press: the retry finds it.
  second->stop();
  timer->StartCheckTime();
  ASSERT_TRUE(e2e::Await(h, [&] { return !time->TimeResaveFromNet && !timer->Checking(); }));
  auto third = restart();
  ASSERT_TRUE(third->ok());
  const double failedAt = h.time();
  ASSERT_TRUE(e2e::Await(h, [&] { return time->TimeResaveFromNet; }, 20));
  EXPECT_GE(h.time() - failedAt, DailyEventTimer::kFirstRetry - 0.5);
  h.run(0.5f);
  EXPECT_TRUE(Begins(StatusLine(), DailyEventTimer::kToEnd)) << StatusLine();
}

// Left open over Nowruz: the new year's first day plays the new year's file, not the old one's.
TEST(DailyChallengeClock, NewYearPlaysTheNewYearsFile) {
  DailyWorld w("2025-03-20T12:00:00");  // 1403-12-30, the leap year's last day
  ASSERT_TRUE(w.server.ok());
  const std::string path = "/GamesApk/quorvane/GameRozaneh%20New.php";
  const std::vector<std::string> old = fields::Split(w.server.get(path).body, '-');
  ASSERT_GE(old.size(), 366u);
  ASSERT_TRUE(w.toMenu());
  ASSERT_TRUE(w.openPanel());
  EXPECT_EQ(Prefs::get(keys::RozaneLevels), old[365]);
  ASSERT_TRUE(w.h->press(kClose));
  w.h->run(1);

  ASSERT_EQ(w.server.control("clock", "pin=2025-03-21T12:00:00").status, 200);  // 1404-01-01
  const std::vector<std::string> fresh = fields::Split(w.server.get(path).body, '-');
  ASSERT_FALSE(fresh.empty());
  ASSERT_NE(fresh[0], old[0]) << "the two years' files begin alike; the test shows nothing";
  DailyEventTimer::instance->StartCheckTime();
  ASSERT_TRUE(e2e::Await(*w.h, [] { return Prefs::get(keys::DateInternet) == "1404-01-01"; }));
  ASSERT_TRUE(w.openPanel());
  EXPECT_EQ(Prefs::get(keys::RozaneLevels), fresh[0]);
}

// A month past the last medal: the win panel's bar runs to the month's 90 possible stars, so
// the new star still reaches the total (80 before, 81 after), and the calendar's bar too.
TEST(DailyChallenge, StarBarRunsToTheMonthsPossibleStars) {
  DailyWorld w("2025-10-02T12:00:00");  // 1404-07-10: Mehr has 30 days
  ASSERT_TRUE(w.server.ok());
  std::vector<std::string> stars(31, "3");
  stars[9] = "0";   // today, none yet
  stars[27] = "2";
  for (int d = 29; d <= 31; ++d) stars[std::size_t(d - 1)] = "0";  // 26 days of 3 and one of 2: 80
  ASSERT_TRUE(w.toMenu());
  Prefs::set(keys::starCount, fields::Join(stars, ','));
  Prefs::set(keys::MountName, std::string("مهر 1404"));
  ASSERT_TRUE(w.openPanel());
  const std::string calendar = std::string(kPanel) + "/AllObjecteGameRozane/Stars/";
  EXPECT_EQ(w.h->text(calendar + "txtStar"), "80");
  EXPECT_FLOAT_EQ(w.h->find(calendar + "SliderStar")->get<eng::Slider>()->maxValue, 90);
  ASSERT_TRUE(w.startable());
  ASSERT_TRUE(w.h->press(kStart));
  w.h->run(1);
  std::vector<std::string> words = Gm().Answer;
  std::stable_sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
    return GetAllWord::Decode(a).size() > GetAllWord::Decode(b).size();
  });
  for (const std::string& word : words) {
    if (Gm().WinGMR) break;
    ASSERT_TRUE(w.h->dragWord(word));
    w.h->run(0.3f);
  }
  ASSERT_TRUE(Gm().WinGMR);
  ASSERT_TRUE(w.h->runUntil([&] { return w.h->showing(kResume) && w.h->find(kResume)->localScale().x > 0.99f; }, 15));
  const std::string panel = "Canvas/GameScene/WinMenu/WinPanel/StarPanelShow/";
  eng::Slider* bar = w.h->find(panel + "SliderParent/Slider")->get<eng::Slider>();
  EXPECT_FLOAT_EQ(bar->maxValue, 90);
  EXPECT_FLOAT_EQ(bar->value(), 81);
  EXPECT_EQ(w.h->text(panel + "txtAllStar"), "81");
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(w.h->showing(panel + "Medal" + std::to_string(i))) << i;
  // The last medal stands at 78 of the bar's 90, not at its end.
  eng::GameObject* last = w.h->find(panel + "Medal4");
  EXPECT_NEAR(last->anchoredPosition().x, -70 + 260 - 520 * 78.f / 90, 0.5f);
  EXPECT_EQ(Prefs::get(keys::starCount).substr(18, 1), "1");
}
