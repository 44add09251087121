#pragma once
// Tweens: values that move towards a goal over time, and sequences of them.
//
//   eng::tween::scaleUniform(icon, 1, 0.6f).from(0).ease(eng::Ease::OutBack);
//   auto seq = eng::tween::sequence(box);
//   seq.append(eng::tween::moveLocalX(box, 10, 0.1f)).appendInterval(0.5f).appendCallback(done);
//
// Timing. Every tween advances by the dt the scene hands to update(), once per frame, after
// routines. A tween created before the tween phase of a frame (in an update, a routine, a
// button handler) advances in that same frame by that frame's dt; one created during the
// tween phase (in a completion callback) first advances in the next frame.
//
// A tween reads its start value when it starts, i.e. when its delay has run out, unless it
// was given one with from(), which is applied at once. Delay time left over within a frame
// is carried into the tween. Default ease: OutQuad.
//
// A tween is tied to its target object: once the object is destroyed the tween ends without
// a callback and never touches it again. A tween without a target (nullptr) runs to its end.
//
// Loops: a count, or -1 for endless. Restart jumps back to the start value, Yoyo plays every
// second loop backwards, Incremental moves each loop on by (end - start). A tween's delay
// comes once, before its first loop. onComplete runs once, after the last loop; kill() stops
// without it unless asked to complete (which puts the tween at its end first).
//
// Sequences place tweens and callbacks on a time line; the sequence drives them (they are
// taken off the manager when added). A sequence's delay is a pause at the start of its time
// line, so it repeats on every loop (and in a Yoyo loop it is played backwards like the rest).
// Restart loops rewind every tween of the sequence to its start value, last first, before
// playing again. Callbacks run when the play head passes them going forwards. A tween whose
// target has died is skipped. Sequences cannot be nested.
//
// Empty handles (default-made, or for a null object) accept every call and do nothing.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/PathMath.h"

namespace eng {

class GameObject;
class TweenManager;

enum class LoopType { Restart, Yoyo, Incremental };

namespace detail {
class TweenCore;
struct Factory;
using FromValue = std::variant<float, Vec2, Vec3, Color>;
}  // namespace detail

// A handle to a tween or a sequence. It does not keep the tween alive.
class TweenRef {
 public:
  TweenRef() = default;
  explicit TweenRef(std::weak_ptr<detail::TweenCore> t) : t_(std::move(t)) {}

  // Running: neither completed, killed nor ended by its target's death. A tween inside a
  // sequence is active while its sequence is.
  bool isActive() const;
  // Stops the tween. With complete, it is first put at its end (a sequence runs through the
  // rest of its time line) and onComplete runs. A tween inside a sequence is skipped from
  // then on (and never completed by this).
  void kill(bool complete = false);

  const std::weak_ptr<detail::TweenCore>& core() const { return t_; }

 protected:
  void setDelay(float s) const;
  void setLoops(int n, LoopType type) const;
  void setOnStart(std::function<void()> f) const;
  void setOnComplete(std::function<void()> f) const;
  void setId(std::string id) const;
  void setEase(Ease e) const;
  void setCurve(const Curve& c) const;
  void setRelative(bool on) const;
  void setFrom(const detail::FromValue& v) const;

  std::weak_ptr<detail::TweenCore> t_;
};

// Settings shared by tweens and sequences; each returns the handle for chaining.
template <class Self>
class TweenOptions : public TweenRef {
 public:
  using TweenRef::TweenRef;
  // Seconds before the start (for a sequence: the pause at the start of every loop).
  Self& delay(float seconds) { setDelay(seconds); return self(); }
  // count: number of plays (1 = no repeat), -1 = endless. Sequences loop Restart or Yoyo.
  Self& loops(int count, LoopType type = LoopType::Restart) { setLoops(count, type); return self(); }
  Self& onStart(std::function<void()> f) { setOnStart(std::move(f)); return self(); }
  Self& onComplete(std::function<void()> f) { setOnComplete(std::move(f)); return self(); }
  // A name to kill by (TweenManager::killById).
  Self& id(std::string name) { setId(std::move(name)); return self(); }

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

template <class Self>
class EasedOptions : public TweenOptions<Self> {
 public:
  using TweenOptions<Self>::TweenOptions;
  Self& ease(Ease e) { this->setEase(e); return static_cast<Self&>(*this); }
  // A hand-drawn ease: the curve's value at the fraction of time, 0..1.
  Self& ease(const Curve& c) { this->setCurve(c); return static_cast<Self&>(*this); }
  // The goal (and a from() value) are offsets from the value at the start.
  Self& relative(bool on = true) { this->setRelative(on); return static_cast<Self&>(*this); }
};

// A tween of one value of type T.
template <class T>
class ValueTweenRef : public EasedOptions<ValueTweenRef<T>> {
 public:
  using EasedOptions<ValueTweenRef<T>>::EasedOptions;
  // Starts from this value (applied at once) instead of the value at the start; the goal
  // stays the one given at creation.
  ValueTweenRef& from(T value) { this->setFrom(detail::FromValue(value)); return *this; }
};

class PathTweenRef : public EasedOptions<PathTweenRef> {
 public:
  using EasedOptions<PathTweenRef>::EasedOptions;
};

class SequenceRef : public TweenOptions<SequenceRef> {
 public:
  using TweenOptions<SequenceRef>::TweenOptions;
  // Adds a freshly made tween (not yet advanced) at the end of the time line.
  SequenceRef& append(const TweenRef& t);
  // Adds a tween starting with the element added last.
  SequenceRef& join(const TweenRef& t);
  // Adds a tween at a time from the start of the time line (after the start pause).
  SequenceRef& insert(float at, const TweenRef& t);
  SequenceRef& appendInterval(float seconds);
  SequenceRef& appendCallback(std::function<void()> f);
  SequenceRef& insertCallback(float at, std::function<void()> f);

  SequenceRef& append(const SequenceRef&) = delete;
  SequenceRef& join(const SequenceRef&) = delete;
  SequenceRef& insert(float, const SequenceRef&) = delete;
};

// Owned by the scene; runs every tween of the scene.
class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  void update(float dt);
  // Tweens and sequences running on their own (not those inside sequences).
  std::size_t count() const;

  // Tweens of any value through a getter and a setter. target ties the tween to an object
  // (nullptr: tied to none).
  ValueTweenRef<float> floatTo(GameObject* target, std::function<float()> get,
                               std::function<void(float)> set, float to, float duration);
  ValueTweenRef<Vec2> vec2To(GameObject* target, std::function<Vec2()> get,
                             std::function<void(Vec2)> set, Vec2 to, float duration);
  ValueTweenRef<Vec3> vec3To(GameObject* target, std::function<Vec3()> get,
                             std::function<void(Vec3)> set, Vec3 to, float duration);
  ValueTweenRef<Color> colorTo(GameObject* target, std::function<Color()> get,
                               std::function<void(Color)> set, Color to, float duration);
  // Moves target along its position at the start followed by the waypoints (for cubic
  // Bézier: control, control, end per segment), at constant speed along the sampled curve;
  // world or local (parent space) positions.
  PathTweenRef path(GameObject* target, std::vector<Vec3> waypoints, float duration,
                    PathType type = PathType::Linear, int resolution = 10, bool local = false);
  SequenceRef sequence(GameObject* target = nullptr);

  // Kills the running tweens and sequences tied to target (not tweens inside sequences);
  // returns how many.
  int killTweensOf(const GameObject* target, bool complete = false);
  int killById(std::string_view id, bool complete = false);
  void killAll();

 private:
  friend struct detail::Factory;
  template <class H>
  H adopt(std::shared_ptr<detail::TweenCore> t);

  std::vector<std::shared_ptr<detail::TweenCore>> active_;
};

// Shortcuts that find the manager through the object's scene (for a null target: the
// current scene). A null object for a transform tween gives an empty handle.
class Slider;

namespace tween {
ValueTweenRef<Vec3> move(GameObject* obj, Vec3 worldTo, float duration);
ValueTweenRef<float> moveX(GameObject* obj, float worldX, float duration);
ValueTweenRef<float> moveY(GameObject* obj, float worldY, float duration);
ValueTweenRef<Vec3> moveLocal(GameObject* obj, Vec3 to, float duration);
ValueTweenRef<float> moveLocalX(GameObject* obj, float x, float duration);
ValueTweenRef<float> moveLocalY(GameObject* obj, float y, float duration);
ValueTweenRef<Vec2> anchorPos(GameObject* obj, Vec2 to, float duration);
ValueTweenRef<float> anchorPosX(GameObject* obj, float x, float duration);
ValueTweenRef<float> anchorPosY(GameObject* obj, float y, float duration);
ValueTweenRef<Vec3> scale(GameObject* obj, Vec3 to, float duration);
// Scales every axis to `to` (from the current scale vector); from() takes one number too.
ValueTweenRef<float> scaleUniform(GameObject* obj, float to, float duration);
// Local Euler angles in degrees, taken literally: 0 to 720 turns twice.
ValueTweenRef<Vec3> rotate(GameObject* obj, Vec3 euler, float duration);
PathTweenRef path(GameObject* obj, std::vector<Vec3> waypoints, float duration,
                  PathType type = PathType::Linear, int resolution = 10, bool local = false);

ValueTweenRef<float> floatTo(GameObject* target, std::function<float()> get,
                             std::function<void(float)> set, float to, float duration);
ValueTweenRef<Vec2> vec2To(GameObject* target, std::function<Vec2()> get,
                           std::function<void(Vec2)> set, Vec2 to, float duration);
ValueTweenRef<Vec3> vec3To(GameObject* target, std::function<Vec3()> get,
                           std::function<void(Vec3)> set, Vec3 to, float duration);
ValueTweenRef<Color> colorTo(GameObject* target, std::function<Color()> get,
                             std::function<void(Color)> set, Color to, float duration);
// A slider's value, on the slider's object; the tween leaves a slider that is gone alone.
ValueTweenRef<float> sliderValue(Slider* slider, float to, float duration);

SequenceRef sequence(GameObject* target = nullptr);
int killTweensOf(GameObject* target, bool complete = false);
}  // namespace tween

}  // namespace eng
