#pragma once
// Interface widgets as components: what they hold, how they react to pointer events, and
// what they draw (Draw.cpp walks the tree and asks each Graphic for its primitives).
// Fields are public so that builders set them and tweens drive them directly.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Backend.h"
#include "engine/Component.h"
#include "engine/Input.h"

namespace eng {

// A list of listeners. Listeners bound when the scene is built are kept apart from those
// added at run time: removeAllListeners() drops only the run-time ones. invoke() runs on a
// snapshot taken when it starts (bound first, then run-time, each in the order added), so
// listeners added or removed by a listener take effect from the next invoke.
template <class... A>
class Event {
 public:
  using Fn = std::function<void(A...)>;
  int addListener(Fn f) {
    runtime_.push_back({nextId_, std::move(f)});
    return nextId_++;
  }
  void removeListener(int id) {
    std::erase_if(runtime_, [id](const Entry& e) { return e.id == id; });
  }
  void removeAllListeners() { runtime_.clear(); }
  void bindListener(Fn f) { bound_.push_back({nextId_++, std::move(f)}); }
  int listenerCount() const { return int(bound_.size() + runtime_.size()); }
  void invoke(A... a) {
    std::vector<Fn> snapshot;
    snapshot.reserve(bound_.size() + runtime_.size());
    for (auto& e : bound_) snapshot.push_back(e.fn);
    for (auto& e : runtime_) snapshot.push_back(e.fn);
    for (auto& f : snapshot)
      if (f) f(a...);
  }

 private:
  struct Entry {
    int id;
    Fn fn;
  };
  std::vector<Entry> bound_, runtime_;
  int nextId_ = 1;
};

// Per-object step of the draw walk: what a graphic hands the back end.
struct DrawContext {
  RenderBackend& backend;
  Affine2 xf;          // the object's local space -> canvas space
  const Mat34& world;  // the object's local -> world
  float alpha;         // product of the group alphas above, this object's included
};

// Something drawn; a ray-cast target can be hit by the pointer.
class Graphic : public Component {
 public:
  bool raycastTarget = true;
  virtual void draw(DrawContext& ctx) = 0;
  // Whether a point of the object's local space hits it (default: its rectangle).
  virtual bool hitTest(Vec2 local) const;
};

// Components that settle what they show just before their object is drawn (slider fills,
// tints of buttons).
struct DrawPrep {
  virtual ~DrawPrep() = default;
  virtual void prepareDraw() = 0;
};

// ---------------------------------------------------------------- image

enum class ImageType { Simple, Sliced };

class Image : public Graphic {
 public:
  std::string sprite;   // resource path the texture came from, if any
  TextureInfo texture;  // id 0: the rectangle is filled with the colour
  Color color;
  ImageType type = ImageType::Simple;
  Borders borders;        // used when Sliced
  float borderScale = 1;  // local units per texture pixel of the borders
  bool preserveAspect = false;
  // Multiplies color; owned by a Selectable that uses this image as its target.
  Color tint;
  // Multiplies color too while the sprite asked for could not be loaded: a button whose
  // picture is missing is still a box of its own colour, and its white caption shows.
  Color missingColor;

  // Loads a sprite by resource path ("sprites/coin") through the installed back end.
  void setSprite(const std::string& path);
  void setTexture(TextureInfo t, std::string path = {});
  float alpha() const { return color.a; }
  void setAlpha(float a) { color.a = a; }

  // The drawn rectangle in local space: the object's rectangle (fitted to the texture's
  // aspect when asked), or for objects without one the texture's size about the origin.
  LocalRect drawRect() const;
  void draw(DrawContext& ctx) override;
  bool hitTest(Vec2 local) const override {
    LocalRect r = drawRect();
    return r.width > 0 && r.height > 0 && r.contains(local);
  }
};

// ---------------------------------------------------------------- text

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

struct TextLine {
  std::string text;    // logical, as in the Text (the back end orders right-to-left lines)
  float x = 0, y = 0;  // lower-left corner of the line box, local space
  float width = 0;
};

struct TextLayout {
  int fontSize = 0;  // the size used (best fit may pick another than fontSize)
  float lineHeight = 0;
  std::vector<TextLine> lines;
};

// Digits as the player reads them, whichever way a line is drawn: ASCII digits become
// Persian digits (U+06F0..U+06F9). A word holding a Latin letter (an invite code, an
// address) keeps its digits as typed; digits of other scripts stay as they are.
std::u32string withPersianDigits(std::u32string line);

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  int fontSize = 40;  // canvas units
  FontStyle style = FontStyle::Regular;
  Color color;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;  // break lines at the rectangle's width
  float lineSpacing = 1;
  bool bestFit = false;  // the largest size in [minSize, maxSize] that fits the rectangle
  int minSize = 10, maxSize = 40;
  // Right-to-left mode: lines break in logical order at blanks, the back end orders and
  // shapes each line, and left alignment becomes right alignment.
  bool rtl = false;

  // Measures text for every layout; null means the installed render back end.
  static void setMeasurer(RenderBackend* m);
  static RenderBackend& measurer();

  float alpha() const { return color.a; }
  void setAlpha(float a) { color.a = a; }

  TextLayout layout() const;
  // Size of the text at fontSize: the widest line without wrapping; the height with
  // wrapping at the rectangle's width.
  float preferredWidth() const;
  float preferredHeight() const;

  void draw(DrawContext& ctx) override;

 private:
  std::vector<std::string> breakLines(int size, float maxWidth) const;
  float widthOf(const std::string& line, int size) const;
  float lineHeightAt(int size) const;

  struct LayoutKey {
    std::string text;
    int fontSize, style, alignment;
    bool wrap, bestFit, rtl;
    int minSize, maxSize;
    float lineSpacing, x, y, w, h;
    const void* measurer;
    bool operator==(const LayoutKey&) const = default;
  };
  mutable std::optional<std::pair<LayoutKey, TextLayout>> cache_;
};

// ---------------------------------------------------------------- group transparency

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;    // false: the widgets below take no input
  bool blocksRaycasts = true;  // false: nothing below is hit by the pointer
  // False while the panel closes: presses still land on its buttons (not on what lies
  // behind) but click nothing, and the buttons keep their look.
  bool acceptsClicks = true;
  // False when any enabled group on o or above it is not interactable.
  static bool allowsInteraction(const GameObject* o);
  // False when any enabled group on o or above it does not accept clicks.
  static bool allowsClicks(const GameObject* o);
  // Switches the clicks of o's subtree through a group on o (added when o has none).
  static void setAcceptsClicks(GameObject* o, bool accepts);
};

// ---------------------------------------------------------------- selectables

// Base of the widgets that take input: interactable state and the tint of a target image.
class Selectable : public Component, public PointerDownHandler, public PointerUpHandler, public DrawPrep {
 public:
  bool interactable = true;
  Ref<Image> targetGraphic;  // empty: the Image on this object
  Color normalColor = Color::white();
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // Own switch and every group above.
  bool isInteractable() const;
  // Whether a click now acts: interactable, and not in a panel that is closing.
  bool takesClick() const;
  bool pressed() const { return pressed_; }
  Image* target() const;

  void onPointerDown(PointerEvent&) override;
  void onPointerUp(PointerEvent&) override { pressed_ = false; }
  void onHidden() override { pressed_ = false; }
  void prepareDraw() override;

 protected:
  bool pressed_ = false;
};

// A click that takes the button's own screen away (the button no longer shows once its
// listeners have run) drops a second press at the same place within kDoubleTapSeconds: a
// double tap must not go on to press whatever the next screen has under the finger.
class Button : public Selectable, public ClickHandler {
 public:
  static constexpr float kDoubleTapSeconds = 0.3f;
  Event<> onClick;
  void onPointerClick(PointerEvent& e) override;
};

class Toggle : public Selectable, public ClickHandler {
 public:
  Ref<GameObject> graphic;  // shown while on
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void setIsOn(bool on, bool notify = true);
  void onPointerClick(PointerEvent&) override;
  void onRegister() override { syncGraphic(); }

 private:
  void syncGraphic();
  bool isOn_ = false;
};

enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public DragHandler {
 public:
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  Ref<GameObject> fillRect;    // its anchors follow the value along the direction
  Ref<GameObject> handleRect;  // anchored at the value
  Event<float> onValueChanged;

  float value() const;  // clamped to the current range
  void setValue(float v);
  void setValueWithoutNotify(float v);
  float normalizedValue() const;
  void setNormalizedValue(float n);

  void onPointerDown(PointerEvent& e) override;
  void onDrag(PointerEvent& e) override;
  void prepareDraw() override;

 private:
  void set(float v, bool notify);
  void fromPointer(Vec2 canvasPoint);
  void updateVisuals();
  float value_ = 0;
};

class Scrollbar : public Selectable, public DragHandler {
 public:
  Direction direction = Direction::LeftToRight;
  Ref<GameObject> handleRect;
  float size = 0.2f;  // handle length as a share of the bar, 0..1
  Event<float> onValueChanged;

  float value() const { return value_; }
  void setValue(float v);
  void setValueWithoutNotify(float v);

  void onPointerDown(PointerEvent& e) override;
  void onDrag(PointerEvent& e) override;
  void prepareDraw() override;

 private:
  void set(float v, bool notify);
  void fromPointer(Vec2 canvasPoint);
  float value_ = 0;
};

// ---------------------------------------------------------------- scroll view

class ScrollView : public Component, public DragHandler, public DrawPrep {
 public:
  enum class Movement { Unrestricted, Elastic, Clamped };

  Ref<GameObject> content;
  Ref<GameObject> viewport;  // empty: this object
  bool horizontal = true, vertical = true;
  Movement movementType = Movement::Elastic;
  float elasticity = 0.1f;  // seconds, roughly, to spring back inside
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the velocity kept after one second
  Ref<Scrollbar> horizontalScrollbar, verticalScrollbar;
  Event<Vec2> onValueChanged;  // the normalized position
  Vec2 velocity;               // viewport units per second

  // 0..1 on each axis: x 0 = content's left edge at the view's, y 1 = top edge at the top.
  Vec2 normalizedPosition() const;
  void setNormalizedPosition(Vec2 n);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  bool isDragging() const { return dragging_; }

  void onFirstFrame() override;
  void update() override;
  void onHidden() override;
  void onPotentialDrag(PointerEvent&) override { velocity = {}; }
  void onBeginDrag(PointerEvent& e) override;
  void onDrag(PointerEvent& e) override;
  void onEndDrag(PointerEvent&) override { dragging_ = false; }
  void prepareDraw() override;

 private:
  struct Bounds {
    Vec2 min, max;
  };
  GameObject* view() const;
  Bounds viewBounds() const;
  Bounds contentBounds() const;  // in the viewport's space
  Vec2 contentPosition() const;  // the content's origin in the viewport's space
  void moveContent(Vec2 viewDelta);
  Vec2 offsetFor(Vec2 delta) const;  // what brings the content, moved by delta, back inside
  void notify();

  bool dragging_ = false;
  Vec2 pointerStart_, contentStart_, prevPosition_;
  bool havePrev_ = false;
  Vec2 lastNotified_{-1e9f, -1e9f};
};

// ---------------------------------------------------------------- text input

enum class ContentType { Standard, IntegerNumber, Name, EmailAddress };

class InputField : public Selectable, public ClickHandler {
 public:
  Ref<Text> textComponent;    // shows the text
  Ref<GameObject> placeholder;  // shown while the text is empty
  int characterLimit = 0;     // in characters; 0 = no limit
  ContentType contentType = ContentType::Standard;
  bool masked = false;        // shows one "*" per character (passwords)
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Writes from code: truncated to the limit, not filtered.
  void setText(const std::string& s, bool notify = true);
  bool isFocused() const { return focused_; }
  void activate();    // takes the focus
  void deactivate();  // ends the edit when focused

  // Typed input, from the input system.
  void typeText(const std::string& utf8);
  void backspace();

  void onPointerClick(PointerEvent&) override;
  void onRegister() override { refreshLabel(); }
  void onHidden() override;

 private:
  friend class InputSystem;
  // The code point to insert at the end of the text, or 0 to reject it.
  std::uint32_t validate(std::uint32_t cp) const;
  void refreshLabel();
  std::string text_;
  bool focused_ = false;
};

// ---------------------------------------------------------------- lines and particles

class LineRenderer : public Graphic {
 public:
  LineRenderer() { raycastTarget = false; }
  std::vector<Vec3> points;
  bool useWorldSpace = true;  // false: points are in the object's local space
  float startWidth = 0.1f, endWidth = 0.1f;  // world units
  Color startColor, endColor;

  void setPositions(std::vector<Vec3> p) { points = std::move(p); }
  void draw(DrawContext& ctx) override;
  bool hitTest(Vec2) const override { return false; }
};

// A burst of simple particles in the object's local space. The object destroys itself once
// every particle has died when destroyWhenDone is set.
class ParticleBurst : public Graphic {
 public:
  ParticleBurst() { raycastTarget = false; }
  TextureInfo texture;  // id 0: coloured squares
  std::string sprite;
  Color color;
  Vec2 velocityMin{-100, -100}, velocityMax{100, 100};  // local units per second
  Vec2 gravity{0, 0};
  float lifetime = 1;  // seconds
  float size = 20;     // local units
  bool fade = true;    // alpha falls to 0 over the lifetime
  int emitOnShow = 0;  // particles emitted at the first frame after the object shows
  bool destroyWhenDone = false;

  void setSprite(const std::string& path);
  void emit(int n);
  int liveCount() const { return int(particles_.size()); }

  void onFirstFrame() override;
  void update() override;
  void draw(DrawContext& ctx) override;
  bool hitTest(Vec2) const override { return false; }

 private:
  struct Particle {
    Vec2 pos, vel;
    float age = 0;
  };
  float random01();
  std::vector<Particle> particles_;
  bool emitted_ = false;
  std::uint32_t rng_ = 0x9E3779B9u;
};

}  // namespace eng
