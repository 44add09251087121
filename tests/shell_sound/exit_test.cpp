/*
 * Checks what leaving a level, closing the advert panel and quitting do, and when, and then how a
 * button's children take over its enabled or disabled colours. The exit tests call the handler
 * directly and step the scene: stored flags and the window list change at once, while hiding
 * screens and quitting wait until the panel's closing animation, a little over 0.5 s, has ended.
 * The button test changes interactable and compares colours one frame later.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/Widgets.h"
#include "menu/ScrollMenu.h"
#include "ads/AdiveryAds.h"
#include "ads/AdsManager.h"
#include "puzzle/GameManager.h"
#include "shell/DialogController.h"
#include "shell/ExitPanle.h"
#include "shell/MultipelTargetGraphicButton.h"
#include "shell/PanelShowAndHideAnimation.h"
#include "shell/Prefs.h"

using eng::Color;
using eng::GameObject;

namespace {

// A game screen with wheel keys, a confirmation panel over it and its leave button.
struct ExitWorld {
  eng::Scene s;
  DialogController* dc = nullptr;
  ScrollMenu* menu = nullptr;
  GameObject *game = nullptr, *panel = nullptr, *frame = nullptr;
  ExitPanle* exit = nullptr;
  // Weak handles, so a test can see that the keys are destroyed without touching dead objects.
  std::vector<eng::Ref<GameObject>> keys;

  ExitWorld() {
    Prefs::useInMemory();
    GameManager::instance = nullptr;
    s.build([&] {
      GameObject* managers = s.create("Managers");
      dc = managers->add<DialogController>();
      managers->add<PanelShowAndHideAnimation>();
      menu = managers->add<ScrollMenu>();
      game = s.create("GameScene");
      menu->GameScene = game;
      for (int i = 0; i < 3; ++i) {
        GameObject* k = game->addChild("Key" + std::to_string(i));
        k->tag = "Keys";
        keys.push_back(k->ref());
      }
      panel = s.create("PanelExit");
      frame = panel->addChild("BackPanelExit");
      frame->add<eng::Image>();
      exit = frame->addChild("BtnYes")->add<ExitPanle>();
      exit->targetPanle = frame;
    });
    s.setLive();
    s.step(0.01f);
    // Lists the panel as an open window, as if it had been opened normally; without this the
    // checks that leaving takes it off the list would prove nothing.
    dc->AddWindowToList(frame);
  }
  void run(float seconds) {
    // The small margin keeps rounding in the float sum from adding a step: 0.5 s gives 25 steps. A
    // length that is no multiple of 0.02 is rounded up, so 0.15 s gives 8 steps, or 0.16 s.
    for (float t = 0; t < seconds - 1e-4f; t += 0.02f) s.step(0.02f);
  }
};

}  // namespace

TEST(ExitPanle, LeavingALevelOrADailySubLevel) {
  struct Case {
    const char* name;
    bool daily;
  } cases[] = {{"normal level", false}, {"daily sub-level", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExitWorld w;
    // The normal case stores false instead of leaving the key out, so ExitLevel has to go by the
    // value and not by the key's presence. The result is one of two flags, and the other must stay
    // unset.
    Prefs::set(keys::StartGameRozane, c.daily);
    w.exit->ExitLevel();
    EXPECT_EQ(Prefs::has(keys::EndGameRozane), c.daily);
    EXPECT_EQ(Prefs::has(keys::ReturnFromeSceneGame), !c.daily);
    EXPECT_TRUE(Prefs::get(c.daily ? keys::EndGameRozane : keys::ReturnFromeSceneGame));
    EXPECT_FALSE(w.dc->IsOpen(w.frame));
    EXPECT_FALSE(w.dc->windowShow);
    w.s.step(0.02f);
    for (auto& k : w.keys) EXPECT_FALSE(k) << "keys go at once";
    EXPECT_TRUE(w.game->activeSelf()) << "the game screen stays until the panel has closed";
    w.run(0.6f);
    EXPECT_FALSE(w.game->activeSelf());
    EXPECT_FALSE(w.panel->activeSelf());
  }
}

TEST(ExitPanle, ClosingTheNativeAdvertPanelAndQuitting) {
  ExitWorld w;
  GameObject* banerBtn = w.s.create("BanerBtn");
  GameObject* adiveryBtn = w.s.create("AdiveryBtnClickedGame");
  AdsManager* ads = nullptr;
  AdiveryAds* adivery = nullptr;
  w.s.build([&] {
    ads = w.s.create("Ads")->add<AdsManager>();
    adivery = w.s.create("Adivery")->add<AdiveryAds>();
  });
  ads->BanerBtn = banerBtn;
  adivery->AdiveryBtnClickedGame = adiveryBtn;
  adivery->AdiveryNativeBannerResave = true;
  w.exit->ExitBanerPanel();
  w.run(0.5f);
  EXPECT_TRUE(banerBtn->activeSelf()) << "put away only once the panel has closed";
  w.run(0.15f);
  EXPECT_FALSE(banerBtn->activeSelf());
  EXPECT_FALSE(adiveryBtn->activeSelf());
  EXPECT_FALSE(adivery->AdiveryNativeBannerResave);

  int quits = 0;
  // Replaces the real quit with a counter, so the test process survives and the moment of the call
  // can be checked.
  ExitPanle::quitApp = [&] { ++quits; };
  // The first close left the panel hidden and its frame shrunk, so both are put back before the
  // second close is started.
  w.panel->setActive(true);
  w.frame->setActive(true);
  w.frame->setLocalScale({1, 1, 1});
  w.exit->ExitGame();
  w.run(0.5f);
  EXPECT_EQ(quits, 0);
  w.run(0.15f);
  EXPECT_EQ(quits, 1);
  // The hook is static and captures the local quits by reference, so it must not outlive this
  // test.
  ExitPanle::quitApp = nullptr;
}

TEST(MultipelTargetGraphicButton, ChildrenFollowTheEnabledLook) {
  const Color textColour{0.2f, 0.4f, 0.6f, 1};
  const Color iconColour{1, 0.8f, 0.1f, 1};
  eng::Scene s;
  eng::Button* b = nullptr;
  eng::Image *icon = nullptr, *badge = nullptr, *deep = nullptr;
  eng::Text *caption = nullptr, *badgeText = nullptr;
  bool startDisabled = false;
  auto make = [&] {
    s.build([&] {
      GameObject* o = s.create("Button" + std::to_string(startDisabled));
      b = o->add<eng::Button>();
      b->interactable = !startDisabled;
      b->normalColor = Color::white();
      b->disabledColor = {0.5f, 0.5f, 0.5f, 0.4f};
      icon = o->addChild("Icon")->add<eng::Image>();
      icon->color = iconColour;
      caption = o->addChild("Text")->add<eng::Text>();
      caption->color = textColour;
      GameObject* bg = o->addChild("Badge");
      badge = bg->add<eng::Image>();
      badgeText = bg->addChild("Count")->add<eng::Text>();
      badgeText->color = textColour;
      deep = bg->addChild("Count")->addChild("Deep")->add<eng::Image>();  // three levels down
      deep->color = iconColour;
      // Added last, when the children it has to recolour are in place.
      o->add<MultipelTargetGraphicButton>();
    });
  };
  // Live before any button is made, so both buttons join a running scene.
  s.setLive();

  // Starting disabled and staying so: nothing is recoloured.
  startDisabled = true;
  make();
  for (int i = 0; i < 3; ++i) s.step(0.02f);
  EXPECT_EQ(icon->color, iconColour);
  EXPECT_EQ(caption->color, textColour);

  startDisabled = false;
  make();
  s.step(0.02f);
  EXPECT_EQ(icon->color, iconColour) << "the state it was made with changes nothing";
  // Repeated to catch drift: an alpha multiplied on each round would go from 0.4 to 0.16 instead
  // of returning to 0.4.
  for (int round = 0; round < 3; ++round) {
    b->interactable = false;
    s.step(0.02f);
    EXPECT_EQ(icon->color, b->disabledColor);
    EXPECT_EQ(badge->color, b->disabledColor);
    // Images take the whole disabled colour, but texts keep their own red, green and blue and take
    // just the alpha, here 1 becoming 0.4.
    EXPECT_EQ(caption->color, (Color{textColour.r, textColour.g, textColour.b, 0.4f}));
    EXPECT_EQ(badgeText->color, (Color{textColour.r, textColour.g, textColour.b, 0.4f}));
    b->interactable = true;
    s.step(0.02f);
    // Enabled again, an image gets the button's normalColor and not the colour it was made with,
    // whereas a text gets its own colour back.
    EXPECT_EQ(icon->color, Color::white());
    EXPECT_EQ(caption->color, textColour);
    EXPECT_EQ(deep->color, iconColour) << "only two levels follow";
  }
}
