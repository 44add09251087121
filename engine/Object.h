#pragma once
// The object tree: every object has a name, a tag, its own on/off switch, a transform and
// an ordered list of children (draw order = tree order). An object is "showing" when it
// and every parent are switched on.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace eng {

class Component;
class Scene;

// A 3x4 affine transform of world space.
struct Mat34 {
  float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
  Vec3 apply(Vec3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
  }
  Vec3 applyVector(Vec3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
  }
  Mat34 operator*(const Mat34& o) const;
  Mat34 inverse() const;
  static Mat34 trs(Vec3 t, Vec3 eulerDeg, Vec3 s);
  // The projection onto the xy plane, as the 2D transform the back ends draw with.
  Affine2 toAffine2() const { return {m[0][0], m[1][0], m[0][1], m[1][1], m[0][3], m[1][3]}; }
};

// Anchored rectangle of an interface object, relative to its parent's rectangle.
struct RectLayout {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};
  Vec2 anchoredPosition{0, 0};
};

struct LocalRect {  // in the object's own space
  float x = 0, y = 0, width = 0, height = 0;
  Vec2 center() const { return {x + width / 2, y + height / 2}; }
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

class GameObject {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag;

  // --- switch and showing
  bool activeSelf() const { return active_; }
  void setActive(bool on);
  bool showing() const;  // this and every parent on, and in a live scene tree
  bool destroyed() const { return destroyPending_; }
  // Set on an opaque screen: while it shows at full alpha over the whole canvas, the draw
  // walk skips everything drawn before it (it still updates; only its pixels are hidden).
  bool coversCanvas = false;

  // The modal layer of a canvas (a child of the scene root). A panel, message box or
  // confirmation is Modal: while it shows it draws above everything of its canvas outside the
  // layer, wherever it stands in the tree and whichever builder added the rest, and no press
  // reaches anything drawn under it, even where it draws nothing. The layer stacks its objects
  // in the order they came to show, the latest on top; raise() puts one on top again. A Float
  // object stacks the same way but lets a press through where it has nothing to hit (a bar of
  // counters shown over a panel).
  enum class Layer : unsigned char { Tree, Modal, Float };
  Layer layer() const { return layer_; }
  void setLayer(Layer l);
  void raise();
  std::uint64_t layerOrder() const { return layerOrder_; }

  // --- tree
  GameObject* parent() const { return parent_; }
  int childCount() const { return int(children_.size()); }
  GameObject* child(int index) const;
  // A direct child by name, or a path of names separated by "/" ("Spin/Slot1/Item").
  GameObject* find(std::string_view path) const;
  // Every descendant, depth first in tree order (this object excluded).
  void forEachDescendant(const std::function<void(GameObject*)>& f) const;
  GameObject* addChild(std::string childName);
  // Moves this object under another (nullptr = the scene root). World position kept when asked.
  void setParent(GameObject* newParent, bool keepWorldPosition = false);
  void setAsLastSibling();  // an object of the modal layer also goes on top of the layer
  void setAsFirstSibling();
  void setSiblingIndex(int index);
  int siblingIndex() const;
  Scene* scene() const { return scene_; }

  Ref<GameObject> ref() { return {live_, this}; }

  // --- components
  template <class T, class... Args>
  T* add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* p = c.get();
    attach(std::move(c));
    return p;
  }
  template <class T>
  T* get() const {
    for (auto& c : components_)
      if (auto* p = dynamic_cast<T*>(c.get())) return p;
    return nullptr;
  }
  template <class T>
  Ref<T> getRef() const {
    T* p = get<T>();
    return p ? Ref<T>(live_, p) : Ref<T>();
  }
  // First component of a class on this object or a descendant (tree order).
  template <class T>
  T* getInChildren(bool includeHidden = false) const {
    if (destroyPending_) return nullptr;
    if (T* p = get<T>(); p && (includeHidden || showing())) return p;
    for (auto& ch : children_)
      if (includeHidden || ch->activeSelf())
        if (T* p = ch->getInChildren<T>(includeHidden)) return p;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getAllInChildren(bool includeHidden = false) const {
    std::vector<T*> out;
    collect<T>(out, includeHidden);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // --- transform (positions in the parent's space; rotations in degrees)
  Vec3 localPosition() const;
  void setLocalPosition(Vec3 p);
  Vec3 localScale() const { return scale_; }
  void setLocalScale(Vec3 s) { scale_ = s; }
  Vec3 localEulerAngles() const { return euler_; }
  void setLocalEulerAngles(Vec3 e) { euler_ = e; }
  Mat34 localMatrix() const;
  Mat34 localToWorld() const;
  Mat34 worldToLocal() const { return localToWorld().inverse(); }
  Vec3 position() const;  // world position
  void setPosition(Vec3 world);
  Vec3 transformPoint(Vec3 local) const { return localToWorld().apply(local); }
  Vec3 inverseTransformPoint(Vec3 world) const { return worldToLocal().apply(world); }

  // --- anchored rectangle (interface objects)
  bool hasRect() const { return hasRect_; }
  RectLayout& layout();  // makes this a rect object on first use
  const RectLayout& layout() const { return rect_; }
  Vec2 anchoredPosition() const { return rect_.anchoredPosition; }
  void setAnchoredPosition(Vec2 p);
  Vec2 sizeDelta() const { return rect_.sizeDelta; }
  void setSizeDelta(Vec2 s);
  void setAnchors(Vec2 min, Vec2 max);
  void setPivot(Vec2 p);
  LocalRect rect() const;  // the rectangle in local space (width and height included)
  float width() const { return rect().width; }
  float height() const { return rect().height; }

  // Destroyed at the end of the frame (immediately when the object is not in a live scene).
  void destroy();

 private:
  friend class Scene;
  friend class Component;
  void attach(std::unique_ptr<Component> c);
  template <class T>
  void collect(std::vector<T*>& out, bool includeHidden) const {
    if ((!includeHidden && !active_) || destroyPending_) return;
    for (auto& c : components_)
      if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
    for (auto& ch : children_) ch->collect<T>(out, includeHidden);
  }
  void propagateShowing(bool wasShowing);
  void setSceneRecursive(Scene* s);
  Vec2 anchorReference() const;  // where anchoredPosition 0 lies in the parent's space

  std::shared_ptr<Liveness> live_;
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool active_ = true;
  bool destroyPending_ = false;
  bool isSceneRoot_ = false;
  Vec3 pos_{0, 0, 0};  // for rect objects only z is used; xy derive from the layout
  Vec3 scale_{1, 1, 1};
  Vec3 euler_{0, 0, 0};
  bool hasRect_ = false;
  RectLayout rect_;
  Layer layer_ = Layer::Tree;
  std::uint64_t layerOrder_ = 0;
};

// A template: a function that builds a fresh object (with its children and components)
// under a parent. Instantiating runs it inside Scene::instantiate so components register
// once the whole tree is built.
using Template = std::function<GameObject*(GameObject* parent)>;

}  // namespace eng
