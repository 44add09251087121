// The panels' openers and the native-advert button's animation.
#include <gtest/gtest.h>

#include "ads/BanerBtn.h"
#include "tests/ads/AdsWorld.h"

namespace {

// These tests open the advert panels through the manager and run frames to watch what is
// registered as open, shown and scaled. An opener registers its frame and refreshes the texts at
// once, while the items inside grow only after a wait. The native advert's panel opens only while
// the game screen is active, and its button runs a looping animation of two icons.
TEST(Panels, OpenersRegisterAndPopTheirItems) {
  struct Case {
    const char* name;
    void (AdsManager::*open)();
    const char* frame;
  };
  const Case cases[] = {
      {"free coins", &AdsManager::ShowSekeyeRayeganPanel, "SekeyeRayegan/PanelSeke"},
      {"coins", &AdsManager::ShowBuyPanle, "BuyPanel/BackGroundBuy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsWorld w;
    Prefs::set(keys::videoAdmobCount, 1);
    // The count carries the server's current date, so it is kept rather than reset: 8 + 8 + 4 - 1
    // leaves 19 chances.
    Prefs::set(keys::DateVideoAdmob, std::string("1405-10-7"));
    (w.ads->*c.open)();
    eng::GameObject* frame = w.canvas->find(c.frame);
    EXPECT_TRUE(w.dc->IsOpen(frame));
    EXPECT_TRUE(frame->showing());
    EXPECT_EQ(frame->find("Items")->localScale().y, 0);
    EXPECT_EQ(w.ads->txtBtnAdSekeyeRayegan1->text, "19 فرصت برای امروز") << "texts refreshed on opening";
    w.run(0.55f);
    EXPECT_EQ(frame->find("Items")->localScale().y, 0) << "the items wait for the frame";
    w.run(0.6f);
    EXPECT_FLOAT_EQ(frame->find("Items")->localScale().y, 1);
  }
}

TEST(Panels, NativeAdvertPanelOnlyOnTheGameScreen) {
  for (bool inGame : {false, true}) {
    SCOPED_TRACE(inGame);
    AdsWorld w;
    w.game->setActive(inGame);
    // The button starts visible, so the last check can tell an opening, which hides it, from a
    // refusal, which leaves it alone.
    w.ads->BanerBtn->setActive(true);
    w.ads->ShowBanerPishnahad();
    eng::GameObject* back = w.ads->BanerPanel->find("BackBanerPanel");
    EXPECT_EQ(back->showing(), inGame);
    EXPECT_EQ(w.dc->IsOpen(back), inGame);
    EXPECT_EQ(w.ads->BanerBtn->activeSelf(), !inGame);
  }
}

// The icons take turns: the first pops in and, after `delay`, out; then the second; the
// whole repeats after its 0.2 s pause, and stops where it stands when the button hides.
TEST(Panels, NativeAdvertButtonLoops) {
  AdsWorld w;
  auto* anim = w.ads->BanerBtn->get<BanerBtn>();
  ASSERT_TRUE(anim);
  w.ads->BanerBtn->setActive(true);
  // One frame lets the animation start and bring both icons to 0; the marks below count from here.
  w.step();
  auto scale = [](eng::GameObject* o) { return o->localScale().x; };
  EXPECT_EQ(scale(anim->Icon), 0);
  EXPECT_EQ(scale(anim->Icon1), 0);
  const float d = anim->duration, wait = anim->delay;
  // Each icon takes a 0.2 s pause, a pop in, the wait and a pop out, so a loop lasts 0.4 s plus
  // four durations and two delays.
  const float loop = 0.2f + d + (wait + d) + (0.2f + d) + (wait + d);
  struct Mark {
    float at;
    float icon, icon1;
  };
  // Each mark lies 0.05 s after a step has ended, where the icons stand still. The fourth falls
  // inside the opening pause of the second loop.
  const Mark marks[] = {
      {0.2f + d + 0.05f, 1, 0},
      {0.2f + d + wait + d + 0.05f, 0, 0},
      {0.2f + d + wait + d + 0.2f + d + 0.05f, 0, 1},
      {loop + 0.05f, 0, 0},
      {loop + 0.2f + d + 0.05f, 1, 0},  // the next loop
  };
  float t = 0;
  for (const Mark& m : marks) {
    SCOPED_TRACE(m.at);
    // The marks are absolute times, so only the part not yet run is added.
    w.run(m.at - t);
    t = m.at;
    EXPECT_NEAR(scale(anim->Icon), m.icon, 0.02f);
    EXPECT_NEAR(scale(anim->Icon1), m.icon1, 0.02f);
  }
  w.run(0.3f);
  const float stood = scale(anim->Icon);
  w.ads->BanerBtn->setActive(false);
  // A second is long enough for a running loop to be seen moving, unless the delay holds the icon.
  w.run(1);
  EXPECT_FLOAT_EQ(scale(anim->Icon), stood);
}

}  // namespace
