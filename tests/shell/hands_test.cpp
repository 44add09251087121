// The pointing hand: a glide back and forth between two objects while it shows.
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "shell/HandsAnimation.h"

using eng::GameObject;
using eng::Vec3;

namespace {

// The hand is hidden before the scene goes live because StartPos and EndPos are still null; show()
// sets them before switching it on.
struct Fixture {
  eng::Scene s;
  GameObject *hand = nullptr, *icon = nullptr, *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
  HandsAnimation* anim = nullptr;
  Fixture() {
    s.build([&] {
      a = s.create("A");
      a->setLocalPosition({1, 2, 90});
      b = s.create("B");
      b->setLocalPosition({3, 2, 90});
      c = s.create("C");
      c->setLocalPosition({-2, -1, 90});
      d = s.create("D");
      d->setLocalPosition({-2, -4, 90});
      hand = s.create("Hand");
      icon = hand->addChild("Icon");
      icon->setLocalScale({0.3f, 0.3f, 1});
      anim = hand->add<HandsAnimation>();
      anim->Icon = icon;
      hand->setActive(false);
    });
    s.setLive();
  }
  void run(float seconds) {
    // The margin absorbs the rounding of the summed float, which could otherwise add an extra
    // step: 0.3 s gives 30 steps.
    for (float t = 0; t < seconds - 1e-4f; t += 0.01f) s.step(0.01f);
  }
  void show(GameObject* from, GameObject* to) {
    anim->StartPos = from;
    anim->EndPos = to;
    // Switching off first makes a real change from hidden to shown even when the hand is already
    // visible, as at the second show of the test.
    hand->setActive(false);
    hand->setActive(true);
  }
};

void ExpectAt(GameObject* o, Vec3 p, const char* when) {
  SCOPED_TRACE(when);
  EXPECT_NEAR(o->position().x, p.x, 1e-3f);
  EXPECT_NEAR(o->position().y, p.y, 1e-3f);
}

}  // namespace

TEST(HandsAnimation, GlidesBackAndForthAndRestartsWithNewEnds) {
  Fixture f;
  f.show(f.a, f.b);
  ExpectAt(f.hand, f.a->position(), "the hand is placed at the start");
  ExpectAt(f.icon, f.a->position(), "the icon starts there too");
  EXPECT_EQ(f.icon->localScale(), Vec3(1, 1, 1));
  f.run(0.3f);
  // Half of the 0.6 s leg from x = 1 to x = 3. The middle is 2, and the wide band leaves the
  // easing curve open.
  EXPECT_GT(f.icon->position().x, 1.5f);
  EXPECT_LT(f.icon->position().x, 2.5f);
  f.run(0.3f);
  ExpectAt(f.icon, f.b->position(), "the end after 0.6 s");
  f.run(0.6f);
  ExpectAt(f.icon, f.a->position(), "back at the start: yoyo");
  f.run(0.6f);
  ExpectAt(f.icon, f.b->position(), "and on, forever");

  // Shown again with other ends: the glide starts over between them.
  f.run(0.3f);
  // Called at 2.1 s, halfway through the way back from B, so the running glide has to be dropped
  // and not finished.
  f.show(f.c, f.d);
  ExpectAt(f.icon, f.c->position(), "restarted at the new start");
  f.run(0.6f);
  ExpectAt(f.icon, f.d->position(), "the new end");

  // Hidden: the glide stops where it is.
  f.run(0.2f);
  f.hand->setActive(false);
  const Vec3 stopped = f.icon->position();
  f.run(0.5f);
  ExpectAt(f.icon, stopped, "no glide while hidden");
}
