// The prize wheel over the local server with pinned dates: once a server day it opens by
// itself with a free spin whose prize is stored before the wheel turns, then offers one more
// spin for a video of its advert zone (the SDK stand-in).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>

#include <unistd.h>

#include "app/Driver.h"
#include "engine/Input.h"
#include "engine/Widgets.h"
#include "menu/DailyEventTimer.h"
#include "menu/ScrollMenu.h"
#include "menu/SpinWheel.h"
#include "online/SaveInDb.h"
#include "online/TimeManager.h"
#include "platform/adsdk/AdSdk.h"
#include "shell/CoinManager.h"
#include "shell/DialogController.h"
#include "shell/Prefs.h"
#include "tests/e2e/Harness.h"
#include "tests/support/ServerProcess.h"

namespace {

using e2e::Await;

// An object's rectangle on the canvas (unturned objects).
struct CanvasBox {
  float x0, y0, x1, y1;
};
CanvasBox BoxOf(const eng::GameObject& o) {
  const eng::LocalRect r = o.rect();
  const eng::Affine2 m = eng::localToCanvas(o);
  const eng::Vec2 a = m.apply({r.x, r.y}), b = m.apply({r.x + r.width, r.y + r.height});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

TEST(PrizeWheel, AnglesAndSegments) {
  EXPECT_EQ(SpinWheel::AnglePerItem(8), 45);
  EXPECT_EQ(SpinWheel::AnglePerItem(7), 51);
  EXPECT_EQ(SpinWheel::AnglePerItem(0), 360);  // an empty scene list divides by nothing
  // 2 turns on segment 3 with 8 segments: 855 degrees, 135 under the pointer.
  EXPECT_FLOAT_EQ(360.f * 2 + 45 * 3, 855);
  EXPECT_FLOAT_EQ(SpinWheel::Normalised(855), 135);
  EXPECT_FLOAT_EQ(SpinWheel::Normalised(-90), 270);
  EXPECT_FLOAT_EQ(SpinWheel::Normalised(720), 0);
}

struct Device {
  // One folder per process: runs of the suite side by side never share a device.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("quorvane-wheel-device-" + std::to_string(::getpid()));
  Device() { std::filesystem::remove_all(dir); }
  ~Device() { std::filesystem::remove_all(dir); }
};

app::DriverOptions Options(const testsupport::ServerProcess& server, const Device& d, bool draw = false) {
  app::DriverOptions o;
  e2e::UseServer(o, server);
  o.fileStore = true;
  o.dataFolder = d.dir.string();
  o.prizeWheel = true;
  o.draw = draw;
  o.drawEveryFrame = false;
  return o;
}

// A local server whose clock stands at noon on its first day, and a device that has never
// played; QUORVANE_SHOTS names a folder for screenshots.
class PrizeWheelDay : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.ok());
    ASSERT_EQ(server.control("clock", "pin=2025-03-20T12:00:00").status, 200);
  }

  testsupport::ServerProcess server;
  Device device;
  const char* shots = std::getenv("QUORVANE_SHOTS");
};

TEST_F(PrizeWheelDay, OnceADayFreeSpinThenAnAdvertSpin) {
  {
    app::Driver h(Options(server, device, shots != nullptr));
    ASSERT_TRUE(h.start());
    // The first reply ever: no reset is needed and the wheel opens by itself on the menu.
    ASSERT_TRUE(Await(h, [&] { return h.showing("Canvas/Gardone"); })) << "the wheel never opened";
    EXPECT_FALSE(Prefs::get(keys::GardoneShow));
    h.run(0.45f);
    if (shots) h.screenshot(std::string(shots) + "/wheel_slide.png");
    h.run(0.55f);
    SpinWheel* wheel = SpinWheel::instance;
    ASSERT_TRUE(wheel);
    if (shots) h.screenshot(std::string(shots) + "/wheel.png");
    const int coins = CoinManager::instance->Coins();
    ASSERT_TRUE(h.press("Canvas/Gardone/Target/BtnShowGardone"));
    // Stored the moment the spin starts: the spin used and its prize paid.
    EXPECT_TRUE(Prefs::get(keys::GardoneShow));
    const int prize = wheel->prize[wheel->itemNumber];
    EXPECT_EQ(Prefs::get(keys::Coin), coins + prize);
    EXPECT_FALSE(wheel->BtnShowGardone->interactable);
    h.press("Canvas/Gardone/Target/BtnShowGardone");  // during the turn: nothing
    EXPECT_EQ(Prefs::get(keys::Coin), coins + prize);
    h.run(5.f * float(wheel->randomTime) + 0.5f);
    EXPECT_FALSE(wheel->spinning);
    EXPECT_FLOAT_EQ(wheel->Spin->localEulerAngles().z,
                    360.f * float(wheel->randomTime) + float(wheel->anglePerItem * wheel->itemNumber));
    // The wheel zone's video came in meanwhile: the offer follows.
    ASSERT_TRUE(h.runUntil([&] { return h.showing("Canvas/Gardone/TablighShow/Back"); }, 4));
    EXPECT_TRUE(Prefs::get(keys::ShowTablighPanelGardone));
    h.run(1);
    if (shots) h.screenshot(std::string(shots) + "/wheel_offer.png");
    ASSERT_TRUE(h.press("Canvas/Gardone/TablighShow/Back/BtnTabligh"));
    ASSERT_TRUE(h.runUntil([&] { return wheel->AdvertSpinWaiting(); }, 40)) << "no advert spin";
    if (h.showing("Canvas/AdPlaceholder/BtnClose")) h.press("Canvas/AdPlaceholder/BtnClose");
    h.run(1);
    EXPECT_FALSE(h.showing("Canvas/AdPlaceholder"));
    EXPECT_FALSE(h.showing("Canvas/Gardone/TablighShow"));
    EXPECT_TRUE(wheel->BtnShowGardone->interactable);
    const int before = Prefs::get(keys::Coin);
    ASSERT_TRUE(h.press("Canvas/Gardone/Target/BtnShowGardone"));
    EXPECT_EQ(Prefs::get(keys::Coin), before + wheel->prize[wheel->itemNumber]);
    // The second spin's follow-up closes the panel.
    ASSERT_TRUE(h.runUntil([&] { return !h.showing("Canvas/Gardone"); }, 20));
    EXPECT_FALSE(DialogController::instance->IsOpen(wheel->Gardone));
  }
  {
    // The same day again: no opening.
    app::Driver h(Options(server, device));
    ASSERT_TRUE(h.start());
    ASSERT_TRUE(Await(h, [&] { return TimeManager::instance && TimeManager::instance->TimeResaveFromNet; }));
    h.run(1);
    EXPECT_FALSE(h.showing("Canvas/Gardone"));
  }
  ASSERT_EQ(server.control("clock", "pin=2025-03-21T09:00:00").status, 200);
  {
    // The next day: the free spin is back. Closing mid-spin keeps the prize and leaves no
    // spin to take next time.
    app::Driver h(Options(server, device));
    ASSERT_TRUE(h.start());
    ASSERT_TRUE(Await(h, [&] { return h.showing("Canvas/Gardone"); })) << "no wheel on the new day";
    EXPECT_EQ(Prefs::get(keys::DateInternetGardone), "1404-01-01");
    h.run(1);
    const int coins = Prefs::get(keys::Coin);
    ASSERT_TRUE(h.press("Canvas/Gardone/Target/BtnShowGardone"));
    h.run(1);
    ASSERT_TRUE(h.press("Canvas/Gardone/Target/BtnClose"));
    EXPECT_EQ(Prefs::get(keys::Coin), coins + SpinWheel::instance->prize[SpinWheel::instance->itemNumber]);
    EXPECT_EQ(CoinManager::instance->ShownCoins(), Prefs::get(keys::Coin));
    SpinWheel::instance->ShowGardone();
    h.run(0.5f);
    EXPECT_FALSE(SpinWheel::instance->BtnShowGardone->interactable);
    const int paid = Prefs::get(keys::Coin);
    SpinWheel::instance->StartCharkhesh();  // the day's spin is gone, whatever calls it
    EXPECT_FALSE(SpinWheel::instance->spinning);
    EXPECT_EQ(Prefs::get(keys::Coin), paid);
  }
}

// A spin owed is offered by the chapter map's wheel button: the day's free spin after the
// wheel was closed unspun, and an advert spin earned by a watched video, which is stored with
// its reward and so survives closing the wheel and a restart.
TEST_F(PrizeWheelDay, OwedSpinsOfferedOnTheMapAfterACloseAndARestart) {
  constexpr const char* kMapButton = "Canvas/Menu/BtnGardone";
  constexpr const char* kSpin = "Canvas/Gardone/Target/BtnShowGardone";
  {
    app::Driver h(Options(server, device, shots != nullptr));
    ASSERT_TRUE(h.start());
    ASSERT_TRUE(Await(h, [&] { return h.showing("Canvas/Gardone"); })) << "the wheel never opened";
    h.run(1);
    ASSERT_TRUE(h.press("Canvas/Gardone/Target/BtnClose"));  // not spun
    h.run(0.5f);
    ASSERT_TRUE(h.press("Canvas/MainPage/BtnStartGame"));
    h.run(1);
    ASSERT_TRUE(h.showing(kMapButton)) << "the free spin is owed";
    if (shots) h.screenshot(std::string(shots) + "/map_wheel_button.png");
    ASSERT_TRUE(h.press(kMapButton));
    h.run(1.2f);
    SpinWheel* wheel = SpinWheel::instance;
    ASSERT_TRUE(wheel && h.showing("Canvas/Gardone"));
    EXPECT_TRUE(DialogController::instance->IsOpen(wheel->Gardone));
    EXPECT_FALSE(h.press(kMapButton)) << "under the wheel's backdrop";
    ASSERT_TRUE(h.press(kSpin));
    EXPECT_TRUE(Prefs::get(keys::GardoneShow));
    ASSERT_TRUE(h.runUntil([&] { return h.showing("Canvas/Gardone/TablighShow/Back"); }, 20)) << "no offer";
    h.run(1);
    ASSERT_TRUE(h.press("Canvas/Gardone/TablighShow/Back/BtnTabligh"));
    ASSERT_TRUE(h.runUntil([&] { return adsdk::AdSdk::instance->rewardDue(); }, 20));
    h.run(0.1f);
    // Stored with the reward, the advert still up.
    EXPECT_EQ(Prefs::get(keys::GardoneTablighCharkhesh), 1);
    ASSERT_TRUE(h.press("Canvas/AdPlaceholder/BtnClose"));
    h.run(1);
    EXPECT_TRUE(wheel->BtnShowGardone->interactable);
    ASSERT_TRUE(h.press("Canvas/Gardone/Target/BtnClose"));  // the advert spin left for later
    h.run(1);
    EXPECT_FALSE(h.showing("Canvas/Gardone"));
    EXPECT_TRUE(h.showing(kMapButton)) << "the advert spin is owed";
  }
  {
    // Restarted on the same day: no opening by itself, the map offers the spin.
    app::Driver h(Options(server, device));
    ASSERT_TRUE(h.start());
    ASSERT_TRUE(Await(h, [&] { return TimeManager::instance && TimeManager::instance->TimeResaveFromNet; }));
    h.run(1);
    EXPECT_FALSE(h.showing("Canvas/Gardone"));
    ASSERT_TRUE(h.press("Canvas/MainPage/BtnStartGame"));
    h.run(1);
    ASSERT_TRUE(h.press(kMapButton));
    h.run(1.2f);
    SpinWheel* wheel = SpinWheel::instance;
    ASSERT_TRUE(wheel && wheel->BtnShowGardone->interactable);
    const int coins = Prefs::get(keys::Coin);
    ASSERT_TRUE(h.press(kSpin));
    EXPECT_EQ(Prefs::get(keys::Coin), coins + wheel->prize[wheel->itemNumber]);
    EXPECT_EQ(Prefs::get(keys::GardoneTablighCharkhesh), 0) << "used with the prize it paid";
    ASSERT_TRUE(h.runUntil([&] { return !h.showing("Canvas/Gardone"); }, 20));
    EXPECT_FALSE(DialogController::instance->IsOpen(wheel->Gardone));
    EXPECT_FALSE(h.showing(kMapButton)) << "no spin owed";
  }
}

// Opened from the map before the day's own opening came (a restart on a day whose free spin
// is not taken, no server reply yet), the wheel is the run's one opening: its video is asked
// for, so the advert spin's offer follows the free spin, and the wheel does not open again by
// itself.
TEST(PrizeWheel, MapOpeningBeforeTheDaysOwnAsksForTheVideo) {
  app::DriverOptions o;
  o.prizeWheel = true;
  app::Driver h(o);
  ASSERT_TRUE(h.start());
  Prefs::set(keys::DateInternetGardone, std::string("1404-01-01"));
  Prefs::set(keys::GardoneShow, false);
  ASSERT_TRUE(h.press("Canvas/MainPage/BtnStartGame"));
  h.run(1);
  ASSERT_TRUE(h.press("Canvas/Menu/BtnGardone"));
  h.run(1.2f);
  ASSERT_TRUE(h.press("Canvas/Gardone/Target/BtnShowGardone"));
  ASSERT_TRUE(h.runUntil([&] { return h.showing("Canvas/Gardone/TablighShow/Back"); }, 20)) << "no offer";
  EXPECT_TRUE(DailyEventTimer::instance->StartedPanelGardone);
}

// A new device that has never heard a server day owes no free spin: the first day's reset
// would give it a second one. The map shows no wheel button and the wheel's spin pays nothing.
TEST(PrizeWheel, NoFreeSpinBeforeTheFirstServerDay) {
  app::DriverOptions o;
  o.prizeWheel = true;
  app::Driver h(o);
  ASSERT_TRUE(h.start());
  ASSERT_TRUE(h.press("Canvas/MainPage/BtnStartGame"));
  h.run(1);
  EXPECT_FALSE(h.showing("Canvas/Menu/BtnGardone"));
  eng::GameObject* content = h.find("Canvas/Gardone/Target");
  ASSERT_TRUE(content && content->get<SpinWheel>());
  SpinWheel* wheel = content->get<SpinWheel>();
  const int coins = CoinManager::instance->Coins();
  wheel->ShowGardone();
  h.run(1.2f);
  EXPECT_FALSE(wheel->SpinAvailable());
  wheel->StartCharkhesh();
  h.run(1);
  EXPECT_FALSE(wheel->spinning);
  EXPECT_EQ(CoinManager::instance->Coins(), coins);
  EXPECT_FALSE(Prefs::get(keys::GardoneShow));
}

// Spin after spin from the map's button: each draws 1 to 3 turns, lasts 5 s a turn, turns
// forward only from where the last one stopped (the start angle taken modulo 360) and ends on
// its segment exactly; 2.2 s after it ends the follow-up closes the panel.
TEST(PrizeWheel, EverySpinTurnsForwardAndClosesAfterItsFollowUp) {
  app::Driver h;  // no server: no day's reset; the spins are the stored advert spins
  ASSERT_TRUE(h.start());
  constexpr int kSpins = 18;
  Prefs::set(keys::GardoneShow, true);
  Prefs::set(keys::ShowTablighPanelGardone, true);  // today's offer came already
  Prefs::set(keys::GardoneTablighCharkhesh, kSpins);
  ASSERT_TRUE(h.press("Canvas/MainPage/BtnStartGame"));
  h.run(1);
  std::set<int> turns;
  for (int i = 0; i < kSpins; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(h.press("Canvas/Menu/BtnGardone"));
    h.run(1.2f);
    SpinWheel* wheel = SpinWheel::instance;
    ASSERT_TRUE(wheel);
    float angle = SpinWheel::Normalised(wheel->Spin->localEulerAngles().z);
    ASSERT_TRUE(h.press("Canvas/Gardone/Target/BtnShowGardone"));
    ASSERT_TRUE(wheel->spinning);
    const double start = h.time();
    const int rt = wheel->randomTime;
    ASSERT_GE(rt, 1);
    ASSERT_LE(rt, 3);
    turns.insert(rt);
    EXPECT_EQ(Prefs::get(keys::GardoneTablighCharkhesh), kSpins - i - 1);
    bool forward = true;
    while (wheel->spinning && h.time() - start < 20) {
      h.step();
      const float z = wheel->Spin->localEulerAngles().z;
      forward = forward && z >= angle - 1e-3f;
      angle = z;
    }
    EXPECT_TRUE(forward) << "the wheel turned backwards";
    EXPECT_NEAR(h.time() - start, 5.0 * rt, 0.05);
    EXPECT_FLOAT_EQ(wheel->Spin->localEulerAngles().z, 360.f * float(rt) + float(45 * wheel->itemNumber));
    h.run(2.1f);
    EXPECT_TRUE(h.showing("Canvas/Gardone")) << "closed before the follow-up";
    h.run(0.2f);
    EXPECT_FALSE(h.showing("Canvas/Gardone")) << "no follow-up 2.2 s after the spin";
  }
  EXPECT_EQ(turns, (std::set<int>{1, 2, 3}));
  EXPECT_FALSE(h.showing("Canvas/Menu/BtnGardone"));
}

// Over the title page and over the chapter map the wheel's backdrop covers the menu, its
// options and home buttons included: a press there reaches none of them.
TEST(PrizeWheel, BackdropCoversTheMenusButtons) {
  app::Driver h;
  ASSERT_TRUE(h.start());
  for (bool onMap : {false, true}) {
    SCOPED_TRACE(onMap ? "chapter map" : "title page");
    if (onMap) {
      ASSERT_TRUE(h.press("Canvas/MainPage/BtnStartGame"));
    }
    h.run(1);
    h.find("Canvas/Gardone/Target")->get<SpinWheel>()->ShowGardone();
    h.run(1.5f);
    const char* title[] = {"Canvas/MainPage/BtnOptions", "Canvas/MainPage/BtnStartGame"};
    const char* map[] = {"Canvas/Menu/MenuTopBar/BtnOptions", "Canvas/Menu/MenuTopBar/BtnBackToMain"};
    for (const char* path : onMap ? map : title) {
      ASSERT_TRUE(h.showing(path)) << path;
      EXPECT_FALSE(h.press(path)) << path;
    }
    // The title page's two big buttons stand wholly under the wheel's board, not around it.
    if (!onMap) {
      ASSERT_TRUE(h.showing("Canvas/Gardone/Target/Board"));
      const CanvasBox board = BoxOf(*h.find("Canvas/Gardone/Target/Board"));
      for (const char* path : {"Canvas/MainPage/BtnStartGame", "Canvas/MainPage/BtnExitGame"}) {
        const CanvasBox b = BoxOf(*h.find(path));
        EXPECT_TRUE(b.x0 >= board.x0 && b.x1 <= board.x1 && b.y0 >= board.y0 && b.y1 <= board.y1) << path;
      }
    }
    h.run(1);
    EXPECT_FALSE(h.showing("Canvas/OptionPanelM"));
    EXPECT_EQ(h.showing("Canvas/MainPage"), !onMap);
    ASSERT_TRUE(h.press("Canvas/Gardone/Target/BtnClose"));
  }
}

// The day's opening waits while a level is on screen and comes on the first frame the menu
// shows again.
TEST_F(PrizeWheelDay, OpeningWaitsWhileALevelIsOnScreen) {
  app::DriverOptions o = Options(server, device, shots != nullptr);
  o.inviteEntry = true;  // the invite entry holds the opening back until the level is on screen
  o.menuGuides = true;
  app::Driver h(o);
  ASSERT_TRUE(h.start());
  h.startLevel(1);
  h.run(1);
  ASSERT_TRUE(ScrollMenu::InGame());
  Prefs::set(keys::InsertInviteCode, std::string("Insert"));
  if (SaveInDb::instance && SaveInDb::instance->InsertInviteCode) SaveInDb::instance->InsertInviteCode->setActive(false);
  ASSERT_TRUE(Await(h, [&] { return TimeManager::instance && TimeManager::instance->TimeResaveFromNet; }));
  h.run(2);
  EXPECT_FALSE(h.showing("Canvas/Gardone"));
  EXPECT_FALSE(DialogController::instance->IsOpen(h.find("Canvas/Gardone")));

  ASSERT_TRUE(h.press("Canvas/GameScene/TopBar/BtnBack"));
  h.run(0.8f);
  ASSERT_TRUE(h.press("Canvas/GameScene/ExitLevel/Back/BtnYes"));
  ASSERT_TRUE(h.runUntil([&] { return !ScrollMenu::InGame(); }, 3));
  h.step();
  EXPECT_TRUE(h.showing("Canvas/Gardone"));
  // Its own opening arms the wheel's guide, shown once the wheel has slid in; the copy of the
  // spin button spins and ends it.
  h.run(0.5f);
  EXPECT_FALSE(h.showing("Canvas/RHelpPanel"));
  h.run(1);
  ASSERT_TRUE(h.showing("Canvas/RHelpPanel/GBtn"));
  if (shots) h.screenshot(std::string(shots) + "/wheel_guide.png");
  // The wheel's coin bar shows, and the guide's overlay dims it with the rest.
  eng::GameObject* bar = h.find("Canvas/TopBar");
  ASSERT_TRUE(bar->showing());
  EXPECT_NE(bar->layer(), eng::GameObject::Layer::Tree) << "under the wheel's backdrop";
  EXPECT_LT(bar->layerOrder(), h.find("Canvas/RHelpPanel")->layerOrder()) << "the bar draws over the guide";
  // The hand glides down onto the copy's upper half, clear of the wheel's rim.
  const CanvasBox copy = BoxOf(*h.find("Canvas/RHelpPanel/GBtn"));
  const CanvasBox rim = BoxOf(*h.find("Canvas/Gardone/Target/Spin"));
  eng::GameObject* hand = h.find("Canvas/RHelpPanel/HandDown");
  ASSERT_TRUE(hand->showing());
  for (const char* end : {"StartPos", "EndPos"}) {
    SCOPED_TRACE(end);
    const eng::Vec2 at = eng::InputSystem::canvasPointOf(*h.find(std::string("Canvas/RHelpPanel/GBtn/") + end));
    const float tip = at.y - hand->height() / 2, top = at.y + hand->height() / 2;
    EXPECT_LT(top, rim.y0) << "over the wheel";
    EXPECT_GT(tip, (copy.y0 + copy.y1) / 2) << "over the caption";
    EXPECT_GE(at.x, copy.x0);
    EXPECT_LE(at.x, copy.x1);
  }
  EXPECT_LT(eng::InputSystem::canvasPointOf(*h.find("Canvas/RHelpPanel/GBtn/EndPos")).y - hand->height() / 2, copy.y1)
      << "the tip ends on the button";
  ASSERT_TRUE(h.press("Canvas/RHelpPanel/GBtn"));
  EXPECT_TRUE(Prefs::get(keys::ShowedRG));
  EXPECT_FALSE(h.showing("Canvas/RHelpPanel"));
  EXPECT_TRUE(SpinWheel::instance->spinning);
  EXPECT_TRUE(Prefs::get(keys::GardoneShow));
}

}  // namespace
