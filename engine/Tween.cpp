/*
 * Animates values over time, singly or along the time line of a sequence. Factory builds a tween
 * and TweenManager::adopt() keeps it in active_, while handles go through weak pointers and do
 * nothing once it is gone. update() advances the running tweens that are not nested: a Tween turns
 * elapsed time into a loop number and a fraction, eases the fraction and writes the result through
 * apply(). A Sequence owns its nested tweens and places them with applyAt(). Start values and the
 * layout of a sequence are fixed when play begins, so from-values and items have to be given
 * before that.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"

namespace eng {

namespace {

// Arithmetic for every tweenable type (Color has no operators of its own).
float add(float a, float b) { return a + b; }
Vec2 add(Vec2 a, Vec2 b) { return a + b; }
Vec3 add(Vec3 a, Vec3 b) { return a + b; }
// Channels are not clamped here: a difference may be negative and is still needed as the step of
// an Incremental loop.
Color add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
float sub(float a, float b) { return a - b; }
Vec2 sub(Vec2 a, Vec2 b) { return a - b; }
Vec3 sub(Vec3 a, Vec3 b) { return a - b; }
Color sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
float mul(float a, float s) { return a * s; }
Vec2 mul(Vec2 a, float s) { return a * s; }
Vec3 mul(Vec3 a, float s) { return a * s; }
Color mul(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }

// The ends are exact, so a finished tween sits precisely on its goal.
template <class T>
T mix(T a, T b, float e) {
  if (e == 0) return a;
  if (e == 1) return b;
  return lerp(a, b, e);
}

// Frame times are sums of floats: an end within this many seconds counts as reached.
constexpr double kEps = 1e-5;

// q, or the whole number next to it when within kEps seconds (one unit = unit seconds).
double snap(double q, double unit) {
  // With unit 0.5, q = 1.99999 is 0.000005 s short of 2 and becomes 2, while 1.9 is 0.05 s away
  // and stays. Without this, rounding in the frame times could leave a loop just short of its end.
  double r = std::round(q);
  return std::abs(q - r) * unit < kEps ? r : q;
}

void call(std::function<void()>& f) {
  if (!f) return;
  auto keep = f;  // the callback may replace itself
  keep();
}

}  // namespace

namespace detail {

// Completed and Killed are final: nothing sets a tween back to Running, and update() removes both.
enum class State { Running, Completed, Killed };

// Settings and life cycle shared by single tweens and sequences. The manager advances it, or, when
// nested is set, the parent sequence does.
class TweenCore {
 public:
  virtual ~TweenCore() = default;

  TweenManager* manager = nullptr;
  Ref<GameObject> target;
  // Tells a tween that never had a target, which runs freely, from one whose target is gone, which
  // must stop.
  bool tied = false;
  float delay = 0;
  float duration = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  std::optional<Curve> curve;
  bool relative = false;
  std::function<void()> onStart, onComplete;
  std::string id;
  State state = State::Running;
  bool started = false;  // start value read
  // Seconds since the tween began to be advanced, delay included.
  double elapsed = 0;
  bool nested = false;
  // Weak because the sequence already owns its tweens; a strong pointer back would keep both alive
  // forever.
  std::weak_ptr<TweenCore> parent;

  bool targetLost() const { return tied && !target; }
  // A nested tween counts as active only while its sequence does, and not once the sequence is
  // gone.
  bool active() const {
    if (state != State::Running || targetLost()) return false;
    if (!nested) return true;
    auto p = parent.lock();
    return p && p->active();
  }
  // A curve, when set, takes the place of the ease.
  float eased(float f) const { return curve ? curve->evaluate(f) : evaluate(ease, f); }

  virtual bool isSequence() const { return false; }
  virtual void setFrom(const FromValue&) {}
  virtual void relativeChanged() {}
  // One frame of a tween running on its own.
  virtual void advance(float dt) = 0;
  // Puts the tween at its end (for endless loops: the end of the current loop).
  virtual void finishNow() = 0;

  // The state changes first, so a kill() from inside the callback does nothing. The callback is
  // moved out, so it runs at most once and may set onComplete without destroying itself mid-call.
  void complete() {
    state = State::Completed;
    auto f = std::move(onComplete);
    onComplete = nullptr;
    if (f) f();
  }
};

// A tween of one value (or a point along a path): start, goal, loops and ease.
class Tween : public TweenCore {
 public:
  // A negative result means endless, which a nested tween cannot be, since its sequence needs a
  // finite span. For loops = -1 this gives -1 standing alone and 1 when nested.
  int playLoops() const {
    int n = loops == 0 ? 1 : loops;
    return nested && n < 0 ? 1 : n;
  }
  // Delay and every loop (endless loops inside a sequence play once).
  float span() const { return delay + std::max(duration, 0.f) * float(std::max(playLoops(), 1)); }

  // Puts the value at local time lt (from the creation, delay included).
  void applyAt(double lt) {
    if (targetLost()) return;
    // During the delay a tween that has started is held at its start, which a sequence playing
    // backwards relies on. One that has not started is left alone, so its start value is not read
    // too early.
    if (lt + kEps < delay) {
      if (started) apply(0, 0);
      return;
    }
    if (!begin()) return;
    int n = playLoops();
    int k;
    float f;
    double t = std::max(0.0, lt - delay);
    // No duration means a jump to the end of the last loop, and no division by zero below.
    if (duration <= 0) {
      k = std::max(n, 1) - 1;
      f = 1;
    } else {
      // With delay 1, duration 2 and 3 loops, lt = 4 gives t = 3 and q = 1.5: loop 1, half way. At
      // lt = 7, q is 3, past the last loop, so it becomes loop 2 at fraction 1. Endless loops are
      // not capped.
      double q = snap(t / duration, duration);
      k = int(std::floor(q));
      f = float(q - k);
      if (n > 0 && k >= n) {
        k = n - 1;
        f = 1;
      }
    }
    applyLoop(k, f);
  }

  void advance(float dt) override {
    elapsed += dt;
    if (elapsed + kEps < delay) return;
    applyAt(elapsed);
    // Setters and onStart run inside applyAt() and may kill the tween or destroy its target, so
    // both are tested again before completing.
    if (state != State::Running || targetLost()) return;
    if (playLoops() > 0 && elapsed + kEps >= span()) complete();
    else if (duration <= 0) complete();  // endless loops of nothing: done at once
  }

  // Starts the tween if needed, so the start value is read and onStart runs even when no frame has
  // been played. The state is left to kill(). For endless loops with delay 1 and duration 2,
  // elapsed = 5 gives k = 2, the end of the third loop.
  void finishNow() override {
    if (targetLost() || !begin()) return;
    int n = playLoops();
    int k = n - 1;
    if (n < 0) k = duration > 0 ? int(std::max(0.0, std::floor((elapsed - delay) / duration))) : 0;
    applyLoop(std::max(k, 0), 1);
  }

  // The time line of a sequence driving this tween.
  void rewind() {
    // A tween that has not started has no start value to go back to.
    if (started && !targetLost() && state == State::Running) apply(0, 0);
  }

 protected:
  // Reads the start value once; false when a callback ended the tween.
  bool begin() {
    // The start value is captured before onStart runs, so what that callback changes does not move
    // the starting point.
    if (started) return true;
    started = true;
    capture();
    if (onStart) {
      call(onStart);
      if (state != State::Running || targetLost()) return false;
    }
    return true;
  }
  void applyLoop(int k, float f) {
    // The time fraction is flipped before easing, so odd Yoyo loops retrace the same curve: f =
    // 0.25 on the way back uses the eased value of 0.75.
    bool backwards = loopType == LoopType::Yoyo && k % 2 == 1;
    apply(k, eased(backwards ? 1 - f : f));
  }
  virtual void capture() = 0;
  // e: the eased fraction; k: the loop (for Incremental).
  virtual void apply(int k, float e) = 0;
};

// Reads the animated value through get and writes it through set. A missing getter reads as T{}
// and a missing setter makes writes do nothing.
template <class T>
class ValueTween : public Tween {
 public:
  std::function<T()> get;
  std::function<void(T)> set;
  T to{};

  void setFrom(const FromValue& v) override {
    if (const T* p = std::get_if<T>(&v)) setFromValue(*p);
    else logLine("tween: from() value of the wrong type ignored");
  }
  // The start was already shown by from(), so a change of relative has to show it again. With base
  // 10 and from 3, the start moves from 3 to 13.
  void relativeChanged() override {
    if (hasFrom_ && !started) put(startFromGiven());
  }

 protected:
  void setFromValue(T v) {
    // The value jumps to its start at once, without waiting for the first frame or the delay.
    // base_ has to be read first, because put() overwrites the value it comes from.
    if (started || targetLost()) return;
    base_ = read();
    from_ = v;
    hasFrom_ = true;
    put(startFromGiven());
  }
  void capture() override {
    // After from() the live value is already the start, so the goal is worked out from base_.
    // Value 10, from 3, to 5 runs from 3 to 5, or from 13 to 15 when relative.
    T current = hasFrom_ ? base_ : read();
    a_ = hasFrom_ ? startFromGiven() : current;
    b_ = relative ? add(current, to) : to;
  }
  void apply(int k, float e) override {
    // Each loop goes on from where the last ended. From 0 to 10, loop 2 adds a step of 20 and runs
    // from 20 to 30.
    if (loopType == LoopType::Incremental && k > 0) {
      T step = mul(sub(b_, a_), float(k));
      put(mix(add(a_, step), add(b_, step), e));
    } else {
      put(mix(a_, b_, e));
    }
  }

 private:
  T startFromGiven() const { return relative ? add(base_, from_) : from_; }
  T read() const { return get ? get() : T{}; }
  void put(T v) {
    if (set) set(v);
  }
  T base_{}, from_{}, a_{}, b_{};
  bool hasFrom_ = false;
};

// Scales all three axes to one number; from() takes one number as well.
class UniformScaleTween : public ValueTween<Vec3> {
 public:
  void setFrom(const FromValue& v) override {
    if (const float* p = std::get_if<float>(&v)) setFromValue({*p, *p, *p});
    else ValueTween<Vec3>::setFrom(v);
  }
};

// Moves its target along a line sampled from waypoints; the eased fraction picks the point on it.
class PathTween : public Tween {
 public:
  std::vector<Vec3> waypoints;
  PathType type = PathType::Linear;
  int resolution = 10;
  bool local = false;

 protected:
  void capture() override {
    // The object's place when the tween starts, not when it was made, becomes the first point, so
    // a delayed path sets out from wherever the object is by then. Relative waypoints are offsets
    // from that place.
    GameObject* o = target.get();
    Vec3 start = o ? (local ? o->localPosition() : o->position()) : Vec3{};
    std::vector<Vec3> pts{start};
    for (Vec3 p : waypoints) pts.push_back(relative ? p + start : p);
    // A first waypoint on the start point would only add an empty segment (Bézier points
    // come in fixed groups, so they stay as given).
    if (type != PathType::CubicBezier && pts.size() > 2 && Vec3::distance(pts[0], pts[1]) < 1e-5f)
      pts.erase(pts.begin() + 1);
    line_.emplace(samplePath(type, pts, resolution));
  }
  void apply(int k, float e) override {
    GameObject* o = target.get();
    if (!o || !line_) return;
    const auto& pts = line_->points();
    // The last point is taken directly, so a finished path ends on it without rounding.
    Vec3 p = e == 1 && !pts.empty() ? pts.back() : line_->pointAt(e);
    // Each loop is shifted by the distance between the ends: a path from x = 0 to x = 3 is moved
    // by 6 in loop 2.
    if (loopType == LoopType::Incremental && k > 0 && !pts.empty())
      p = p + (pts.back() - pts.front()) * float(k);
    if (local) o->setLocalPosition(p);
    else o->setPosition(p);
  }

 private:
  std::optional<Polyline> line_;
};

// Plays tweens and callbacks on one time line. A pass is the sequence's own delay followed by its
// content, so the delay comes round again in every loop.
class Sequence : public TweenCore {
 public:
  struct Item {
    std::shared_ptr<Tween> tween;  // or a callback
    std::function<void()> callback;
    float at = 0;          // from the start of the content
    float s = 0, a = 0, e = 0;  // on the time line: placed, starts playing, ends
    bool reached = false;  // done with in the current pass
  };

  Sequence() { ease = Ease::Linear; }
  bool isSequence() const override { return true; }

  // Refuses a tween that has begun, ended, already joined a sequence or belongs to another
  // manager. Another sequence is refused too, because the cast to Tween fails.
  bool add(std::shared_ptr<TweenCore> t, float at) {
    if (!editable()) return false;
    auto tw = std::dynamic_pointer_cast<Tween>(t);
    if (!tw || tw->nested || tw->state != State::Running || tw->started || tw->elapsed > 0 ||
        tw->manager != manager) {
      logLine("tween: only a fresh tween of the same scene can join a sequence");
      return false;
    }
    // From here the manager skips the tween and drops it at its next update; the item's shared
    // pointer keeps it alive.
    tw->nested = true;
    tw->parent = self_;
    Item it;
    it.tween = tw;
    it.at = std::max(at, 0.f);
    items_.push_back(std::move(it));
    lastStart_ = items_.back().at;
    // The cursor marks the end of the content and never moves back: at cursor 2, a tween of span 3
    // placed at 1 moves it to 4, one of span 0.5 leaves it at 2.
    cursor_ = std::max(cursor_, lastStart_ + tw->span());
    return true;
  }
  // A callback takes no time, but it does become the last start, so a join() after it lands at the
  // callback's time.
  void addCallback(std::function<void()> f, float at) {
    if (!editable()) return;
    Item it;
    it.callback = std::move(f);
    it.at = std::max(at, 0.f);
    items_.push_back(std::move(it));
    lastStart_ = items_.back().at;
    cursor_ = std::max(cursor_, lastStart_);
  }
  // Only the cursor moves, so join() still refers to the item before the gap. An interval at the
  // end lengthens the pass.
  void interval(float seconds) {
    if (editable()) cursor_ += std::max(seconds, 0.f);
  }
  float cursor() const { return cursor_; }
  float lastStart() const { return lastStart_; }
  // Has to be set before add(), which hands it to each tween as its parent; without it nested
  // tweens would report themselves inactive.
  void setSelf(std::weak_ptr<TweenCore> s) { self_ = std::move(s); }

  void advance(float dt) override { runTo(elapsed + dt, -1); }

  // Plays through what remains, so callbacks on the way still run; mayComplete is false because
  // kill() completes the sequence afterwards. An endless sequence with passes of 2 s, now in pass
  // 3, goes to time 8, and the cap holds it at the end of pass 3 instead of the start of pass 4.
  void finishNow() override {
    prepare();
    if (loops > 0) runTo(std::max(elapsed, double(loopLength_) * loops), -1, false);
    else runTo(double(loopLength_) * (pass_ + 1), pass_, false);
  }

 private:
  // Once prepared, the sort orders and the loop length are fixed, and a new item would be missing
  // from both.
  bool editable() const {
    if (!prepared_) return true;
    logLine("tween: a sequence cannot change once it plays");
    return false;
  }

  // Runs once, when play begins, and lays out the time line. Spans are read again here because a
  // nested tween's delay or loops may have changed since add().
  void prepare() {
    if (prepared_) return;
    prepared_ = true;
    float pause = std::max(delay, 0.f);
    for (auto& it : items_) {
      // With a sequence delay of 1, an item at 2 and a tween of delay 0.5 and duration 3, s is 3,
      // a is 3.5 and e is 6.5.
      it.s = pause + it.at;
      if (it.tween) {
        it.a = it.s + std::max(it.tween->delay, 0.f);
        it.e = it.s + it.tween->span();
        cursor_ = std::max(cursor_, it.at + it.tween->span());
      } else {
        it.a = it.e = it.s;
      }
    }
    loopLength_ = pause + cursor_;
    for (int i = 0; i < int(items_.size()); ++i) forward_.push_back(i), backward_.push_back(i);
    // Sorted by start for forward passes and by end, latest first, for backward ones, so moveIn()
    // can stop at the first item out of reach. The stable sort keeps items with equal times in the
    // order they were added.
    std::stable_sort(forward_.begin(), forward_.end(), [&](int x, int y) { return items_[x].a < items_[y].a; });
    std::stable_sort(backward_.begin(), backward_.end(), [&](int x, int y) { return items_[x].e > items_[y].e; });
  }

  bool forwardPass() const { return !(loopType == LoopType::Yoyo && pass_ % 2 == 1); }

  // Moves the play head to total time t, pass by pass; a cap keeps it in that pass.
  void runTo(double t, int capPass, bool mayComplete = true) {
    if (state != State::Running) return;
    prepare();
    // onStart runs on the first move, before the sequence's own delay has passed, and may kill the
    // sequence.
    if (!begun_) {
      begun_ = true;
      if (onStart) {
        call(onStart);
        if (state != State::Running) return;
      }
    }
    const double L = loopLength_;
    const bool finite = loops > 0 || L <= 0;  // a sequence of nothing cannot loop forever
    const int n = loops > 0 ? loops : 1;
    // With L = 2 and 3 loops, t = 5 gives q = 2.5: pass 2, position 1. At t = 6, q reaches 3, so
    // the head rests at the end of pass 2 and the sequence completes.
    const double q = L > 0 ? snap(t / L, L) : 0;
    const bool atEnd = L <= 0 || (finite && q >= n);
    int targetPass;
    double pos;
    if (atEnd) {
      targetPass = L <= 0 ? 0 : n - 1;
      pos = L;
    } else {
      targetPass = int(std::floor(q));
      pos = std::clamp((q - targetPass) * L, 0.0, L);
    }
    if (capPass >= 0 && targetPass > capPass) {
      targetPass = capPass;
      pos = L;
    }
    // A long frame may span several passes. Each is played to its end, so its callbacks are not
    // lost, and the state is tested after each because a callback may kill the sequence.
    while (pass_ < targetPass) {
      moveIn(L);
      if (state != State::Running) return;
      ++pass_;
      startPass();
      if (state != State::Running) return;
    }
    moveIn(pos);
    if (state != State::Running) return;
    elapsed = t;
    if (mayComplete && atEnd) complete();
  }

  // A Yoyo pass begins where the last one ended, so only other loop types put the values back. The
  // reached marks are cleared in either case, or the items would not play again.
  void startPass() {
    if (forwardPass() && loopType != LoopType::Yoyo) {
      // Back to the start: the tween that ends last first, so the earliest wins.
      for (int i : backward_)
        if (items_[i].tween && items_[i].tween->state == State::Running) items_[i].tween->rewind();
    }
    for (auto& it : items_) it.reached = false;
  }

  // Plays the current pass up to position p (0..loop length).
  void moveIn(double p) {
    const double L = loopLength_;
    if (forwardPass()) {
      const double cur = p;
      for (int i : forward_) {
        Item& it = items_[i];
        if (it.reached) continue;
        // Items are in order of start, so all the later ones are still ahead as well.
        if (cur + kEps < it.a) break;
        if (it.callback) {
          it.reached = true;
          call(it.callback);
        } else if (skip(it)) {
          it.reached = true;
        } else {
          const bool done = cur + kEps >= it.e;
          // Time is given relative to the item's place, where the tween's own delay begins. An
          // item the head has passed gets its exact end, so a short tween skipped over by a long
          // frame still lands on its goal.
          it.tween->applyAt((done ? it.e : cur) - it.s);
          if (done) {
            it.reached = true;
            // The callback is copied, not moved out, and the state stays Running, so the tween
            // plays and reports again in the next pass.
            if (it.tween->state == State::Running) call(it.tween->onComplete);
          }
        }
        if (state != State::Running) return;
      }
    } else {
      // The head is mirrored: with L = 5, p = 1 means time 4 on the line.
      const double cur = L - p;
      for (int i : backward_) {
        Item& it = items_[i];
        if (it.reached) continue;
        if (cur - kEps > it.e) break;
        // Callbacks are only marked on the way back, not run, and the tweens' onComplete is not
        // called either.
        if (it.callback || skip(it)) {
          it.reached = true;
          continue;
        }
        const bool done = cur - kEps <= it.a;
        // At a the tween has just used up its own delay, so it is put exactly on its start value.
        it.tween->applyAt((done ? it.a : cur) - it.s);
        if (done) it.reached = true;
        if (state != State::Running) return;
      }
    }
  }

  // A nested tween that was killed or lost its target is passed over, and the rest of the sequence
  // plays on.
  static bool skip(const Item& it) { return it.tween->state != State::Running || it.tween->targetLost(); }

  std::weak_ptr<TweenCore> self_;
  std::vector<Item> items_;
  std::vector<int> forward_, backward_;
  float cursor_ = 0;
  float lastStart_ = 0;
  float loopLength_ = 0;
  bool prepared_ = false;
  bool begun_ = false;
  int pass_ = 0;
};

struct Factory {
  // An object uses its own scene's manager, and none when it is in no scene. Without an object the
  // current scene's manager is used, if there is one.
  static TweenManager* managerFor(GameObject* obj) {
    if (obj) return obj->scene() ? &obj->scene()->tweens() : nullptr;
    Scene* s = Scene::current();
    return s ? &s->tweens() : nullptr;
  }

  template <class T, class Tw = ValueTween<T>>
  static ValueTweenRef<T> value(TweenManager* m, GameObject* target, std::function<T()> get,
                                std::function<void(T)> set, T to, float duration) {
    // No manager gives an empty handle, on which the setters and kill() do nothing.
    if (!m) return {};
    auto t = std::make_shared<Tw>();
    init(*t, m, target, duration);
    t->get = std::move(get);
    t->set = std::move(set);
    t->to = to;
    return m->adopt<ValueTweenRef<T>>(std::move(t));
  }

  static void init(TweenCore& t, TweenManager* m, GameObject* target, float duration) {
    t.manager = m;
    // The tie makes the tween stop when the target goes away; without a target it runs until it
    // ends or is killed.
    if (target) {
      t.target = target->ref();
      t.tied = true;
    }
    t.duration = std::max(duration, 0.f);
  }

  static PathTweenRef path(TweenManager* m, GameObject* obj, std::vector<Vec3> pts, float duration,
                           PathType type, int resolution, bool local) {
    // A path moves the object itself, so unlike a value tween it cannot do without one.
    if (!m || !obj) return {};
    auto t = std::make_shared<PathTween>();
    init(*t, m, obj, duration);
    t->waypoints = std::move(pts);
    t->type = type;
    t->resolution = resolution;
    t->local = local;
    return m->adopt<PathTweenRef>(std::move(t));
  }

  static SequenceRef sequence(TweenManager* m, GameObject* target) {
    if (!m) return {};
    auto s = std::make_shared<Sequence>();
    // The duration is 0 because the length comes from the items.
    init(*s, m, target, 0);
    s->setSelf(s);
    return m->adopt<SequenceRef>(std::move(s));
  }
};

}  // namespace detail

using detail::State;

// --- handles

bool TweenRef::isActive() const {
  auto t = t_.lock();
  return t && t->active();
}

// Without complete, the value stays where it is and onComplete does not run. A nested tween is not
// completed even when asked, since its sequence sets its time. The state is tested between steps
// because callbacks in finishNow() or complete() may end the tween first. The manager drops it at
// its next update.
void TweenRef::kill(bool complete) {
  auto t = t_.lock();
  if (!t || t->state != State::Running) return;
  if (complete && !t->nested && !t->targetLost()) {
    t->finishNow();
    if (t->state == State::Running && !t->targetLost()) t->complete();
  }
  if (t->state == State::Running) t->state = State::Killed;
}

void TweenRef::setDelay(float s) const {
  if (auto t = t_.lock()) t->delay = std::max(s, 0.f);
}
void TweenRef::setLoops(int n, LoopType type) const {
  if (auto t = t_.lock()) {
    // 0 becomes 1 and any negative count becomes -1, endless. A sequence has no single value to
    // add up, so Incremental turns into Restart.
    t->loops = n < 0 ? -1 : std::max(n, 1);
    t->loopType = t->isSequence() && type == LoopType::Incremental ? LoopType::Restart : type;
  }
}
void TweenRef::setOnStart(std::function<void()> f) const {
  if (auto t = t_.lock()) t->onStart = std::move(f);
}
void TweenRef::setOnComplete(std::function<void()> f) const {
  if (auto t = t_.lock()) t->onComplete = std::move(f);
}
void TweenRef::setId(std::string id) const {
  if (auto t = t_.lock()) t->id = std::move(id);
}
void TweenRef::setEase(Ease e) const {
  if (auto t = t_.lock()) {
    t->ease = e;
    // eased() prefers a curve, so an old one would hide the new ease.
    t->curve.reset();
  }
}
void TweenRef::setCurve(const Curve& c) const {
  if (auto t = t_.lock()) t->curve = c;
}
void TweenRef::setRelative(bool on) const {
  // Only a real change is passed on, so setting the same mode again does not write the start value
  // a second time.
  if (auto t = t_.lock(); t && t->relative != on) {
    t->relative = on;
    t->relativeChanged();
  }
}
void TweenRef::setFrom(const detail::FromValue& v) const {
  if (auto t = t_.lock()) t->setFrom(v);
}

namespace {
// keep holds the sequence alive while the caller uses the raw pointer. The cast rests on
// isSequence() being true for Sequence alone.
detail::Sequence* asSequence(const std::weak_ptr<detail::TweenCore>& w, std::shared_ptr<detail::TweenCore>& keep) {
  keep = w.lock();
  return keep && keep->isSequence() ? static_cast<detail::Sequence*>(keep.get()) : nullptr;
}
}  // namespace

// Starts at the end of the content so far. Append A of 2 s, join B of 1 s, append C: A and B start
// at 0, C at 2.
SequenceRef& SequenceRef::append(const TweenRef& t) {
  std::shared_ptr<detail::TweenCore> keep;
  if (auto* s = asSequence(t_, keep)) s->add(t.core().lock(), s->cursor());
  return *this;
}
SequenceRef& SequenceRef::join(const TweenRef& t) {
  std::shared_ptr<detail::TweenCore> keep;
  if (auto* s = asSequence(t_, keep)) s->add(t.core().lock(), s->lastStart());
  return *this;
}
// A time past the end leaves a gap and a negative one counts as 0.
SequenceRef& SequenceRef::insert(float at, const TweenRef& t) {
  std::shared_ptr<detail::TweenCore> keep;
  if (auto* s = asSequence(t_, keep)) s->add(t.core().lock(), at);
  return *this;
}
SequenceRef& SequenceRef::appendInterval(float seconds) {
  std::shared_ptr<detail::TweenCore> keep;
  if (auto* s = asSequence(t_, keep)) s->interval(seconds);
  return *this;
}
SequenceRef& SequenceRef::appendCallback(std::function<void()> f) {
  std::shared_ptr<detail::TweenCore> keep;
  if (auto* s = asSequence(t_, keep)) s->addCallback(std::move(f), s->cursor());
  return *this;
}
SequenceRef& SequenceRef::insertCallback(float at, std::function<void()> f) {
  std::shared_ptr<detail::TweenCore> keep;
  if (auto* s = asSequence(t_, keep)) s->addCallback(std::move(f), at);
  return *this;
}

// --- manager

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

template <class H>
H TweenManager::adopt(std::shared_ptr<detail::TweenCore> t) {
  // Taken before the move, which leaves t empty.
  std::weak_ptr<detail::TweenCore> w = t;
  active_.push_back(std::move(t));
  return H(w);
}

void TweenManager::update(float dt) {
  // Tweens made by callbacks during this pass wait for the next frame.
  const std::size_t n = active_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // A copy, not a reference: a callback may add a tween and make the vector reallocate during
    // advance().
    std::shared_ptr<detail::TweenCore> t = active_[i];
    if (t->nested || t->state != State::Running) continue;
    if (t->targetLost()) {
      t->state = State::Killed;
      continue;
    }
    t->advance(dt);
  }
  // Removal waits until the loop is over, so indexes stay valid. Nested tweens leave here too, as
  // their sequence owns them now.
  std::erase_if(active_, [](const auto& t) { return t->nested || t->state != State::Running || t->targetLost(); });
}

// Ended tweens stay listed until the next update(), so the size of the list would count too many.
std::size_t TweenManager::count() const {
  return std::size_t(std::count_if(active_.begin(), active_.end(), [](const auto& t) {
    return !t->nested && t->state == State::Running && !t->targetLost();
  }));
}

ValueTweenRef<float> TweenManager::floatTo(GameObject* target, std::function<float()> get,
                                           std::function<void(float)> set, float to, float duration) {
  return detail::Factory::value<float>(this, target, std::move(get), std::move(set), to, duration);
}
ValueTweenRef<Vec2> TweenManager::vec2To(GameObject* target, std::function<Vec2()> get,
                                         std::function<void(Vec2)> set, Vec2 to, float duration) {
  return detail::Factory::value<Vec2>(this, target, std::move(get), std::move(set), to, duration);
}
ValueTweenRef<Vec3> TweenManager::vec3To(GameObject* target, std::function<Vec3()> get,
                                         std::function<void(Vec3)> set, Vec3 to, float duration) {
  return detail::Factory::value<Vec3>(this, target, std::move(get), std::move(set), to, duration);
}
ValueTweenRef<Color> TweenManager::colorTo(GameObject* target, std::function<Color()> get,
                                           std::function<void(Color)> set, Color to, float duration) {
  return detail::Factory::value<Color>(this, target, std::move(get), std::move(set), to, duration);
}
PathTweenRef TweenManager::path(GameObject* target, std::vector<Vec3> waypoints, float duration,
                                PathType type, int resolution, bool local) {
  return detail::Factory::path(this, target, std::move(waypoints), duration, type, resolution, local);
}
SequenceRef TweenManager::sequence(GameObject* target) { return detail::Factory::sequence(this, target); }

namespace {
template <class Pred>
int killWhere(const std::vector<std::shared_ptr<detail::TweenCore>>& list, bool complete, Pred pred) {
  // Completion callbacks may add tweens: work on a copy.
  auto copy = list;
  int n = 0;
  for (auto& t : copy) {
    // The state is tested on each turn, since the callbacks of an earlier kill may already have
    // ended a later tween of the copy.
    if (t->nested || t->state != State::Running || t->targetLost() || !pred(*t)) continue;
    TweenRef(t).kill(complete);
    ++n;
  }
  return n;
}
}  // namespace

// Sequences tied to the target match as well. Tweens inside a sequence are passed over by
// killWhere(), even when they move this target.
int TweenManager::killTweensOf(const GameObject* target, bool complete) {
  if (!target) return 0;
  return killWhere(active_, complete, [&](const detail::TweenCore& t) { return t.tied && t.target.get() == target; });
}

int TweenManager::killById(std::string_view id, bool complete) {
  return killWhere(active_, complete, [&](const detail::TweenCore& t) { return t.id == id; });
}

// Nothing is completed, so values stay where they are and onComplete does not run.
void TweenManager::killAll() { killWhere(active_, false, [](const detail::TweenCore&) { return true; }); }

// --- shortcuts

namespace tween {

using detail::Factory;

// The lambdas hold a bare pointer and rely on the tie to o: applyAt() returns before using them
// once the object is gone.
ValueTweenRef<Vec3> move(GameObject* o, Vec3 to, float d) {
  if (!o) return {};
  return Factory::value<Vec3>(Factory::managerFor(o), o, [o] { return o->position(); },
                              [o](Vec3 v) { o->setPosition(v); }, to, d);
}
// The position is read again on each write and only x is replaced, so a moveY() on the same object
// can run at the same time.
ValueTweenRef<float> moveX(GameObject* o, float x, float d) {
  if (!o) return {};
  return Factory::value<float>(Factory::managerFor(o), o, [o] { return o->position().x; },
                               [o](float v) {
                                 Vec3 p = o->position();
                                 p.x = v;
                                 o->setPosition(p);
                               },
                               x, d);
}
ValueTweenRef<float> moveY(GameObject* o, float y, float d) {
  if (!o) return {};
  return Factory::value<float>(Factory::managerFor(o), o, [o] { return o->position().y; },
                               [o](float v) {
                                 Vec3 p = o->position();
                                 p.y = v;
                                 o->setPosition(p);
                               },
                               y, d);
}
ValueTweenRef<Vec3> moveLocal(GameObject* o, Vec3 to, float d) {
  if (!o) return {};
  return Factory::value<Vec3>(Factory::managerFor(o), o, [o] { return o->localPosition(); },
                              [o](Vec3 v) { o->setLocalPosition(v); }, to, d);
}
ValueTweenRef<float> moveLocalX(GameObject* o, float x, float d) {
  if (!o) return {};
  return Factory::value<float>(Factory::managerFor(o), o, [o] { return o->localPosition().x; },
                               [o](float v) {
                                 Vec3 p = o->localPosition();
                                 p.x = v;
                                 o->setLocalPosition(p);
                               },
                               x, d);
}
ValueTweenRef<float> moveLocalY(GameObject* o, float y, float d) {
  if (!o) return {};
  return Factory::value<float>(Factory::managerFor(o), o, [o] { return o->localPosition().y; },
                               [o](float v) {
                                 Vec3 p = o->localPosition();
                                 p.y = v;
                                 o->setLocalPosition(p);
                               },
                               y, d);
}
ValueTweenRef<Vec2> anchorPos(GameObject* o, Vec2 to, float d) {
  if (!o) return {};
  return Factory::value<Vec2>(Factory::managerFor(o), o, [o] { return o->anchoredPosition(); },
                              [o](Vec2 v) { o->setAnchoredPosition(v); }, to, d);
}
// The other coordinate is taken from the live position, so the two axes can be tweened separately.
ValueTweenRef<float> anchorPosX(GameObject* o, float x, float d) {
  if (!o) return {};
  return Factory::value<float>(Factory::managerFor(o), o, [o] { return o->anchoredPosition().x; },
                               [o](float v) { o->setAnchoredPosition({v, o->anchoredPosition().y}); }, x, d);
}
ValueTweenRef<float> anchorPosY(GameObject* o, float y, float d) {
  if (!o) return {};
  return Factory::value<float>(Factory::managerFor(o), o, [o] { return o->anchoredPosition().y; },
                               [o](float v) { o->setAnchoredPosition({o->anchoredPosition().x, v}); }, y, d);
}
ValueTweenRef<Vec3> scale(GameObject* o, Vec3 to, float d) {
  if (!o) return {};
  return Factory::value<Vec3>(Factory::managerFor(o), o, [o] { return o->localScale(); },
                              [o](Vec3 v) { o->setLocalScale(v); }, to, d);
}
// The tween works on all three axes, but the handle is rewrapped for float so that a single number
// given to setFrom() reaches UniformScaleTween. An uneven start evens out: from (1, 2, 1) to 3,
// half way is (2, 2.5, 2).
ValueTweenRef<float> scaleUniform(GameObject* o, float to, float d) {
  if (!o) return {};
  auto h = Factory::value<Vec3, detail::UniformScaleTween>(Factory::managerFor(o), o, [o] { return o->localScale(); },
                                                           [o](Vec3 v) { o->setLocalScale(v); }, Vec3{to, to, to}, d);
  return ValueTweenRef<float>(h.core());
}
// The angles are mixed as plain numbers, with no search for the shorter turn: from 350 to 10 runs
// down through 180.
ValueTweenRef<Vec3> rotate(GameObject* o, Vec3 euler, float d) {
  if (!o) return {};
  return Factory::value<Vec3>(Factory::managerFor(o), o, [o] { return o->localEulerAngles(); },
                              [o](Vec3 v) { o->setLocalEulerAngles(v); }, euler, d);
}
PathTweenRef path(GameObject* o, std::vector<Vec3> waypoints, float d, PathType type, int resolution, bool local) {
  return Factory::path(Factory::managerFor(o), o, std::move(waypoints), d, type, resolution, local);
}

ValueTweenRef<float> floatTo(GameObject* target, std::function<float()> get, std::function<void(float)> set,
                             float to, float d) {
  return Factory::value<float>(Factory::managerFor(target), target, std::move(get), std::move(set), to, d);
}
// The tween is tied to the object, while the Ref covers the slider itself: if it goes and the
// object stays, reads give 0 and writes do nothing.
ValueTweenRef<float> sliderValue(Slider* slider, float to, float d) {
  GameObject* o = slider ? slider->gameObject() : nullptr;
  Ref<Slider> ref = o ? o->getRef<Slider>() : Ref<Slider>();
  return floatTo(
      o, [ref] { return ref ? ref->value() : 0.f; },
      [ref](float v) {
        if (ref) ref->setValue(v);
      },
      to, d);
}
ValueTweenRef<Vec2> vec2To(GameObject* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                           float d) {
  return Factory::value<Vec2>(Factory::managerFor(target), target, std::move(get), std::move(set), to, d);
}
ValueTweenRef<Vec3> vec3To(GameObject* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                           float d) {
  return Factory::value<Vec3>(Factory::managerFor(target), target, std::move(get), std::move(set), to, d);
}
ValueTweenRef<Color> colorTo(GameObject* target, std::function<Color()> get, std::function<void(Color)> set,
                             Color to, float d) {
  return Factory::value<Color>(Factory::managerFor(target), target, std::move(get), std::move(set), to, d);
}

SequenceRef sequence(GameObject* target) { return Factory::sequence(Factory::managerFor(target), target); }

int killTweensOf(GameObject* target, bool complete) {
  // managerFor() would pick the current scene for a null target, so null is caught first and gives
  // 0.
  TweenManager* m = target ? Factory::managerFor(target) : nullptr;
  return m ? m->killTweensOf(target, complete) : 0;
}

}  // namespace tween

}  // namespace eng
