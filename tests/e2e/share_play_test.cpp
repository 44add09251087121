// Sharing and the promotional banners in the whole game: the ask-a-friend screenshot, the
// banner cache across a change of the server's set, the banner at a win, the registration
// stored on the running server and counted for the staff.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include <SDL_image.h>

#include "platform/BuildSettings.h"
#include "app/Driver.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "menu/DailyEventTimer.h"
#include "online/SaveInDb.h"
#include "online/ShareImage.h"
#include "online/Soravind.h"
#include "online/TimeManager.h"
#include "platform/Platform.h"
#include "shell/MessageBox.h"
#include "shell/Prefs.h"
#include "tests/e2e/Harness.h"
#include "tests/support/ServerProcess.h"

namespace {

using e2e::Await;

const char kAsk[] = "Canvas/GameScene/BtnAzDostetBepors";
const char kBanner[] = "Canvas/GameScene/WinMenu/MyBanner";
const char kForm[] = "Canvas/SoravindPanel/BackSoravind";
const char kThanks[] = "Canvas/SoravindPmPanel/BackSoravindPm";
const char kBoxButton[] = "Canvas/MessageBoxPanel/BackMessageBox/CenterBtn";

bool Exists(const std::string& name) { return plat::Platform::get().files.exists(name); }

void WinLevelOne(app::Driver& h) {
  h.startLevel(1);
  h.run(1.5f);
  for (const char* w : {"اب", "بس", "اسب"}) ASSERT_TRUE(h.dragWord(w)) << w;
}

}  // namespace

TEST(SharePlay, TheScreenshotIsTakenAtTheFrameEndAndSharedOnceASecond) {
  struct Case {
    const char* what;
    bool draw, drawEveryFrame;
    int shared;
  } cases[] = {
      {"a frame drawn every step", true, true, 1},
      {"frames drawn only when asked", true, false, 1},
      {"nothing that draws", false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app::DriverOptions o;
    o.draw = c.draw;
    o.drawEveryFrame = c.drawEveryFrame;
    app::Driver h(o);
    ASSERT_TRUE(h.start());
    h.startLevel(1);
    h.run(1.5f);
    ASSERT_TRUE(ShareImage::instance);
    ShareImage::instance->SetInviteCode("Quor1234567");
    auto& sheet = plat::Platform::get().share;
    ASSERT_TRUE(h.press(kAsk));
    ASSERT_TRUE(h.press(kAsk));  // within the second
    h.run(0.3f);
    ASSERT_EQ(int(sheet.shared().size()), c.shared);
    if (c.shared) {
      const auto& s = sheet.shared().front();
      EXPECT_EQ(s.file, plat::Platform::get().files.pathOf("QuorvaneScreenShot.png"));
      EXPECT_EQ(s.subject, "Subject goes here");
      EXPECT_EQ(s.text, ShareImage::instance->ScreenshotText());
      EXPECT_NE(s.text.find("راستی با کد دعوت  Quor1234567 بیا"), std::string::npos);
      ASSERT_FALSE(s.copiedFile.empty());
      SDL_Surface* shot = IMG_Load(s.copiedFile.c_str());
      ASSERT_TRUE(shot);
      EXPECT_EQ(shot->w, o.width);
      EXPECT_EQ(shot->h, o.height);
      SDL_FreeSurface(shot);
    }
    // The guard lasts its second and no longer, whether or not the capture could be made.
    h.run(1.0f);
    ASSERT_TRUE(h.press(kAsk));
    h.run(0.3f);
    EXPECT_EQ(int(sheet.shared().size()), 2 * c.shared);
  }
}

TEST(SharePlay, BannersAcrossASetChangeThenTheFormOnTheServer) {
  testsupport::ServerProcess server;
  ASSERT_TRUE(server.ok());
  ASSERT_EQ(server.control("settings", "bannerCountForDownload=2&dateUploadBaners=set-1").status, 200);
  app::DriverOptions o;
  e2e::UseServer(o, server);
  app::Driver h(o);
  ASSERT_TRUE(h.start());
  ShareImage* share = ShareImage::instance;
  TimeManager* time = TimeManager::instance;
  ASSERT_TRUE(share && time);

  // The server's reply fetches banner 1; the next call (the title page's start button) banner 2.
  ASSERT_TRUE(Await(h, [] { return Exists("Banner1.png"); }));
  EXPECT_FALSE(Prefs::has(keys::MyBannerDateDownload));
  share->DownloadBanner();
  ASSERT_TRUE(Await(h, [] { return Prefs::has(keys::MyBannerDateDownload); }));
  EXPECT_EQ(Prefs::get(keys::MyBannerDateDownload), "set-1");
  EXPECT_EQ(Prefs::get(keys::MyBannerCountDownload), 2);

  // A new set of three: the cache is dropped and the new set's first banner comes at once.
  ASSERT_EQ(server.control("settings", "bannerCountForDownload=3&dateUploadBaners=set-2").status, 200);
  DailyEventTimer::instance->startRoutine(time->getTime());
  ASSERT_TRUE(Await(h, [&] { return time->_currentDateUploadBaners == "set-2"; }));
  EXPECT_FALSE(Prefs::has(keys::MyBannerDateDownload));
  EXPECT_FALSE(Prefs::has(keys::MyBannerNumberShow));
  EXPECT_FALSE(Exists("Banner2.png"));
  ASSERT_TRUE(Await(h, [] { return Exists("Banner1.png"); }));
  for (int i = 2; i <= 3; ++i) {
    share->DownloadBanner();
    ASSERT_TRUE(Await(h, [i] { return Exists(ShareImage::BannerFile(i)); })) << i;
  }
  ASSERT_TRUE(Await(h, [] { return Prefs::get(keys::MyBannerDateDownload) == "set-2"; }));
  EXPECT_EQ(Prefs::get(keys::MyBannerCountDownload), 3);

  // A win shows the next banner; a tap on it opens the form.
  WinLevelOne(h);
  ASSERT_TRUE(Await(h, [&] { return h.showing(kBanner); }));
  EXPECT_EQ(Prefs::get(keys::MyBannerNumberShow), 2);
  h.run(1.5f);
  ASSERT_TRUE(h.press(kBanner));
  h.run(0.8f);
  ASSERT_TRUE(h.showing(kForm));
  EXPECT_FALSE(h.showing(kBanner));
  ASSERT_TRUE(h.press(std::string(kForm) + "/InputName"));
  h.scene().input().typeText("سارا احمدی");
  h.step();  // typed text reaches the focused field in the next frame
  ASSERT_TRUE(h.press(std::string(kForm) + "/InputTel"));
  h.scene().input().typeText("09351112233");
  h.step();
  ASSERT_TRUE(h.press(std::string(kForm) + "/BtnSabt"));
  ASSERT_TRUE(Await(h, [&] { return h.showing(kThanks); })) << h.text(std::string(kForm) + "/InputName") << "|"
                                                             << h.text(std::string(kForm) + "/InputTel") << "|"
                                                             << MessageBox::Instance->Message();
  EXPECT_TRUE(Prefs::get(keys::SoravindSaveNameAndTel));
  EXPECT_FALSE(h.showing(kForm));
  h.run(0.8f);
  ASSERT_TRUE(h.press(std::string(kThanks) + "/BtnEitaa"));
  ASSERT_FALSE(plat::Platform::get().intents.started().empty());
  EXPECT_EQ(plat::Platform::get().intents.started().back().intent.data, std::string(build::EitaaLink));
  ASSERT_TRUE(h.press(std::string(kThanks) + "/BtnClose"));
  h.run(0.8f);
  EXPECT_FALSE(h.showing(kThanks));

  // The staff's device is told of the one registration; the next time, of none.
  ASSERT_TRUE(SaveInDb::instance && SaveInDb::instance->startReview);
  SaveInDb::instance->startReview();
  ASSERT_TRUE(Await(h, [&] { return h.showing(kBoxButton); }));
  EXPECT_EQ(MessageBox::Instance->Message(), "تعداد 1 شماره جدید در بانک ثبت شده است");
  EXPECT_EQ(server.get("/GamesApk/quorvane/InviteFriends/soravindforme.php").body, "0");

  // Registered: the next win shows no banner.
  h.run(1.0f);
  ASSERT_TRUE(h.press(kBoxButton));
  ASSERT_TRUE(Await(h, [&] { return !h.showing(kBoxButton); }));
  ASSERT_TRUE(Await(h, [&] { return h.ready("Canvas/GameScene/WinMenu/WinPanel/BtnGoToMain"); }));
  ASSERT_TRUE(h.press("Canvas/GameScene/WinMenu/WinPanel/BtnGoToMain"));
  h.run(1.5f);
  WinLevelOne(h);
  ASSERT_TRUE(Await(h, [&] { return h.showing("Canvas/GameScene/WinMenu/WinPanel"); }));
  h.run(1.0f);
  EXPECT_FALSE(h.showing(kBanner));
}
