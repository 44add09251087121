/*
 * Plays tweens, sequences and paths on a live scene in fixed steps and compares object values with
 * hand-worked numbers at chosen moments. A test chains up a tween, runTo() steps the scene, and
 * the checks read the transform, the tween handle or counters raised by callbacks. The fixture's
 * clock only moves forward and is shared by a whole test, so probe times have to ascend and a
 * tween made late is timed from the clock's value then. Callbacks capture test locals by reference
 * and run inside a scene step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/Tween.h"

using namespace eng;

namespace {

// Steps of 1/8 s add up exactly, so times below land on frame boundaries.
constexpr float kDt = 0.125f;

struct TweenTest : ::testing::Test {
  Scene scene;
  GameObject* box = nullptr;
  double now = 0;

  void SetUp() override {
    scene.setLive();
    box = scene.create("Box");
  }
  // Steps the scene until `t` seconds have passed since the start of the test.
  void runTo(double t) {
    // The small slack keeps rounding in t from costing an extra frame. A t between boundaries runs
    // to the next one (0.3 stops at 0.375), and a t already reached steps nothing.
    while (now + 1e-9 < t) {
      scene.step(kDt);
      now += kDt;
    }
  }
  float x() const { return box->localPosition().x; }
};

TEST_F(TweenTest, SequenceStartPauseRepeatsOnEveryYoyoLoop) {
  int ends = 0, completed = 0;
  auto seq = tween::sequence(box);
  seq.append(tween::moveLocalX(box, 10, 2).ease(Ease::Linear))
      .appendCallback([&] { ++ends; })
      .delay(1)
      .loops(3, LoopType::Yoyo)
      .onComplete([&] { ++completed; });
  // One loop is 3 s: the 1 s pause, then the move. The backward loop plays the move back,
  // then the pause; the third loop pauses again before moving out.
  struct Probe {
    double t;
    float x;
  };
  // At 3.5 the backward loop is 0.5 s old, so the move stands at 1.5 of its 2 s: 7.5. The move is
  // back at 0 at 5; the backward loop's pause fills 5 to 6 and the third loop's own pause 6 to 7.
  // At 7.5 the move is 0.5 s old again: 2.5.
  const Probe probes[] = {{0.5, 0},  {1, 0},   {2, 5},   {3, 10},  {3.5, 7.5}, {4, 5},
                          {5, 0},    {5.5, 0}, {6.5, 0}, {7, 0},   {7.5, 2.5}, {8.5, 7.5}};
  for (const Probe& p : probes) {
    runTo(p.t);
    EXPECT_NEAR(x(), p.x, 1e-4) << "at " << p.t;
  }
  EXPECT_TRUE(seq.isActive());
  EXPECT_EQ(completed, 0);
  // Three loops of 3 s end at 9. An odd number of yoyo loops finishes on a forward pass, so the
  // box rests at the goal.
  runTo(9);
  EXPECT_FLOAT_EQ(x(), 10);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(ends, 2);  // forward passes only
  EXPECT_FALSE(seq.isActive());
  // Another second past the end must not complete it again.
  runTo(10);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, SequenceRestartRewindsItsTweensBeforeThePause) {
  float a = 0, b = 0;
  // The inner lambdas refer to the caller's a or b, not to the parameter, so the tween can go on
  // reading and writing them after fade has returned.
  auto fade = [&](float& v) {
    return tween::floatTo(box, [&v] { return v; }, [&v](float n) { v = n; }, 1, 0.5f).ease(Ease::Linear);
  };
  auto seq = tween::sequence(box);
  // One loop lasts 1.5 s: pause to 0.5, a from 0.5 to 1, b from 1 to 1.5. At 1.375 b has had 0.375
  // of its 0.5 s, hence 0.75.
  seq.append(fade(a)).append(fade(b)).delay(0.5f).loops(-1);
  runTo(1.375);
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_FLOAT_EQ(b, 0.75f);
  runTo(1.75);  // second loop, inside its pause: both back at their start
  EXPECT_FLOAT_EQ(a, 0);
  EXPECT_FLOAT_EQ(b, 0);
  // 0.75 s into the second loop: a is halfway and b still waits. Had b not been rewound, it would
  // read 1 here.
  runTo(2.25);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_FLOAT_EQ(b, 0);
  EXPECT_TRUE(seq.isActive());
  EXPECT_EQ(scene.tweens().count(), 1u);  // the nested tweens are the sequence's
}

TEST_F(TweenTest, SequencePlacesAppendJoinInsertIntervalAndCallbacks) {
  std::vector<double> calls;
  auto seq = tween::sequence();
  // The join starts together with the first move, at 0. The interval fills 1 to 1.5 and the
  // appended callback sits at its end. The inserts use absolute times, so the scale runs from 0.25
  // to 0.75 without making the sequence longer.
  seq.append(tween::moveLocalX(box, 1, 1).ease(Ease::Linear))
      .join(tween::moveLocalY(box, 1, 0.5f).ease(Ease::Linear))
      .appendInterval(0.5f)
      .appendCallback([&] { calls.push_back(now + kDt); })
      .insert(0.25f, tween::scaleUniform(box, 0, 0.5f).ease(Ease::Linear))
      .insertCallback(0.5f, [&] { calls.push_back(now + kDt); });
  runTo(0.5);
  EXPECT_FLOAT_EQ(box->localPosition().x, 0.5f);
  EXPECT_FLOAT_EQ(box->localPosition().y, 1);
  EXPECT_FLOAT_EQ(box->localScale().x, 0.5f);
  runTo(1.375);
  // The callback at 0.5 was added last but runs first: position in time counts, not the order of
  // the calls. Callbacks run before runTo() adds the step to now, so they log now + kDt, the end
  // of the current frame.
  EXPECT_EQ(calls, (std::vector<double>{0.5}));
  runTo(1.5);
  EXPECT_EQ(calls, (std::vector<double>{0.5, 1.5}));
  EXPECT_FALSE(seq.isActive());
}

TEST_F(TweenTest, PathPassesEveryWaypointInOrder) {
  struct Row {
    const char* name;
    PathType type;
    std::vector<Vec3> waypoints;
    std::vector<Vec3> passes;  // points the object must go through, in order
    bool local;
  };
  const std::vector<Vec3> square{{1, 0, 0}, {1, 1, 0}, {0, 1, 2}};
  // The bezier row expects just the third and sixth waypoints to be passed; the other four are
  // control points that shape the curve without lying on it.
  const Row rows[] = {
      {"linear", PathType::Linear, square, square, false},
      {"catmull-rom", PathType::CatmullRom, square, square, false},
      {"bezier", PathType::CubicBezier, {{0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {3, 1, 0}},
       {{1, 0, 0}, {3, 1, 0}}, false},
      {"linear local", PathType::Linear, square, square, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    GameObject* parent = scene.create("Parent");
    parent->setLocalPosition({5, 0, 0});
    GameObject* o = parent->addChild("Mover");
    o->setLocalPosition({0, 0, 0});
    // World waypoints lie around the parent too, so every row traces the same shape.
    std::vector<Vec3> waypoints = r.waypoints;
    if (!r.local)
      for (Vec3& w : waypoints) w = w + Vec3{5, 0, 0};
    bool done = false;
    tween::path(o, waypoints, 1, r.type, 10, r.local).ease(Ease::Linear).onComplete([&] { done = true; });
    // Where each point is passed closest, sampled at 256 frames.
    std::vector<float> best(r.passes.size(), 1e9f);
    std::vector<int> when(r.passes.size(), -1);
    // 1/256 is exact in binary, so 256 steps add up to exactly the path's 1 s and done must be set
    // by the last one.
    for (int f = 1; f <= 256 && !done; ++f) {
      scene.step(1.f / 256);
      Vec3 p = r.local ? o->localPosition() : o->position() - Vec3{5, 0, 0};
      for (std::size_t i = 0; i < r.passes.size(); ++i) {
        float d = Vec3::distance(p, r.passes[i]);
        if (d < best[i]) {
          best[i] = d;
          when[i] = f;
        }
      }
    }
    EXPECT_TRUE(done);
    for (std::size_t i = 0; i < r.passes.size(); ++i) {
      // Waypoints can fall between two frames, so a small miss is allowed; the end point is
      // compared without tolerance.
      EXPECT_LT(best[i], 0.02f) << "point " << i;
      if (i > 0) {
        EXPECT_GT(when[i], when[i - 1]) << "point " << i;
      }
    }
    // The passes are relative to the parent, which is moved by 5 in x and neither turned nor
    // scaled, so this world position holds for the local row as well.
    Vec3 end = r.passes.back() + Vec3{5, 0, 0};
    EXPECT_EQ(o->position(), end);
    parent->destroy();
    scene.step(0);
  }
}

TEST_F(TweenTest, DestroyedTargetEndsTweensSilently) {
  GameObject* victim = scene.create("Victim");
  int callbacks = 0;
  auto moving = tween::moveLocalX(victim, 10, 1).onComplete([&] { ++callbacks; });
  // A property tween whose setter reaches into the object: it must never run once it is gone.
  auto scaling = tween::floatTo(
      victim, [victim] { return victim->localScale().x; },
      [victim](float v) { victim->setLocalScale({v, v, v}); }, 3, 1).onComplete([&] { ++callbacks; });
  // Inside a sequence the dead tween is skipped; the rest plays on.
  auto seq = tween::sequence();
  int seqDone = 0;
  seq.append(tween::moveLocalY(victim, 5, 0.5f))
      .append(tween::moveLocalY(box, 5, 0.5f).ease(Ease::Linear))
      .onComplete([&] { ++seqDone; });
  // This sequence holds nothing but an interval, so its target alone ties it to the victim.
  auto tied = tween::sequence(victim).appendInterval(1).onComplete([&] { ++callbacks; });
  runTo(0.25);
  victim->destroy();
  // The untied sequence needs 1 s: the victim's slot up to 0.5, then the box's move. It still
  // completes once.
  runTo(2);
  EXPECT_EQ(callbacks, 0);
  EXPECT_FALSE(moving.isActive());
  EXPECT_FALSE(scaling.isActive());
  EXPECT_FALSE(tied.isActive());
  EXPECT_EQ(seqDone, 1);
  EXPECT_FLOAT_EQ(box->localPosition().y, 5);
  EXPECT_EQ(scene.tweens().count(), 0u);
  moving.kill(true);  // a handle to a dead tween does nothing
  EXPECT_EQ(callbacks, 0);
}

TEST_F(TweenTest, DelayReadsTheStartValueWhenTheTweenStarts) {
  tween::moveLocalX(box, 10, 1).ease(Ease::Linear);
  tween::moveLocalX(box, 20, 1).ease(Ease::Linear).delay(1);
  // Halfway through the second move, from 10 to 20. Had it read its start when it was made, at 0,
  // it would stand at 10 here.
  runTo(1.5);
  EXPECT_FLOAT_EQ(x(), 15);
  runTo(2);
  EXPECT_FLOAT_EQ(x(), 20);
}

TEST_F(TweenTest, FromValueIsAppliedAtOnceAndTweensToTheGoal) {
  box->setLocalScale({2, 2, 2});
  // Half a second of delay, then 0.5 to 1 over one second: at 1 the tween is halfway, 0.75.
  auto t = tween::scaleUniform(box, 1, 1).from(0.5f).delay(0.5f).ease(Ease::Linear);
  EXPECT_FLOAT_EQ(box->localScale().y, 0.5f);  // before any frame
  runTo(0.25);
  EXPECT_FLOAT_EQ(box->localScale().y, 0.5f);
  runTo(1);
  EXPECT_FLOAT_EQ(box->localScale().y, 0.75f);
  runTo(1.5);
  EXPECT_EQ(box->localScale(), (Vec3{1, 1, 1}));

  box->setLocalPosition({4, 0, 0});
  // With relative(), both the goal and the from value are offsets from the current 4: 4 - 4 = 0
  // and 4 + 2 = 6.
  tween::moveLocalX(box, 2, 1).relative().from(-4).ease(Ease::Linear);  // 0 -> 6
  EXPECT_FLOAT_EQ(x(), 0);
  runTo(2);
  EXPECT_FLOAT_EQ(x(), 3);
  runTo(2.5);
  EXPECT_FLOAT_EQ(x(), 6);
}

TEST_F(TweenTest, LoopTypesMidAndEndValues) {
  struct Row {
    LoopType type;
    int loops;
    double probeT;
    float probe, end;
  };
  // The second loop is running at each probe. Restart is halfway again, 5. Yoyo comes back from
  // 10: 7.5 after a quarter, 2.5 after three quarters. Incremental starts its second loop at 10,
  // so half of it gives 15, and the third ends at 30.
  const Row rows[] = {
      {LoopType::Restart, 3, 1.5, 5, 10},
      {LoopType::Yoyo, 3, 1.25, 7.5f, 10},
      {LoopType::Yoyo, 2, 1.75, 2.5f, 0},
      {LoopType::Incremental, 3, 1.5, 15, 30},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(int(r.type) * 10 + r.loops);
    // The rows share one box and one clock, so the position is reset before the tween starts and
    // times count from t0.
    box->setLocalPosition({0, 0, 0});
    double t0 = now;
    int done = 0;
    auto t = tween::moveLocalX(box, 10, 1).ease(Ease::Linear).loops(r.loops, r.type).onComplete([&] { ++done; });
    runTo(t0 + r.probeT);
    EXPECT_FLOAT_EQ(x(), r.probe);
    // One frame before the end, completion must not have come yet.
    runTo(t0 + r.loops - kDt);
    EXPECT_EQ(done, 0);
    runTo(t0 + r.loops);
    EXPECT_FLOAT_EQ(x(), r.end);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(t.isActive());
  }
  auto endless = tween::moveLocalX(box, 10, 1).loops(-1, LoopType::Yoyo);
  runTo(now + 20);
  EXPECT_TRUE(endless.isActive());
}

TEST_F(TweenTest, KillStopsWithoutCompletionUnlessAsked) {
  GameObject* other = scene.create("Other");
  int done = 0;
  auto count = [&] { ++done; };
  auto a = tween::moveLocalX(box, 10, 1).ease(Ease::Linear).onComplete(count);
  auto b = tween::moveLocalY(box, 10, 1).ease(Ease::Linear).loops(-1).onComplete(count);
  auto c = tween::moveLocalX(other, 10, 4).ease(Ease::Linear).onComplete(count).id("slide");
  auto d = tween::scaleUniform(other, 3, 4).ease(Ease::Linear).onComplete(count);
  runTo(0.5);
  a.kill();
  EXPECT_FALSE(a.isActive());
  // a would have ended at 1; killed at 0.5, it leaves x at 5 and calls nothing.
  runTo(1.5);
  EXPECT_FLOAT_EQ(x(), 5);
  EXPECT_EQ(done, 0);

  EXPECT_EQ(scene.tweens().killTweensOf(box, true), 1);  // only b is left on box
  EXPECT_FLOAT_EQ(box->localPosition().y, 10);            // endless: the end of its loop
  EXPECT_EQ(done, 1);

  // Without the completing flag the callback stays silent, so done remains 1.
  EXPECT_EQ(scene.tweens().killById("slide"), 1);
  EXPECT_EQ(done, 1);
  // d is far from its 4 s end, so the completing kill jumps to the goal and calls back. Repeating
  // it on the ended tween changes nothing.
  d.kill(true);
  EXPECT_FLOAT_EQ(other->localScale().x, 3);
  EXPECT_EQ(done, 2);
  d.kill(true);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(scene.tweens().count(), 0u);
}

TEST_F(TweenTest, ZeroDurationAppliesTheGoalOnItsFirstUpdate) {
  int done = 0;
  tween::moveLocalX(box, 7, 0).onComplete([&] { ++done; });
  // The delay outlasts the first frame (0.125 s), so y is still 0 there and jumps to 3 on the
  // second.
  tween::moveLocalY(box, 3, 0).delay(0.25f);
  EXPECT_FLOAT_EQ(x(), 0);
  runTo(kDt);
  EXPECT_FLOAT_EQ(x(), 7);
  EXPECT_FLOAT_EQ(box->localPosition().y, 0);
  EXPECT_EQ(done, 1);
  runTo(0.25);
  EXPECT_FLOAT_EQ(box->localPosition().y, 3);
  EXPECT_EQ(scene.tweens().count(), 0u);
}

TEST_F(TweenTest, CompletionCallbackMayStartAndKillTweens) {
  auto c = tween::scaleUniform(box, 0, 1).ease(Ease::Linear);
  TweenRef next;
  // The callback runs while the scene is updating its tweens, so it adds one and ends another in
  // the middle of that pass.
  tween::moveLocalX(box, 1, 0.5f).ease(Ease::Linear).onComplete([&] {
    next = tween::moveLocalY(box, 1, 0.5f).ease(Ease::Linear);
    c.kill();
  });
  runTo(0.5);
  EXPECT_TRUE(next.isActive());
  EXPECT_FALSE(c.isActive());
  EXPECT_FLOAT_EQ(box->localScale().x, 0.5f);  // c had its frame before the callback
  EXPECT_FLOAT_EQ(box->localPosition().y, 0);  // made during the tween phase: next frame
  // next has had two frames, 0.25 of its 0.5 s; c stays where the kill left it.
  runTo(0.75);
  EXPECT_FLOAT_EQ(box->localPosition().y, 0.5f);
  EXPECT_FLOAT_EQ(box->localScale().x, 0.5f);
}

// A tween started by a component's update moves in the same frame.
struct Starter : Component {
  bool made = false;
  void update() override {
    if (made) return;
    made = true;
    tween::moveLocalX(gameObject(), 1, 1).ease(Ease::Linear);
  }
};

TEST_F(TweenTest, TweenMadeInAnUpdateAdvancesThatFrame) {
  box->add<Starter>();
  runTo(kDt);  // first-frame set-up and first update
  EXPECT_FLOAT_EQ(x(), kDt);
}

TEST_F(TweenTest, TransformShortcutsDriveTheirOwnProperty) {
  struct Row {
    const char* name;
    std::function<void(GameObject*)> start;
    std::function<float(GameObject*)> read;
    float half;  // value after half the time
  };
  // Several readers add 1000 times a value that must stay still, so a shortcut that touches the
  // wrong property misses the expected number by far. Rotation reads 360 at half of 720, where a
  // wrapped angle would read 0. OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, so 7.5 of 10.
  const Row rows[] = {
      {"rotate does not wrap", [](GameObject* o) { tween::rotate(o, {0, 0, 720}, 1).ease(Ease::Linear); },
       [](GameObject* o) { return o->localEulerAngles().z; }, 360},
      {"anchored y", [](GameObject* o) { tween::anchorPosY(o, 100, 1).ease(Ease::Linear); },
       [](GameObject* o) { return o->anchoredPosition().y + 1000 * o->anchoredPosition().x; }, 50},
      {"anchored x", [](GameObject* o) { tween::anchorPosX(o, 100, 1).ease(Ease::Linear); },
       [](GameObject* o) { return o->anchoredPosition().x + 1000 * o->anchoredPosition().y; }, 50},
      {"world y under a moved parent", [](GameObject* o) { tween::moveY(o, 4, 1).ease(Ease::Linear); },
       [](GameObject* o) { return o->position().y + 1000 * o->localPosition().x; }, 3},
      {"default ease is OutQuad", [](GameObject* o) { tween::moveLocalX(o, 10, 1); },
       [](GameObject* o) { return o->localPosition().x; }, 7.5f},
      {"scale vector", [](GameObject* o) { tween::scale(o, {3, 1, 1}, 1).ease(Ease::Linear); },
       [](GameObject* o) { return o->localScale().x + 1000 * (o->localScale().y - 1); }, 2},
  };
  GameObject* parent = scene.create("Parent");
  // The moved parent tells world from local: the child starts at world y 2, so halfway to 4 is 3.
  parent->setLocalPosition({0, 2, 0});
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    GameObject* o = parent->addChild(r.name);
    r.start(o);
    double t0 = now;
    // The tween is left unfinished; the next row uses a child of its own, so the two don't disturb
    // each other.
    runTo(t0 + 0.5);
    EXPECT_NEAR(r.read(o), r.half, 1e-4);
  }
}

}  // namespace
