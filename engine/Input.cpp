/*
 * Turns queued pointer samples and keys into calls on handler components, one batch per process
 * call. A press ray-casts the scene and fixes its targets for down, up, click and drag; later
 * samples move or end that press against the same targets, which are checked again at each
 * dispatch. Keys are handled after the batch's samples, so a press can change the focus before the
 * text arrives. Hit-testing runs against drawing order: last root first, and within a root the
 * modal layer before the tree.
 */
#include "engine/Input.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/Widgets.h"

namespace eng {

namespace {

// The nearest object from o upward (o included) with an enabled component of handler
// type H.
template <class H>
GameObject* handlerOwner(GameObject* o) {
  // The scene's root ends the walk and is never returned, even if it has a handler itself.
  for (; o && o != (o->scene() ? o->scene()->root() : nullptr); o = o->parent())
    for (auto& c : o->components())
      if (c->enabled && dynamic_cast<H*>(c.get())) return o;
  return nullptr;
}

// Runs f on every enabled handler of type H on the object, if it still shows.
template <class H, class F>
void dispatch(const Ref<GameObject>& target, F f) {
  GameObject* o = target.get();
  if (!o || !o->showing() || o->destroyed()) return;
  // The loop runs over a copy because a handler may change the object's component list. The target
  // is tested before c is touched, so the loop stops using the pointers once the object is gone.
  std::vector<Component*> list;
  for (auto& c : o->components()) list.push_back(c.get());
  for (Component* c : list) {
    if (!target || !c->enabled) continue;
    if (auto* h = dynamic_cast<H*>(c)) f(*h);
  }
}

Ref<GameObject> refOf(GameObject* o) { return o ? o->ref() : Ref<GameObject>(); }

bool passesPresses(const GameObject* o) {
  for (auto& c : o->components())
    if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->enabled && !g->blocksRaycasts) return true;
  return false;
}

// An object of the modal layer met on the way, hit-tested on its own.
struct LayerEntry {
  GameObject* o;
  Mat34 parentWorld;
  GameObject* hit = nullptr;
};

// The topmost hit of a subtree; the modal layer's objects in it are listed, not tested
// (`opening`: the one of them whose subtree this is).
void raycastWalk(GameObject* o, const Mat34& parentWorld, Vec2 p, GameObject*& hit, std::vector<LayerEntry>& layer,
                 const GameObject* opening) {
  if (!o->activeSelf()) return;
  if (o->layer() != GameObject::Layer::Tree && o != opening) {
    layer.push_back({o, parentWorld});
    return;
  }
  // Drops the whole subtree: layer objects inside it are not even listed, so they can neither be
  // hit nor block.
  if (passesPresses(o)) return;
  Mat34 world = parentWorld * o->localMatrix();
  bool inverted = false;
  Vec2 local;
  for (auto& c : o->components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (!g || !g->enabled || !g->raycastTarget) continue;
    // The inverse is worked out at most once per object, and not at all for one without a ray-cast
    // graphic.
    if (!inverted) {
      local = worldToCanvasXf(world).inverse().apply(p);
      inverted = true;
    }
    if (g->hitTest(local)) {
      hit = o;  // later (drawn on top) wins
      break;
    }
  }
  for (int i = 0; i < o->childCount(); ++i) raycastWalk(o->child(i), world, p, hit, layer, opening);
}

// A child of the root: its modal layer from the top down, then its tree. `blocked`: a modal
// object lies over everything under it, here and in the roots before this one.
GameObject* raycastCanvas(GameObject* c, Vec2 p, bool& blocked) {
  std::vector<LayerEntry> layer;
  GameObject* treeHit = nullptr;
  raycastWalk(c, Mat34{}, p, treeHit, layer, nullptr);
  for (std::size_t i = 0; i < layer.size(); ++i) {  // grows with the layer's objects inside others
    // The walk below may append to layer and move its elements, so the entry is copied out first
    // and its hit stored by index afterwards.
    GameObject* o = layer[i].o;
    const Mat34 world = layer[i].parentWorld;
    GameObject* h = nullptr;
    raycastWalk(o, world, p, h, layer, o);
    layer[i].hit = h;
  }
  std::vector<std::size_t> order(layer.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // On top: the last opened; of two opened together, the later in the tree.
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const auto oa = layer[a].o->layerOrder(), ob = layer[b].o->layerOrder();
    // Orders 3, 5, 5 at indices 0, 1, 2 are visited as 2, 1, 0.
    return oa != ob ? oa > ob : a > b;
  });
  for (std::size_t i : order) {
    const LayerEntry& e = layer[i];
    if (e.hit) return e.hit;
    // A layer object that was missed ends the search only if it is Modal and does not pass
    // presses; otherwise the next one down gets its turn.
    if (e.o->layer() == GameObject::Layer::Modal && !passesPresses(e.o)) {
      blocked = true;
      return nullptr;
    }
  }
  return treeHit;
}

}  // namespace

Affine2 worldToCanvasXf(const Mat34& world) {
  Affine2 s{kCanvasUnitsPerWorld, 0, 0, kCanvasUnitsPerWorld, 0, 0};
  // The scale is applied last, so it covers the translation too: world x 2 lands at canvas x 384.
  return s * world.toAffine2();
}

Affine2 localToCanvas(const GameObject& o) { return worldToCanvasXf(o.localToWorld()); }

Vec2 canvasToLocal(const GameObject& o, Vec2 canvasPoint) {
  return localToCanvas(o).inverse().apply(canvasPoint);
}

// ---------------------------------------------------------------- feeding

void InputSystem::feed(Vec2 canvasPoint, bool down) { samples_.push_back({canvasPoint, down}); }
void InputSystem::typeText(const std::string& utf8) {
  // Empty text is dropped because process takes an entry without text for a key press; the Enter
  // here is only a filler.
  if (!utf8.empty()) keys_.push_back({utf8, Key::Enter});
}
void InputSystem::pressKey(Key k) { keys_.push_back({{}, k}); }

// ---------------------------------------------------------------- queries

Vec3 InputSystem::screenToWorld(Vec2 p, float depth) {
  return {p.x / kCanvasUnitsPerWorld, p.y / kCanvasUnitsPerWorld, depth};
}

Vec2 InputSystem::worldToScreen(Vec3 w) { return w.xy() * kCanvasUnitsPerWorld; }

GameObject* InputSystem::raycast(const Scene& s, Vec2 p) {
  GameObject* root = s.root();
  for (int i = root->childCount() - 1; i >= 0; --i) {
    bool blocked = false;
    if (GameObject* hit = raycastCanvas(root->child(i), p, blocked)) return hit;
    if (blocked) return nullptr;
  }
  return nullptr;
}

Vec2 InputSystem::canvasPointOf(const GameObject& o) {
  LocalRect r = o.rect();
  return localToCanvas(o).apply(r.center());
}

InputSystem& InputSystem::current() {
  if (Scene* s = Scene::current()) return s->input();
  static InputSystem idle;
  return idle;
}

// ---------------------------------------------------------------- focus

void InputSystem::focus(InputField* field) {
  // Focusing the field that already has the focus leaves its edit running, with no onEndEdit.
  if (field == focused_.get()) return;
  clearFocus();
  if (!field) return;
  focused_ = field->refAs<InputField>(field);
  field->focused_ = true;
}

void InputSystem::clearFocus() {
  InputField* f = focused_.get();
  // Reset before the listeners run, so one that focuses another field keeps that focus.
  focused_.reset();
  if (!f || !f->focused_) return;
  f->focused_ = false;
  f->onEndEdit.invoke(std::string(f->text()));
}

// ---------------------------------------------------------------- frame

PointerEvent InputSystem::makeEvent(GameObject* hit) const {
  PointerEvent e;
  e.position = pos_;
  e.pressPosition = pressPos_;
  e.delta = pos_ - lastPos_;
  e.hit = hit;
  e.dragging = dragging_;
  return e;
}

void InputSystem::process(Scene& s) {
  pressed_ = released_ = false;
  frameSamples_.clear();
  auto samples = std::move(samples_);
  // Anything a handler feeds during the loop waits for the next call.
  samples_.clear();
  for (const Sample& smp : samples) {
    // Decided only as a press begins, so one already under way is unaffected. With presses held
    // until 2.0 at (0, 0), one at time 1.9 and (50, 0) is dropped, while one at (80, 0) goes
    // through.
    if (!down_ && smp.down && !swallowing_ && s.time() < holdUntil_ &&
        (smp.p - holdAt_).length() < kDoubleTapRadius)
      swallowing_ = true;
    if (swallowing_) {
      if (!smp.down) swallowing_ = false;
      continue;
    }
    pos_ = smp.p;
    PointerSampleState st{pos_};
    if (smp.down && !down_) {
      down_ = pressed_ = st.pressed = true;
      beginPress(s);
    } else if (down_) {
      // The move comes before the release, so a last sample can still start a drag: press at x 0,
      // release at x 12 with threshold 10, and no click follows.
      if (pos_ != lastPos_) movePress();
      if (!smp.down) {
        down_ = false;
        released_ = st.released = true;
        endPress(s);
      }
    }
    st.down = down_;
    frameSamples_.push_back(st);
    // Updated after the handlers have run, so their delta spans from the previous sample to this
    // one.
    lastPos_ = pos_;
  }

  if (InputField* f = focused_.get(); f && !f->showing()) clearFocus();
  auto keys = std::move(keys_);
  keys_.clear();
  for (const KeyInput& k : keys) {
    // Looked up for each key, since Enter clears the focus: keys after it are dropped unless a
    // listener has focused another field.
    InputField* f = focused_.get();
    if (!f) break;
    if (!k.text.empty()) f->typeText(k.text);
    else if (k.key == Key::Backspace) f->backspace();
    else if (k.key == Key::Enter) clearFocus();
  }
}

void InputSystem::beginPress(Scene& s) {
  pressPos_ = lastPos_ = pos_;
  dragging_ = false;
  GameObject* hit = raycast(s, pos_);
  // Each kind is looked up on its own, so a button can take the click while a scroll view above it
  // takes the drag.
  downTarget_ = refOf(handlerOwner<PointerDownHandler>(hit));
  upTarget_ = refOf(handlerOwner<PointerUpHandler>(hit));
  clickTarget_ = refOf(handlerOwner<ClickHandler>(hit));
  dragTarget_ = refOf(handlerOwner<DragHandler>(hit));
  // A press anywhere but on the focused field ends its edit.
  if (InputField* f = focused_.get(); f && clickTarget_.get() != f->gameObject()) clearFocus();
  PointerEvent e = makeEvent(hit);
  dispatch<PointerDownHandler>(downTarget_, [&](PointerDownHandler& h) { h.onPointerDown(e); });
  dispatch<DragHandler>(dragTarget_, [&](DragHandler& h) { h.onPotentialDrag(e); });
}

void InputSystem::movePress() {
  // Distance counts from the press, so two moves of 6 the same way reach 12 and begin the drag.
  // Without a drag target dragging_ stays false, and a long move can still end in a click.
  if (!dragging_ && dragTarget_ && (pos_ - pressPos_).length() >= dragThreshold) {
    dragging_ = true;
    PointerEvent e = makeEvent(nullptr);
    dispatch<DragHandler>(dragTarget_, [&](DragHandler& h) { h.onBeginDrag(e); });
  }
  if (dragging_) {
    PointerEvent e = makeEvent(nullptr);
    dispatch<DragHandler>(dragTarget_, [&](DragHandler& h) { h.onDrag(e); });
  }
}

void InputSystem::endPress(Scene& s) {
  GameObject* hit = raycast(s, pos_);
  PointerEvent e = makeEvent(hit);
  if (dragging_) dispatch<DragHandler>(dragTarget_, [&](DragHandler& h) { h.onEndDrag(e); });
  dispatch<PointerUpHandler>(upTarget_, [&](PointerUpHandler& h) { h.onPointerUp(e); });
  // The target is tested first, as a press and a release that both found no handler would
  // otherwise compare equal.
  if (!dragging_ && clickTarget_ && handlerOwner<ClickHandler>(hit) == clickTarget_.get())
    dispatch<ClickHandler>(clickTarget_, [&](ClickHandler& h) { h.onPointerClick(e); });
  // Cleared only now, because the click test above still needs to know whether this press became a
  // drag.
  dragging_ = false;
  downTarget_.reset();
  upTarget_.reset();
  clickTarget_.reset();
  dragTarget_.reset();
}

}  // namespace eng
