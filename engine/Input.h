#pragma once
// Pointer and keyboard input. The app (SDL events) or a test feeds samples before a frame;
// the scene calls process() at the start of every frame, which updates the per-frame
// queries and dispatches pointer events to handler components.
//
// Events go to the topmost ray-cast element under the pointer (the last one drawn) and
// bubble up to the nearest object, itself included, that has an enabled handler of their
// kind; every such handler on that object receives the event. Targets are chosen at the
// press from what lies under it:
//   pointer-down at the press; pointer-up at the release, wherever the pointer is then
//   drag: begins once the pointer has moved dragThreshold canvas units from the press
//   click: press and release over the same click handler, with no drag in between. A drag
//          that begins (on a scroll view above a button, say) cancels the click.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace eng {

class Scene;
class InputField;

// 1 world unit = 192 canvas units; the interface plane lies at world z = 90.
constexpr float kCanvasUnitsPerWorld = 192.f;
constexpr float kInterfaceDepth = 90.f;

// An object's local xy plane -> canvas space (the projection along z).
Affine2 localToCanvas(const GameObject& o);
Affine2 worldToCanvasXf(const Mat34& world);
Vec2 canvasToLocal(const GameObject& o, Vec2 canvasPoint);

struct PointerEvent {
  Vec2 position;       // canvas space, now
  Vec2 pressPosition;  // where this press began
  Vec2 delta;          // since the previous event of this press
  GameObject* hit = nullptr;  // topmost ray-cast object under the pointer now (may be null)
  bool dragging = false;
};

// One pointer sample as process() handled it: where, the button after it, and whether it
// began or ended a press.
struct PointerSampleState {
  Vec2 position;
  bool down = false, pressed = false, released = false;
};

struct PointerDownHandler {
  virtual ~PointerDownHandler() = default;
  virtual void onPointerDown(PointerEvent& e) = 0;
};
struct PointerUpHandler {
  virtual ~PointerUpHandler() = default;
  virtual void onPointerUp(PointerEvent& e) = 0;
};
struct ClickHandler {
  virtual ~ClickHandler() = default;
  virtual void onPointerClick(PointerEvent& e) = 0;
};
struct DragHandler {
  virtual ~DragHandler() = default;
  // At the press, before any movement (a scroll view stops gliding here).
  virtual void onPotentialDrag(PointerEvent&) {}
  virtual void onBeginDrag(PointerEvent&) {}
  virtual void onDrag(PointerEvent& e) = 0;
  virtual void onEndDrag(PointerEvent&) {}
};

enum class Key { Backspace, Enter };

class InputSystem {
 public:
  // --- feeding (before Scene::step). Each call is one sample, handled in order, so a
  // press and release within one poll of the window still make a click.
  void feed(Vec2 canvasPoint, bool down);
  void typeText(const std::string& utf8);  // for the focused text input
  void pressKey(Key k);
  // The second press of a double tap: a press that begins before the scene time `until`
  // within kDoubleTapRadius of `at` is dropped whole, release included (nothing is pressed,
  // clicked or dragged, and its samples are not listed for the frame).
  static constexpr float kDoubleTapRadius = 80;  // canvas units
  void holdPresses(double until, Vec2 at) {
    holdUntil_ = until;
    holdAt_ = at;
  }

  // Called by the scene at the start of every frame.
  void process(Scene& s);

  // --- queries (valid for the current frame)
  Vec2 pointerPosition() const { return pos_; }
  bool pointerDown() const { return down_; }
  bool pointerPressedThisFrame() const { return pressed_; }
  bool pointerReleasedThisFrame() const { return released_; }
  bool dragging() const { return dragging_; }
  // Every sample of this frame in order, the release included. Several may arrive in one
  // frame (a fast drag, a queued press and release); a reader of the pointer that follows
  // its path must walk these rather than read the last position.
  const std::vector<PointerSampleState>& pointerSamplesThisFrame() const { return frameSamples_; }

  // The orthographic camera: canvas point -> world point at a depth, and back.
  static Vec3 screenToWorld(Vec2 canvasPoint, float depth);
  static Vec2 worldToScreen(Vec3 world);
  // The topmost showing ray-cast element under a canvas point, or null.
  static GameObject* raycast(const Scene& s, Vec2 canvasPoint);
  // The canvas point at the centre of an object's rectangle (where a tap presses it).
  static Vec2 canvasPointOf(const GameObject& o);

  // The input of the current scene (an idle one when there is none).
  static InputSystem& current();

  // --- focus of text inputs
  InputField* focused() const { return focused_.get(); }
  void focus(InputField* field);  // ends the edit of the field focused before
  void clearFocus();              // ends the edit of the focused field

  float dragThreshold = 10;  // canvas units

 private:
  struct Sample {
    Vec2 p;
    bool down;
  };
  struct KeyInput {
    std::string text;  // empty for a key press
    Key key = Key::Enter;
  };
  void beginPress(Scene& s);
  void movePress();
  void endPress(Scene& s);
  PointerEvent makeEvent(GameObject* hit) const;

  std::vector<Sample> samples_;
  std::vector<PointerSampleState> frameSamples_;
  std::vector<KeyInput> keys_;
  Vec2 pos_, pressPos_, lastPos_;
  bool down_ = false, pressed_ = false, released_ = false, dragging_ = false;
  bool swallowing_ = false;  // inside a press that began while presses were held
  double holdUntil_ = -1;
  Vec2 holdAt_;
  Ref<GameObject> downTarget_, upTarget_, clickTarget_, dragTarget_;
  Ref<InputField> focused_;
};

}  // namespace eng
