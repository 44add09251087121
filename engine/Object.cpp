/*
 * Builds the object tree and computes each object's place in it. A parent owns its children and
 * components, while the scene is told when objects come to show or hide and when components
 * arrive. World transforms, rectangles and the showing state are worked out by walking up the
 * parents on each call, with nothing cached. Code that changes the tree or a switch therefore
 * reads the showing state first, makes the change, then reports the difference.
 */
#include "engine/Object.h"

#include <algorithm>
#include <cmath>

#include "engine/Component.h"
#include "engine/Scene.h"

namespace eng {

Mat34 Mat34::operator*(const Mat34& o) const {
  Mat34 r;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) {
      float v = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
      // The missing fourth row counts as 0 0 0 1, so only the translation column picks up this
      // matrix's own offset.
      if (j == 3) v += m[i][3];
      r.m[i][j] = v;
    }
  }
  return r;
}

Mat34 Mat34::inverse() const {
  // General 3x3 inverse plus translation.
  const float a = m[0][0], b = m[0][1], c = m[0][2];
  const float d = m[1][0], e = m[1][1], f = m[1][2];
  const float g = m[2][0], h = m[2][1], i = m[2][2];
  // These cofactors serve twice: for the determinant and, divided by it, as the first column of
  // the inverse.
  float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  float det = a * A + b * B + c * C;
  Mat34 r;
  // A scale of 0 on an axis gets here. The all-zero result sends every point to the origin instead
  // of dividing by zero.
  if (det == 0) {
    for (auto& row : r.m)
      for (float& v : row) v = 0;
    return r;
  }
  float inv = 1.f / det;
  r.m[0][0] = A * inv;
  r.m[0][1] = -(b * i - c * h) * inv;
  r.m[0][2] = (b * f - c * e) * inv;
  r.m[1][0] = B * inv;
  r.m[1][1] = (a * i - c * g) * inv;
  r.m[1][2] = -(a * f - c * d) * inv;
  r.m[2][0] = C * inv;
  r.m[2][1] = -(a * h - b * g) * inv;
  r.m[2][2] = (a * e - b * d) * inv;
  // Undoes the translation through the inverted 3x3 part, so that part must be filled in first.
  for (int k = 0; k < 3; ++k)
    r.m[k][3] = -(r.m[k][0] * m[0][3] + r.m[k][1] * m[1][3] + r.m[k][2] * m[2][3]);
  return r;
}

Mat34 Mat34::trs(Vec3 t, Vec3 e, Vec3 s) {
  // Rotation applied about z first, then x, then y (so a y turn squeezes a tilted sprite).
  float cx = std::cos(deg2rad(e.x)), sx = std::sin(deg2rad(e.x));
  float cy = std::cos(deg2rad(e.y)), sy = std::sin(deg2rad(e.y));
  float cz = std::cos(deg2rad(e.z)), sz = std::sin(deg2rad(e.z));
  // R = Ry * Rx * Rz
  float r00 = cy * cz + sy * sx * sz, r01 = -cy * sz + sy * sx * cz, r02 = sy * cx;
  float r10 = cx * sz, r11 = cx * cz, r12 = -sx;
  float r20 = -sy * cz + cy * sx * sz, r21 = sy * sz + cy * sx * cz, r22 = cy * cx;
  Mat34 M;
  // Scale multiplies the columns of the rotation, so a point is scaled along its own axes before
  // it is turned and moved.
  M.m[0][0] = r00 * s.x; M.m[0][1] = r01 * s.y; M.m[0][2] = r02 * s.z; M.m[0][3] = t.x;
  M.m[1][0] = r10 * s.x; M.m[1][1] = r11 * s.y; M.m[1][2] = r12 * s.z; M.m[1][3] = t.y;
  M.m[2][0] = r20 * s.x; M.m[2][1] = r21 * s.y; M.m[2][2] = r22 * s.z; M.m[2][3] = t.z;
  return M;
}

GameObject::GameObject(std::string n) : name(std::move(n)), live_(std::make_shared<Liveness>()) {
  live_->object = this;
}

GameObject::~GameObject() {
  // Children first, so their handles die before ours; components after.
  children_.clear();
  components_.clear();
  // Cleared last, so handles to this object still resolve while its components are being
  // destroyed.
  live_->object = nullptr;
}

// The walk succeeds only on reaching a scene root, whose own switch is not looked at. A detached
// tree is never showing, even with every switch on.
bool GameObject::showing() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (o->isSceneRoot_) return true;
    if (!o->active_) return false;
  }
  return false;  // not under a scene root
}

void GameObject::setActive(bool on) {
  if (active_ == on) return;
  bool was = showing();
  active_ = on;
  propagateShowing(was);
}

namespace {
std::uint64_t g_layerClock = 0;
}

void GameObject::setLayer(Layer l) {
  layer_ = l;
  raise();
}

void GameObject::raise() {
  // One counter serves all objects, so the latest raise has the highest number; 0 means never
  // raised. An object in the Tree layer keeps its old number.
  if (layer_ != Layer::Tree) layerOrder_ = ++g_layerClock;
}

void GameObject::propagateShowing(bool wasShowing) {
  bool now = showing();
  // Switching an object under a hidden parent changes nothing visible, so the scene hears nothing.
  if (now == wasShowing || !scene_) return;
  if (now) scene_->objectShown(this);
  else scene_->objectHidden(this);
}

GameObject* GameObject::child(int index) const {
  if (index < 0 || index >= int(children_.size())) return nullptr;
  return children_[index].get();
}

// Takes the first match at each level and does not go back to try a sibling of the same name. "A/"
// finds the same object as "A", and an empty path gives nullptr.
GameObject* GameObject::find(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty() && cur) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& ch : cur->children_)
      if (ch->name == part) {
        next = ch.get();
        break;
      }
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

void GameObject::forEachDescendant(const std::function<void(GameObject*)>& f) const {
  // The size is read again on each pass, so children that f appends are visited too. The object
  // passed to f must outlive that call, as its own children are walked next.
  for (std::size_t i = 0; i < children_.size(); ++i) {
    GameObject* c = children_[i].get();
    f(c);
    c->forEachDescendant(f);
  }
}

GameObject* GameObject::addChild(std::string childName) {
  auto o = std::make_unique<GameObject>(std::move(childName));
  GameObject* p = o.get();
  p->parent_ = this;
  // The scene pointer is set and the child stored in the list before the scene is told, so it sees
  // a finished link in both directions.
  p->setSceneRecursive(scene_);
  children_.push_back(std::move(o));
  if (scene_ && p->showing()) scene_->objectShown(p);
  return p;
}

void GameObject::setSceneRecursive(Scene* s) {
  scene_ = s;
  for (auto& c : children_) c->setSceneRecursive(s);
}

// Does nothing for an object without a parent, or for nullptr outside a scene. Only the world
// position can be kept; rotation and scale stay as local values.
void GameObject::setParent(GameObject* newParent, bool keepWorld) {
  if (!newParent && scene_) newParent = scene_->root();
  if (!parent_ || newParent == parent_ || !newParent) return;
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  Vec3 world = position();
  bool was = showing();
  auto& sib = parent_->children_;
  auto it = std::find_if(sib.begin(), sib.end(), [&](auto& c) { return c.get() == this; });
  // Ownership is taken out before the erase, which would otherwise delete this object.
  std::unique_ptr<GameObject> self = std::move(*it);
  sib.erase(it);
  parent_ = newParent;
  newParent->children_.push_back(std::move(self));
  setSceneRecursive(newParent->scene_);
  // Needs the new parent in place, because the world point is converted into that parent's space.
  if (keepWorld) setPosition(world);
  propagateShowing(was);
}

int GameObject::siblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  for (std::size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return int(i);
  return 0;
}

void GameObject::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  int cur = siblingIndex();
  // The index is the final place, counted after removal: moving A to 2 in A, B, C leaves B, C,
  // then inserts A at the end.
  index = std::clamp(index, 0, int(sib.size()) - 1);
  if (cur == index) return;
  std::unique_ptr<GameObject> self = std::move(sib[cur]);
  sib.erase(sib.begin() + cur);
  sib.insert(sib.begin() + index, std::move(self));
}

void GameObject::setAsLastSibling() {
  if (parent_) setSiblingIndex(int(parent_->children_.size()) - 1);
  if (layer_ != Layer::Tree) raise();  // last drawn of its layer too
}
void GameObject::setAsFirstSibling() { setSiblingIndex(0); }

void GameObject::attach(std::unique_ptr<Component> c) {
  Component* p = c.get();
  p->object_ = this;
  components_.push_back(std::move(c));
  if (scene_) scene_->componentAdded(p);
}

// --- transform

Vec2 GameObject::anchorReference() const {
  // Without a rect parent, the anchors have no effect and offsets count from the parent's origin.
  if (!parent_ || !parent_->hasRect_) return {0, 0};
  LocalRect pr = parent_->rect();
  Vec2 a{lerp(rect_.anchorMin.x, rect_.anchorMax.x, rect_.pivot.x),
         lerp(rect_.anchorMin.y, rect_.anchorMax.y, rect_.pivot.y)};
  // With a parent 200 wide and centred (x = -100), anchors 0 to 1 and pivot 0.25 give -100 + 200 *
  // 0.25 = -50.
  return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

Vec3 GameObject::localPosition() const {
  if (!hasRect_) return pos_;
  Vec2 ref = anchorReference();
  return {ref.x + rect_.anchoredPosition.x, ref.y + rect_.anchoredPosition.y, pos_.z};
}

void GameObject::setLocalPosition(Vec3 p) {
  if (!hasRect_) {
    pos_ = p;
    return;
  }
  Vec2 ref = anchorReference();
  // The inverse of localPosition(): the anchors stay and the offset absorbs the move.
  rect_.anchoredPosition = {p.x - ref.x, p.y - ref.y};
  pos_.z = p.z;
}

RectLayout& GameObject::layout() {
  if (!hasRect_) {
    // Becoming a rect object keeps where the object stands.
    Vec3 p = pos_;
    // Must be set before the call below, which otherwise would write pos_ and leave the anchored
    // offset untouched.
    hasRect_ = true;
    setLocalPosition(p);
  }
  return rect_;
}

void GameObject::setAnchoredPosition(Vec2 p) {
  layout();
  rect_.anchoredPosition = p;
}

void GameObject::setSizeDelta(Vec2 s) {
  layout();
  rect_.sizeDelta = s;
}

void GameObject::setAnchors(Vec2 min, Vec2 max) {
  layout();
  rect_.anchorMin = min;
  rect_.anchorMax = max;
}

void GameObject::setPivot(Vec2 p) {
  layout();
  rect_.pivot = p;
}

LocalRect GameObject::rect() const {
  if (!hasRect_) return {};
  float pw = 0, ph = 0;
  if (parent_ && parent_->hasRect_) {
    LocalRect pr = parent_->rect();
    pw = pr.width;
    ph = pr.height;
  }
  // Equal anchors make sizeDelta the size itself. Anchors 0 to 1 stretch with the parent: 200 wide
  // with a sizeDelta of -20 gives 180, and a centred pivot puts x at -90.
  float w = pw * (rect_.anchorMax.x - rect_.anchorMin.x) + rect_.sizeDelta.x;
  float h = ph * (rect_.anchorMax.y - rect_.anchorMin.y) + rect_.sizeDelta.y;
  return {-rect_.pivot.x * w, -rect_.pivot.y * h, w, h};
}

Mat34 GameObject::localMatrix() const { return Mat34::trs(localPosition(), euler_, scale_); }

Mat34 GameObject::localToWorld() const {
  Mat34 m = localMatrix();
  // Stops below the scene root, whose transform is left out; setPosition() skips it in the same
  // way.
  for (const GameObject* p = parent_; p && !p->isSceneRoot_; p = p->parent_) m = p->localMatrix() * m;
  return m;
}

Vec3 GameObject::position() const { return localToWorld().apply({0, 0, 0}); }

void GameObject::setPosition(Vec3 world) {
  Vec3 local = world;
  if (parent_ && !parent_->isSceneRoot_) local = parent_->worldToLocal().apply(world);
  setLocalPosition(local);
}

// In a scene the request goes to the scene. Outside one the parent's erase deletes this object at
// once, so nothing may touch its members afterwards. With neither, the call does nothing and the
// owner must delete it.
void GameObject::destroy() {
  if (destroyPending_) return;
  if (scene_) {
    scene_->requestDestroy(this);
  } else if (parent_) {
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [&](auto& c) { return c.get() == this; });
    if (it != sib.end()) sib.erase(it);  // deletes this
  }
}

}  // namespace eng
