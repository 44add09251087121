/*
 * Routines are coroutines started on a component and resumed by the scene's step. Host offers a
 * few that write to a log, and Fixture sets up two hosts in a live scene, so each test starts
 * routines, steps by chosen times and checks what was logged and when.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Scene.h"

using namespace eng;

namespace {

struct Host : Component {
  // Must be set before a routine runs, since the bodies use it unchecked.
  std::vector<std::string>* log = nullptr;
  Routine After(float s, std::string what) {
    co_await Seconds(s);
    log->push_back(what);
  }
  Routine Twice() {
    log->push_back("start");
    co_await NextFrame();
    log->push_back("frame");
    co_await Nested();
    log->push_back("after nested");
  }
  Routine Nested() {
    co_await Seconds(0.1f);
    log->push_back("nested");
  }
};

struct Fixture {
  Scene s;
  std::vector<std::string> log;
  Host* a = nullptr;
  Host* b = nullptr;
  Fixture() {
    s.build([&] {
      a = s.create("A")->add<Host>();
      b = s.create("B")->add<Host>();
      a->log = b->log = &log;
    });
    s.setLive();
    s.step(0.01f);
  }
};

}  // namespace

TEST(Routines, WaitOfZeroResumesNextFrameNotInTheCall) {
  Fixture f;
  f.a->startRoutine(f.a->After(0, "zero"));
  EXPECT_TRUE(f.log.empty());
  f.s.step(0.01f);
  EXPECT_EQ(f.log, std::vector<std::string>{"zero"});
}

TEST(Routines, OrderByDueTimeThenStart) {
  Fixture f;
  // Due time decides first; ties go by start order, so b0.3 precedes a0.3 although object A was
  // created before B.
  f.b->startRoutine(f.b->After(0.3f, "b0.3"));
  f.a->startRoutine(f.a->After(0.2f, "a0.2"));
  f.a->startRoutine(f.a->After(0.3f, "a0.3"));
  f.b->startRoutine(f.b->After(0.2f, "b0.2"));
  f.s.step(0.5f);  // all due in the same frame
  EXPECT_EQ(f.log, (std::vector<std::string>{"a0.2", "b0.2", "b0.3", "a0.3"}));
}

TEST(Routines, EndWhenOwnerHiddenOrDestroyed) {
  Fixture f;
  f.a->startRoutine(f.a->After(0.5f, "hidden"));
  f.b->startRoutine(f.b->After(0.5f, "destroyed"));
  f.s.step(0.1f);
  f.a->gameObject()->setActive(false);
  f.b->gameObject()->destroy();
  f.s.step(0.1f);
  f.a->gameObject()->setActive(true);  // showing again does not bring it back
  // One more second in total, well past the 0.5 s waits, so a surviving routine would have logged.
  for (int i = 0; i < 10; ++i) f.s.step(0.1f);
  EXPECT_TRUE(f.log.empty());
  EXPECT_EQ(f.s.runningRoutines(), 0u);
  // Starting on a hidden component does nothing.
  f.a->gameObject()->setActive(false);
  EXPECT_FALSE(f.a->startRoutine(f.a->After(0, "never")).running());
}

TEST(Routines, NestedRoutinesAndFrames) {
  Fixture f;
  f.a->startRoutine(f.a->Twice());
  // The body runs up to its first wait inside startRoutine itself.
  EXPECT_EQ(f.log, std::vector<std::string>{"start"});
  f.s.step(0.01f);
  EXPECT_EQ(f.log.back(), "frame");
  // Nested began its 0.1 s wait in the previous step: 0.05 is too little, and 0.05 + 0.06 = 0.11
  // completes it, with the outer routine going on in the same frame.
  f.s.step(0.05f);
  EXPECT_EQ(f.log.size(), 2u);
  f.s.step(0.06f);
  EXPECT_EQ(f.log, (std::vector<std::string>{"start", "frame", "nested", "after nested"}));
  EXPECT_EQ(f.s.runningRoutines(), 0u);
}

TEST(Routines, HidingItsOwnObjectFromInsideEndsIt) {
  Fixture f;
  struct Self : Component {
    int after = 0;
    Routine Run() {
      co_await Seconds(0.1f);
      gameObject()->setActive(false);  // ends this routine at its next wait
      co_await Seconds(0.1f);
      ++after;
    }
  };
  Self* c = f.s.create("S")->add<Self>();
  c->startRoutine(c->Run());
  // Covers both waits, 0.2 s together, with time to spare.
  for (int i = 0; i < 5; ++i) f.s.step(0.1f);
  EXPECT_EQ(c->after, 0);
  EXPECT_EQ(f.s.runningRoutines(), 0u);
}
