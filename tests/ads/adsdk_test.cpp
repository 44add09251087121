// The advert SDK stand-in: scripts, the main-thread queue, the placeholder video and the
// banner strip.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/Scenes.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "platform/Platform.h"
#include "platform/adsdk/AdSdk.h"

namespace {

using adsdk::Outcome;

// These tests drive the advert SDK in a small live scene at 0.01 s a frame, so latencies and
// countdowns pass in simulated time. Each test scripts what a network will answer, asks for an
// advert, runs frames and then compares what its callbacks heard. A video has to be loaded before
// it can be shown, and its callbacks arrive while later frames run. The scripts are cleared after
// the first frame, so whatever start-up put there cannot change a test. The recorded callbacks
// point back into the world and write to its list, so the world has to outlive its requests.
struct SdkWorld {
  eng::Scene s;
  adsdk::AdSdk* sdk = nullptr;
  std::vector<std::string> heard;
  SdkWorld() {
    s.build([&] {
      app::makeCanvas(s);
      sdk = s.create("Managers")->add<adsdk::AdSdk>();
    });
    s.setLive();
    s.step(0.01f);
    sdk->scripts.clear();
  }
  void run(float seconds) {
    // The added half rounds to the nearest frame: 0.45 s gives 45 steps even when the float
    // division lands just under 45.
    for (int i = 0; i < int(seconds / 0.01f + 0.5f); ++i) s.step(0.01f);
  }
  adsdk::VideoCallbacks record() {
    adsdk::VideoCallbacks cb;
    cb.loaded = [this] { heard.push_back("loaded"); };
    cb.failed = [this](const std::string& e) { heard.push_back("failed " + e); };
    cb.shown = [this] { heard.push_back("shown"); };
    cb.rewarded = [this] { heard.push_back("rewarded"); };
    cb.closed = [this] { heard.push_back("closed"); };
    return cb;
  }
};

TEST(AdSdk, ScriptsParse) {
  adsdk::Scripts sc;
  EXPECT_TRUE(sc.parse("# the player's settings\nAdMob = nofill 0.2, watched\n tapsell=error 3\nseconds = 8\n"));
  EXPECT_EQ(sc.videoSeconds, 8);
  // The three calls share one queue whatever the case of the name: nofill, then watched, then
  // watched again because the last step is not used up. A step written without a number gets a
  // latency of 1.
  adsdk::Step a = sc.next("AdMob"), b = sc.next("admob"), c = sc.next("AdMob");
  EXPECT_EQ(a.outcome, Outcome::NoFill);
  EXPECT_FLOAT_EQ(a.latency, 0.2f);
  EXPECT_EQ(b.outcome, Outcome::Watched);
  EXPECT_FLOAT_EQ(b.latency, 1);
  EXPECT_EQ(c.outcome, Outcome::Watched) << "the last step stays";
  EXPECT_EQ(sc.next("Tapsell").outcome, Outcome::Error);
  EXPECT_EQ(sc.next("Tapsell").outcome, Outcome::Error);
  EXPECT_EQ(sc.next("Adivery").outcome, Outcome::Watched) << "nothing set: a watched video";

  // Each line breaks one rule: an unknown outcome, a negative latency, an unknown network, no
  // equals sign, zero seconds, a surplus number and an empty step.
  for (const char* bad : {"admob = sometimes", "admob = watched -1", "unity = watched", "admob", "seconds = 0",
                          "admob = watched 1 2", "admob = , watched"}) {
    SCOPED_TRACE(bad);
    adsdk::Scripts s2;
    EXPECT_FALSE(s2.parse(bad));
    EXPECT_EQ(s2.next("admob").outcome, Outcome::Watched) << "a bad line changes nothing";
  }
  adsdk::Scripts any;
  // The star covers networks without a line of their own; adivery's own line wins over it.
  EXPECT_TRUE(any.parse("* = never\nadivery = closed"));
  EXPECT_EQ(any.next("admob").outcome, Outcome::NeverAnswers);
  EXPECT_EQ(any.next("adivery").outcome, Outcome::ClosedEarly);
}

// Answers come in a later frame, after their latency, never inside the call.
TEST(AdSdk, AnswersInALaterFrame) {
  struct Case {
    Outcome outcome;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {Outcome::Watched, {"loaded"}},
      {Outcome::ClosedEarly, {"loaded"}},
      {Outcome::NoFill, {"failed no fill"}},
      {Outcome::Error, {"failed internal error"}},
      {Outcome::NeverAnswers, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(adsdk::outcomeName(c.outcome));
    SdkWorld w;
    w.sdk->scripts.push("AdMob", {c.outcome, 0.5f});
    const int id = w.sdk->loadVideo("AdMob", w.record());
    EXPECT_TRUE(w.heard.empty());
    // 45 frames stop just short of the 0.5 s latency, and the ten after them pass it.
    w.run(0.45f);
    EXPECT_TRUE(w.heard.empty());
    w.run(0.1f);
    EXPECT_EQ(w.heard, c.heard);
    EXPECT_EQ(w.sdk->videoReady(id), c.heard == std::vector<std::string>{"loaded"});
    // Thirty more seconds would reveal a second answer, or a late one from the network that never
    // answers.
    w.run(30);
    EXPECT_EQ(w.heard, c.heard);
  }
}

// A component that asks once from its own update, as a press does earlier in a frame.
class Asker : public eng::Component {
 public:
  std::function<void()> ask;
  void update() override {
    // The request is taken out before it is called, so it runs in one frame only.
    if (ask) std::exchange(ask, nullptr)();
  }
};

TEST(AdSdk, NoAnswerInTheFrameThatAsked) {
  eng::Scene s;
  Asker* asker = nullptr;
  adsdk::AdSdk* sdk = nullptr;
  s.build([&] {
    asker = s.create("Asker")->add<Asker>();  // updates before the SDK
    app::makeCanvas(s);
    sdk = s.create("Managers")->add<adsdk::AdSdk>();
  });
  s.setLive();
  s.step(0.01f);
  sdk->scripts.clear();
  sdk->scripts.push("AdMob", {Outcome::Error, 0});
  int answers = 0;
  // Only the failure callback is filled in, since the scripted outcome is an error. It is set
  // after the first frame, so the next step makes the request.
  asker->ask = [&] { sdk->loadVideo("AdMob", {nullptr, [&](const std::string&) { ++answers; }, {}, {}, {}}); };
  // The asker updates first, so the SDK's own update still follows in this frame, with the latency
  // of 0 already over. Comparing times alone would answer here.
  s.step(0.01f);
  EXPECT_EQ(answers, 0) << "a latency of 0 still answers in a later frame";
  s.step(0.01f);
  EXPECT_EQ(answers, 1);
}

// The placeholder: full screen with the network's name, a countdown and a close button; a
// watched video pays at its end, a video closed early never does.
TEST(AdSdk, PlaceholderVideo) {
  struct Case {
    Outcome outcome;
    float closeAt;  // the viewer presses close after this many seconds (0: never)
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {Outcome::Watched, 5.2f, {"loaded", "shown", "rewarded", "closed"}},
      {Outcome::Watched, 2, {"loaded", "shown", "closed"}},
      {Outcome::ClosedEarly, 0, {"loaded", "shown", "closed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << adsdk::outcomeName(c.outcome) << " " << c.closeAt);
    SdkWorld w;
    w.sdk->scripts.videoSeconds = 5;
    w.sdk->scripts.push("Tapsell", {c.outcome, 0.1f});
    const int id = w.sdk->loadVideo("Tapsell", w.record());
    // The latency is 0.1 s, so the video has loaded by now and can be shown.
    w.run(0.2f);
    ASSERT_TRUE(w.sdk->showVideo(id));
    EXPECT_FALSE(w.sdk->showVideo(id)) << "once";
    eng::GameObject* view = w.sdk->placeholder();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->parent()->childCount() - 1, view->siblingIndex()) << "drawn over everything";
    EXPECT_EQ(view->find("Band/Network")->get<eng::Text>()->text, "Tapsell");
    EXPECT_EQ(view->find("Countdown")->get<eng::Text>()->text, "5");
    EXPECT_TRUE(view->find("BtnClose")->get<eng::Button>());
    // 3.95 s are left by now, and the text reads 4 rather than 3.
    w.run(1.05f);
    EXPECT_EQ(view->find("Countdown")->get<eng::Text>()->text, "4");
    if (c.closeAt > 0) {
      // The 1.05 s already run count towards the moment of the press: for 2 s, 0.95 s remain.
      w.run(c.closeAt - 1.05f);
      w.sdk->pressClose();
    } else {
      // This ends 4.05 s into the 5 s video, so the close cannot come from reaching its end.
      w.run(3);
    }
    w.run(0.05f);
    EXPECT_FALSE(w.sdk->placeholder());
    EXPECT_EQ(w.heard, c.heard);
  }
}

TEST(AdSdk, BannerStrip) {
  SdkWorld w;
  bool loaded = false;
  // No script is set, so the load succeeds and needs no failure callback.
  w.sdk->loadBanner("Adivery", {[&] { loaded = true; }, nullptr});
  EXPECT_FALSE(loaded);
  w.run(1.1f);
  EXPECT_TRUE(loaded);
  w.sdk->showBanner("Adivery");
  eng::GameObject* strip = w.sdk->banner("Adivery");
  ASSERT_TRUE(strip);
  EXPECT_EQ(strip->sizeDelta(), (eng::Vec2{960, 150})) << "320x50 points, three canvas units a point";
  EXPECT_EQ(strip->find("Text")->get<eng::Text>()->text, "Adivery banner 320x50");
  w.sdk->hideBanner("Adivery");
  // Hiding switches the strip off without destroying it, so the pointer is still good here.
  EXPECT_FALSE(strip->activeSelf());
}

// The player's machine takes the scripts from the settings file in the data folder.
TEST(AdSdk, SettingsFileOfTheDataFolder) {
  auto& files = plat::Platform::get().files;
  // This SDK belongs to no scene, so only the explicit read below can fill its scripts.
  adsdk::AdSdk fresh;
  ASSERT_TRUE(files.write(adsdk::AdSdk::kSettingsFile, "admob = nofill 0.3\nseconds = 3\n"));
  fresh.readSettings();
  // The file store is shared by the whole process. The scripts are already in memory, so the file
  // goes before it can reach another test.
  files.remove(adsdk::AdSdk::kSettingsFile);
  EXPECT_EQ(fresh.scripts.next("AdMob").outcome, Outcome::NoFill);
  EXPECT_EQ(fresh.scripts.videoSeconds, 3);
}

}  // namespace
