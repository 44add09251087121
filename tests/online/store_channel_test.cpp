/*
 * Checks the store links, the update button, the pulse of the rate button and the start of
 * analytics. The link test is a plain table over static functions; the others build a small scene
 * by hand, set it live and step it 0.01 s at a time. The update and analytics tests first install
 * a platform over a fake transport, because the code they run and their own checks share the one
 * behind Platform::get(). Values set before the first step and values set after it can have
 * different effects.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "app/Instances.h"
#include "engine/Scene.h"
#include "menu/ScrollMenu.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "online/AnalyticsStart.h"
#include "online/ForInApp.h"
#include "online/SabtNazarBtnAnim.h"
#include "online/SaveInDb.h"
#include "platform/FakeTransport.h"
#include "platform/Platform.h"
#include "shell/DialogController.h"
#include "shell/Prefs.h"

namespace {

using plat::Intent;

// Stores 0 to 4 each have their own links. The numbers just outside, 5 and -1, must give default
// intents and an empty share link, not the links of a neighbour.
TEST(StoreChannel, IntentsAndShareLinkPerStore) {
  const std::string id = "ir.fralkerwin.Quorvane";
  struct Case {
    int store;
    Intent rate, update;
    const char* share;
  };
  const Case cases[] = {
      {0, {Intent::ACTION_EDIT, "bazaar://details?id=" + id, "com.farsitel.bazaar"},
       {Intent::ACTION_VIEW, "bazaar://details?id=" + id, "com.farsitel.bazaar"}, "https://dl.quorvane.example/bazar"},
      {1, {Intent::ACTION_VIEW, "myket://comment?id=" + id, "ir.mservices.market"},
       {Intent::ACTION_VIEW, "myket://details?id=" + id, "ir.mservices.market"}, "https://dl.quorvane.example/myket"},
      {2, {Intent::ACTION_VIEW, "jhoobin://comment?q=" + id, ""},
       {Intent::ACTION_VIEW, "jhoobin://search?q=" + id, ""}, "https://dl.quorvane.example/charkhone"},
      {3, {Intent::ACTION_VIEW, "https://play.google.com/store/apps/details?id=" + id, "com.android.vending"},
       {Intent::ACTION_VIEW, "https://play.google.com/store/apps/details?id=" + id, "com.android.vending"},
       "https://dl.quorvane.example/google"},
      {4,
       {Intent::ACTION_VIEW, "https://galaxystore.samsung.com/appquery/AppRating.as?appId=" + id,
        "com.sec.android.app.samsungapps"},
       {Intent::ACTION_VIEW, "https://galaxystore.samsung.com/detail/" + id, "com.sec.android.app.samsungapps"},
       "https://dl.quorvane.example/galaxy"},
      {5, {}, {}, ""},
      {-1, {}, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.store);
    // Both intents are compared field by field, so a failure shows whether action, data or package
    // differs.
    for (auto [got, want] : {std::pair{ForInApp::RateIntent(c.store), c.rate},
                             std::pair{ForInApp::UpdateIntent(c.store), c.update}}) {
      EXPECT_EQ(got.action, want.action);
      EXPECT_EQ(got.data, want.data);
      EXPECT_EQ(got.package, want.package);
    }
    EXPECT_EQ(ForInApp::ShareLink(c.store), c.share);
  }
}

// The update button leaves the panels that asked for it on screen, but takes them off the
// window list, so word input is free again when the player comes back.
TEST(StoreChannel, UpdateUnlistsTheAskingPanels) {
  Prefs::useInMemory();
  app::forgetInstances();
  // The process id in the folder name keeps test runs going on at the same time out of each
  // other's files.
  auto dir = std::filesystem::temp_directory_path() / ("quorvane-store-channel-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  plat::Platform::install(std::make_unique<plat::Platform>(
      plat::Platform::Options{dir.string(), std::make_shared<plat::FakeTransport>()}));
  eng::Scene s;
  ForInApp* fia = nullptr;
  DialogController* dc = nullptr;
  eng::GameObject *refusal = nullptr, *frame = nullptr, *other = nullptr;
  s.build([&] {
    eng::GameObject* m = s.create("Managers");
    dc = m->addChild("DialogController")->add<DialogController>();
    fia = m->addChild("ForInApp")->add<ForInApp>();
    SaveInDb* db = m->addChild("SaveInDb")->add<SaveInDb>();
    ScrollMenu* menu = m->addChild("ScrollMenu")->add<ScrollMenu>();
    refusal = db->SuggestWordTekrariPanel = s.create("SuggestWordTekrariPanel");
    menu->NewVersionPanel = s.create("NewVersionPanel");
    // It is this child frame that goes on the window list below, not NewVersionPanel itself.
    frame = menu->NewVersionPanel->addChild("BackNewVersion");
    other = s.create("Other");
  });
  s.setLive();
  // This step has to come before MarketName is set. The share link is read here and stays that of
  // store 0, while the update intent is made at the press and so follows store 1.
  s.step(0.01f);
  fia->MarketName = 1;
  // This window did not ask for an update, so it must still be listed afterwards; clearing the
  // whole list would fail the test.
  dc->AddWindowToList(other);
  dc->AddWindowToList(refusal);
  dc->AddWindowToList(frame);
  std::size_t before = plat::Platform::get().intents.started().size();
  fia->BeRozResani();
  // Stops the test here if nothing was started, since back() on an empty list is undefined.
  ASSERT_EQ(plat::Platform::get().intents.started().size(), before + 1);
  EXPECT_EQ(plat::Platform::get().intents.started().back().intent.data, "myket://details?id=ir.fralkerwin.Quorvane");
  EXPECT_FALSE(dc->IsOpen(refusal));
  EXPECT_FALSE(dc->IsOpen(frame));
  EXPECT_TRUE(dc->IsOpen(other));
  EXPECT_TRUE(refusal->activeSelf() && frame->activeSelf());
  EXPECT_EQ(fia->shareLink, "https://dl.quorvane.example/bazar");  // read on its first frame
  app::forgetInstances();
}

// Twice up and down, then again from the first step; hidden, it stays where it is, and
// showing it again starts from scale 1 after the wait.
TEST(StoreChannel, RatePulseRestartsFromOneOnEachShowing) {
  eng::Scene s;
  eng::GameObject* button = nullptr;
  s.build([&] {
    button = s.create("BtnSabtNazar");
    auto* pulse = button->add<SabtNazarBtnAnim>();
    pulse->maxScale = {1.5f, 1.5f, 1};
    // With linear easing, the scale half way through a step is exactly the middle value, 1.25.
    pulse->ease = pulse->ease1 = eng::Ease::Linear;
  });
  s.setLive();
  // Steps the scene until the shared clock reaches the given time, then reads the scale. Times
  // must be passed in rising order, as a time already reached adds no step. The slack of 1e-4
  // keeps rounding in the summed clock from causing one frame too many.
  auto scaleAt = [&](float until, float& clock) {
    while (clock < until - 1e-4f) {
      s.step(0.01f);
      clock += 0.01f;
    }
    return button->localScale().x;
  };
  float t = 0;
  struct Sample {
    float at, scale;
  };
  // Delay 1 s, steps of 0.6 s: up by 1.6, down by 2.2, up by 2.8, down by 3.4, up again by 4.0.
  for (Sample p : {Sample{0.9f, 1}, {1.3f, 1.25f}, {1.6f, 1.5f}, {2.2f, 1}, {2.8f, 1.5f}, {3.4f, 1}, {3.7f, 1.25f},
                   {4.0f, 1.5f}}) {
    SCOPED_TRACE(p.at);
    // One frame changes the scale by 0.5 / 0.6 * 0.01, about 0.008, so the tolerance allows a slip
    // of about three frames.
    EXPECT_NEAR(scaleAt(p.at, t), p.scale, 0.03f);
  }
  // Hidden half way up: stopped there.
  scaleAt(4.3f, t);
  button->setActive(false);
  const float held = button->localScale().x;
  EXPECT_NEAR(held, 1.25f, 0.03f);
  // The tolerance is much tighter here because not even one frame of movement is allowed while
  // hidden.
  EXPECT_NEAR(scaleAt(5.0f, t), held, 1e-4f);
  button->setActive(true);
  // Checked before any step: the scale must be reset by the showing itself, not by the next frame.
  EXPECT_FLOAT_EQ(button->localScale().x, 1);
  // The button was shown at 5.0, so the wait ends at 6.0: still 1 at 5.9, half way at 6.3 and full
  // at 6.6.
  for (Sample p : {Sample{5.9f, 1}, {6.3f, 1.25f}, {6.6f, 1.5f}}) {
    SCOPED_TRACE(p.at);
    EXPECT_NEAR(scaleAt(p.at, t), p.scale, 0.03f);
  }
}

TEST(StoreChannel, AnalyticsKeepsItsAppOnlyWhenAvailable) {
  for (auto status : {plat::DependencyStatus::Available, plat::DependencyStatus::Unavailable}) {
    SCOPED_TRACE(plat::statusName(status));
    auto dir = std::filesystem::temp_directory_path() / ("quorvane-analytics-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    plat::Platform::install(std::make_unique<plat::Platform>(
        plat::Platform::Options{dir.string(), std::make_shared<plat::FakeTransport>()}));
    // Set before the scene goes live, so the check made by the component gets this answer.
    plat::Platform::get().analytics.setCheckResult(status);
    eng::Scene s;
    AnalyticsStart* start = nullptr;
    s.build([&] { start = s.create("AnalyticsStart")->add<AnalyticsStart>(); });
    s.setLive();
    // Counted beforehand so that an "Unavailable" line left by earlier code is not taken for a new
    // one.
    const std::size_t lines = eng::recentLogLines().size();
    s.step(0.01f);
    EXPECT_EQ(start->app, nullptr);  // the answer comes on a later frame
    plat::Platform::get().poll();
    s.step(0.01f);
    const bool available = status == plat::DependencyStatus::Available;
    EXPECT_EQ(start->app != nullptr, available);
    const auto& log = eng::recentLogLines();
    const bool logged = log.size() > lines && log.back().find("Unavailable") != std::string::npos;
    EXPECT_EQ(logged, !available);
    // Events are logged either way.
    plat::Platform::get().analytics.logEvent("ShowRewardedInterstitial");
    EXPECT_EQ(plat::Platform::get().analytics.events().back(), "ShowRewardedInterstitial");
  }
}

}  // namespace
