/*
 * Drives the panel animations on a stepped scene and checks scale, alpha, position and active
 * state at chosen moments. A call sets the starting state at once, and the rest follows only as
 * run() steps the scene. Most checks rely on the default length of 0.6 s, so a run of 0.61 s goes
 * one step past the end. The last two tests overlap or follow a close with another show, where
 * leftovers of the close could do harm.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "shell/PanelShowAndHideAnimation.h"

using eng::GameObject;
using eng::Vec3;

namespace {
// The animated object is the frame "Back", while its parent, the panel, is what gets switched on
// and off around it. CenterPos is a sibling of the frame and marks where a show from a corner
// ends. The panel starts hidden so that a show has to switch it on.
struct Fixture {
  eng::Scene s;
  PanelShowAndHideAnimation* anim = nullptr;
  GameObject *panel = nullptr, *frame = nullptr;
  eng::Image* img = nullptr;
  Fixture() {
    s.build([&] {
      anim = s.create("Anim")->add<PanelShowAndHideAnimation>();
      panel = s.create("Panel");
      frame = panel->addChild("Back");
      img = frame->add<eng::Image>();
      panel->addChild("CenterPos")->setLocalPosition({0, 0, 0});
      panel->setActive(false);
    });
    s.setLive();
  }
  void run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 0.01f) s.step(0.01f);
  }
};
}  // namespace

TEST(PanelAnimation, ShowPopsInWithFadeAndCloseHidesParent) {
  Fixture f;
  bool shown = false;
  f.anim->ShowPanel(f.frame, 0.6f, 0, eng::Ease::OutBack, [&] { shown = true; });
  EXPECT_TRUE(f.panel->activeSelf());
  // Checked before any step: the frame must already be shrunk and transparent, or it would flash
  // at full size for a frame.
  EXPECT_EQ(f.frame->localScale(), Vec3(0, 0, 0));
  EXPECT_FLOAT_EQ(f.img->alpha(), 0);
  f.run(0.3f);
  EXPECT_GT(f.img->alpha(), 0.2f);
  EXPECT_LT(f.img->alpha(), 1);
  f.run(0.31f);
  EXPECT_TRUE(shown);
  EXPECT_FLOAT_EQ(f.img->alpha(), 1);
  EXPECT_NEAR(f.frame->localScale().x, 1, 1e-5);

  // Showing again while shown shrinks it to nothing at once and pops it in again.
  f.anim->ShowPanel(f.frame);
  EXPECT_EQ(f.frame->localScale(), Vec3(0, 0, 0));
  f.run(0.61f);

  bool closed = false;
  f.anim->ClosePanel(f.frame, false, 0.6f, 0, eng::Ease::InBack, [&] { closed = true; });
  f.run(0.61f);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(f.frame->activeSelf());
  EXPECT_TRUE(f.panel->activeSelf());  // parentHide false
  f.anim->ShowPanel(f.frame);
  f.run(0.61f);
  f.anim->ClosePanel(f.frame);
  f.run(0.61f);
  EXPECT_FALSE(f.panel->activeSelf());
}

TEST(PanelAnimation, CornerCloseMovesOnlyInItsSecondHalf) {
  Fixture f;
  f.anim->ShowPanel(f.frame);
  f.run(0.61f);
  Vec3 start = f.frame->position();
  Vec3 corner{3, -4, 0};
  f.anim->ClosePanelToCorner(f.frame, corner);
  // Still in the first half of the 0.6 s close. The next run reaches 0.4 s, where the frame is on
  // its way, and the last one passes the end at 0.61 s.
  f.run(0.25f);
  EXPECT_EQ(f.frame->position(), start);       // not moving yet
  EXPECT_GT(std::abs(f.frame->localScale().x - 1.0f), 0.01f);  // but already scaling (InBack winds up first)
  f.run(0.15f);
  Vec3 mid = f.frame->position();
  EXPECT_NE(mid, start);
  EXPECT_NE(mid, corner);
  f.run(0.21f);
  EXPECT_NEAR(f.frame->position().x, corner.x, 1e-4);
  EXPECT_FALSE(f.panel->activeSelf());
}

TEST(PanelAnimation, CornerCloseShorterThanItsMoveStartJumps) {
  Fixture f;
  f.anim->ShowPanel(f.frame);
  f.run(0.61f);
  // At 0.2 s the close is over before the moment at which a move would normally begin, yet the
  // frame must still end at the corner.
  f.anim->ClosePanelToCorner(f.frame, {1, 1, 0}, true, 0.2f);
  f.run(0.4f);
  EXPECT_NEAR(f.frame->position().x, 1, 1e-4);
  EXPECT_FALSE(f.panel->activeSelf());
}

TEST(PanelAnimation, ShowFromCornerEndsAtCenterPos) {
  Fixture f;
  // Moved off the origin so that a show that ignored CenterPos and ended at zero would fail.
  f.panel->find("CenterPos")->setLocalPosition({0.5f, 0.25f, 0});
  f.anim->ShowPanelFromCorner(f.frame, {-2, -3, 0});
  EXPECT_EQ(f.frame->position(), Vec3(-2, -3, 0));
  f.run(0.61f);
  EXPECT_NEAR(f.frame->position().x, 0.5f, 1e-4);
  EXPECT_NEAR(f.frame->position().y, 0.25f, 1e-4);
  EXPECT_NEAR(f.frame->localScale().x, 1, 1e-5);
}

// Opened again while it still shrinks: the old close must not switch off the reopened panel.
TEST(PanelAnimation, ShowingAgainDuringACloseKeepsThePanelOpen) {
  struct Case {
    const char* name;
    bool corner;
  } cases[] = {{"close", false}, {"close to corner", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.anim->ShowPanel(f.frame);
    f.run(0.61f);
    if (c.corner)
      f.anim->ClosePanelToCorner(f.frame, {3, -4, 0});
    else
      f.anim->ClosePanel(f.frame);
    // About 0.2 s of the close is left when the panel is shown again.
    f.run(0.4f);
    bool shown = false;
    if (c.corner)
      f.anim->ShowPanelFromCorner(f.frame, {3, -4, 0}, 0.6f, 0, eng::Ease::OutBack, [&] { shown = true; });
    else
      f.anim->ShowPanel(f.frame, 0.6f, 0, eng::Ease::OutBack, [&] { shown = true; });
    // Outlasts both the 0.6 s show and the rest of the old close, so a late effect of that close
    // would be caught by the checks below.
    f.run(1.f);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(f.panel->activeSelf());
    EXPECT_TRUE(f.frame->activeSelf());
    EXPECT_NEAR(f.frame->localScale().x, 1, 1e-5);
    EXPECT_NEAR(f.frame->position().x, 0, 1e-4);  // at CenterPos, not pulled to the corner
  }
}

// A closing frame's buttons click nothing, whichever close runs; once the close has ended
// (whatever shows the frame again), or when it is shown again during the close, they click.
TEST(PanelAnimation, AClosingFrameTakesNoClicksUntilShownAgain) {
  enum class Then { EndsThenShown, EndsThenSwitchedOn, ShownDuringTheClose };
  for (bool corner : {false, true})
    for (Then then : {Then::EndsThenShown, Then::EndsThenSwitchedOn, Then::ShownDuringTheClose}) {
      SCOPED_TRACE(std::string(corner ? "corner " : "plain ") + std::to_string(int(then)));
      Fixture f;
      // Sits below the frame, so the block has to reach children. The clicks go straight to the
      // button's handler, without any hit test by position.
      eng::Button* yes = f.frame->addChild("Yes")->add<eng::Button>();
      int clicks = 0;
      yes->onClick.addListener([&] { ++clicks; });
      eng::PointerEvent e;
      f.anim->ShowPanel(f.frame);
      f.run(0.61f);
      yes->onPointerClick(e);
      if (corner)
        f.anim->ClosePanelToCorner(f.frame, {300, 300, 0});
      else
        f.anim->ClosePanel(f.frame);
      f.run(0.1f);
      yes->onPointerClick(e);
      // The single click is the one made before the close began.
      EXPECT_EQ(clicks, 1) << "no click during the close";
      if (then != Then::ShownDuringTheClose) {
        f.run(0.6f);
        EXPECT_FALSE(f.frame->activeSelf());
      }
      if (then == Then::EndsThenSwitchedOn) {
        // The close switched off the parent as well, so both have to be switched on to show the
        // frame without ShowPanel.
        f.panel->setActive(true);
        f.frame->setActive(true);
      } else {
        f.anim->ShowPanel(f.frame);
        f.run(0.61f);
      }
      yes->onPointerClick(e);
      EXPECT_EQ(clicks, 2);
    }
}
