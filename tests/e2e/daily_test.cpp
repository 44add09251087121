// The daily challenge played against the running local server with its clock pinned: the
// menu's entry, the panel, five sub-levels played by dragging, the day's three stars; then
// the next day, and the medal at six stars. Also the daily panel's buttons under a double press.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/BuildSettings.h"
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

GameManager& Gm() { return *GameManager::instance; }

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
    o.caBundle = server.caFile();
    o.webHost = "127.0.0.1:" + std::to_string(server.port());
    h = std::make_unique<e2e::Harness>(o);
  }

  // Through the title page to the chapter map, with the first 24 levels solved.
  bool toMenu() {
    if (!h || !h->start()) return false;
    Prefs::set(keys::LastLevelName, 25);
    ScrollMenu::instance->Start1();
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
      if (!ScrollMenu::InGame() || Gm().LevelRozaneName != k) return Fail("sub-level " + std::to_string(k) + " is not on screen");
      if (!playSubLevel()) return Fail("sub-level " + std::to_string(k) + " was not won");
      h->run(0.5f);
    }
    return h->runUntil([&] { return !ScrollMenu::InGame() && h->showing(kPanel); }, 10);
  }

  std::string todaysStars() {
    const int day = Prefs::get(keys::Day);
    std::string rec = Prefs::get(keys::starCount);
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
  const eng::Vec2 at = eng::InputSystem::canvasPointOf(*close);
  w.h->tap(at);
  w.h->tap(at);
  w.h->run(1);
  EXPECT_FALSE(w.h->showing(kPanel));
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
    TimeManager::instance->TimeResaveFromNet = c.serverTime;
    plat::Platform::get().reachability.force(c.online);
    ASSERT_TRUE(h.press(kEntry));
    h.run(1.5f);
    plat::Platform::get().reachability.unforce();
    EXPECT_FALSE(h.showing(kPanel));
    EXPECT_EQ(MessageBox::Instance->Header(), c.header);
    EXPECT_EQ(MessageBox::Instance->Message(), c.message);
    EXPECT_TRUE(MessageBox::Instance->rectTransformBackMessageBox->showing());
    EXPECT_FALSE(DialogController::instance->Loading->activeSelf());
    EXPECT_FALSE(Prefs::get(keys::SceneMainNowQ));
  }
}
