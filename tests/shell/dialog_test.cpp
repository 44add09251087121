/*
 * Builds a small scene for each test and checks two things on it: the list of open windows that a
 * DialogController keeps, and the delayed calls of Utility::Invoke. Every test makes its own
 * Fixture, so lists and flags from one test do not reach the next. The window tests act by direct
 * calls, while the Invoke test has to step the scene before anything runs.
 */
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "shell/DialogController.h"
#include "shell/Utility.h"

using eng::GameObject;

namespace {
struct Fixture {
  eng::Scene s;
  DialogController* dc = nullptr;
  GameObject *a, *b, *c;
  Fixture() {
    s.build([&] {
      dc = s.create("Dialogs")->add<DialogController>();
      a = s.create("A");
      b = s.create("B");
      c = s.create("C");
    });
    s.setLive();
  }
  // Unwraps the entries to raw pointers, in list order, so a test can compare them with a plain
  // vector.
  std::vector<GameObject*> list() const {
    std::vector<GameObject*> out;
    for (auto& r : dc->windowOpend) out.push_back(r.get());
    return out;
  }
};
}  // namespace

TEST(DialogController, RegistersItselfAndKeepsListsTogether) {
  Fixture f;
  EXPECT_EQ(DialogController::instance, f.dc);
  f.dc->AddWindowToList(f.a, true);
  f.dc->AddWindowToList(f.b, false);
  f.dc->AddWindowToList(f.c, true);
  // Already listed: windowShow raised again, lists and the first flag unchanged.
  f.dc->windowShow = false;
  f.dc->AddWindowToList(f.b, true);
  EXPECT_TRUE(f.dc->windowShow);
  EXPECT_EQ(f.list(), (std::vector<GameObject*>{f.a, f.b, f.c}));
  EXPECT_EQ(f.dc->abilityToDeleteWindow, (std::vector<bool>{true, false, true}));
  // Removing from the middle keeps order and each flag with its window.
  f.dc->RemoveLastWindowFromList(f.b);
  EXPECT_EQ(f.list(), (std::vector<GameObject*>{f.a, f.c}));
  EXPECT_EQ(f.dc->abilityToDeleteWindow, (std::vector<bool>{true, true}));
  EXPECT_TRUE(f.dc->IsOpen(f.c));
  EXPECT_FALSE(f.dc->IsOpen(f.b));
}

TEST(DialogController, WindowShowFollowsTheLastRemoval) {
  Fixture f;
  // Not listed: nothing changes, a directly raised flag stays.
  f.dc->windowShow = true;
  f.dc->RemoveLastWindowFromList(f.a);
  EXPECT_TRUE(f.dc->windowShow);
  f.dc->AddWindowToList(f.a);
  f.dc->AddWindowToList(f.b);
  f.dc->RemoveLastWindowFromList(f.a);
  EXPECT_TRUE(f.dc->windowShow);
  f.dc->windowShow = true;  // raised directly in between
  f.dc->RemoveLastWindowFromList(f.b);
  EXPECT_FALSE(f.dc->windowShow);
}

TEST(UtilityInvoke, RunsOnceLaterAndNeverForAHiddenOwner) {
  Fixture f;
  int ran = 0, dropped = 0;
  Utility::Invoke(f.dc, [&] { ++ran; }, 0);
  EXPECT_EQ(ran, 0);  // never within the call
  struct Owner : eng::Component {};
  Owner* o = f.a->add<Owner>();
  // Due at 0.5 s. The owner is hidden after 0.016 + 0.2 = 0.216 s, so the call is still pending
  // then, and the later steps go well past its due time both hidden and shown.
  Utility::Invoke(o, [&] { ++dropped; }, 0.5f);
  f.s.step(0.016f);
  EXPECT_EQ(ran, 1);
  f.s.step(0.2f);
  f.a->setActive(false);
  f.s.step(0.5f);
  f.a->setActive(true);
  f.s.step(0.5f);
  EXPECT_EQ(dropped, 0);
  f.s.step(1.f);
  EXPECT_EQ(ran, 1);
}
