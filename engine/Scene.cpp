/*
 * Keeps a tree of game objects and drives it one frame at a time, telling components when they
 * register, show, hide and are destroyed. Showing an object registers its components, which queues
 * them for a first-frame call, and only components past that call get updates. Walks gather
 * handles first and test them again before use, because a callback can hide or destroy what comes
 * next. Routines share one list, and the frame loop resumes each entry until it finishes, is
 * stopped or its owner no longer shows.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/Tween.h"

namespace eng {

namespace {
Scene* g_current = nullptr;

// Objects of a subtree that show, parents before children, as handles (callbacks may
// change the tree while we walk it).
void collectShowing(GameObject* o, std::vector<Ref<GameObject>>& out) {
  if (!o->activeSelf()) return;
  out.push_back(o->ref());
  for (int i = 0; i < o->childCount(); ++i) collectShowing(o->child(i), out);
}

std::vector<Ref<Component>> componentsOf(GameObject* o) {
  std::vector<Ref<Component>> out;
  for (auto& c : o->components()) out.push_back(c->refAs<Component>(c.get()));
  return out;
}
}  // namespace

Scene* Scene::current() { return g_current; }
void Scene::setCurrent(Scene* s) { g_current = s; }

Scene::Scene(std::string n)
    : name(std::move(n)),
      root_(std::make_unique<GameObject>("<root>")),
      tweens_(std::make_unique<TweenManager>()),
      input_(std::make_unique<InputSystem>()) {
  root_->isSceneRoot_ = true;
  root_->scene_ = this;
}

Scene::~Scene() {
  // Coroutine frames may hold pointers into components: end them before the tree goes.
  auto all = routines_;
  // The copied list shares ownership of the entries, so the loop stays valid even if destroying a
  // frame runs code that changes routines_.
  for (auto& e : all) {
    e->cancelled = true;
    if (e->root) e->root.destroy();
    e->root = {};
  }
  routines_.clear();
  // Without this, current() would go on returning a destroyed scene. If another scene has already
  // taken over, it stays current.
  if (g_current == this) g_current = nullptr;
  tweens_.reset();
  root_.reset();
}

GameObject* Scene::create(std::string n, GameObject* parent) {
  return (parent ? parent : root_.get())->addChild(std::move(n));
}

void Scene::setLive() {
  if (live_) return;
  live_ = true;
  g_current = this;
  // Inside a build the count is above zero, so registration is left to the end of the outermost
  // build.
  if (holdRegistrations_ == 0) objectShown(root_.get());
}

// The count lets builds nest: an inner one goes from 2 back to 1 and registers nothing, while the
// outermost reaches 0 and registers the tree. If the scene is not live yet, even that waits for
// setLive.
void Scene::build(const std::function<void()>& f) {
  ++holdRegistrations_;
  f();
  --holdRegistrations_;
  if (holdRegistrations_ == 0 && live_) objectShown(root_.get());
}

// Holds registrations while the template runs, so no component registers in a half-built subtree.
// Within an outer build the count stays above zero afterwards, and that build registers the new
// objects. Returns null for an empty template.
GameObject* Scene::instantiate(const Template& t, GameObject* parent) {
  if (!t) return nullptr;
  if (!parent) parent = root_.get();
  GameObject* made = nullptr;
  ++holdRegistrations_;
  made = t(parent);
  --holdRegistrations_;
  if (made && holdRegistrations_ == 0 && live_ && made->showing()) objectShown(made);
  return made;
}

void Scene::registerComponent(Component* c) {
  c->registered_ = true;
  c->firstFramePending_ = true;
  // Queued before onRegister runs, so components that this callback registers in turn come later
  // in the first-frame queue.
  firstFramePending_.push_back(c->ref());
  c->onRegister();
}

// Also serves as the catch-up walk after a build or setLive: what is already registered and
// notified is passed over, so walking the whole root again is harmless to it. The root itself is
// never in the list, only its children.
void Scene::objectShown(GameObject* o) {
  bool hold = !live_ || holdRegistrations_ > 0;
  std::vector<Ref<GameObject>> objs;
  if (o == root_.get()) {
    for (int i = 0; i < o->childCount(); ++i) collectShowing(o->child(i), objs);
  } else {
    collectShowing(o, objs);
  }
  for (auto& r : objs) {
    GameObject* obj = r.get();
    if (!obj || !obj->showing()) continue;
    if (obj->layer() != GameObject::Layer::Tree) obj->raise();  // opened: on top of its layer
    for (auto& cr : componentsOf(obj)) {
      Component* c = cr.get();
      if (!c) continue;
      if (!c->registered_) {
        // Left unregistered for now; the walk at the end of the build or in setLive finds it
        // again.
        if (hold) continue;
        registerComponent(c);
        // onRegister may have destroyed or hidden the component. The notified flag then stays
        // false, so a later showing still delivers onShown.
        if (!cr || !c->showing()) continue;
        c->onShown();
      } else if (!c->shownNotified_) {
        c->onShown();
      }
      if (cr) cr->shownNotified_ = true;
    }
  }
}

// The starting object is taken whatever its own active flag says, since it may be switched off
// already. Below it, children that are inactive themselves are skipped, because they were not
// showing before either.
void Scene::objectHidden(GameObject* o) {
  std::vector<Ref<GameObject>> objs;
  std::function<void(GameObject*)> walk = [&](GameObject* x) {
    objs.push_back(x->ref());
    for (int i = 0; i < x->childCount(); ++i)
      if (x->child(i)->activeSelf()) walk(x->child(i));
  };
  walk(o);
  for (auto& r : objs) {
    if (!r) continue;
    for (auto& cr : componentsOf(r.get())) {
      Component* c = cr.get();
      if (!c) continue;
      stopRoutinesOf(c);
      if (c->shownNotified_) {
        // Cleared before the callback, so a nested hide of the same component does not notify it
        // twice.
        c->shownNotified_ = false;
        c->onHidden();
      }
    }
  }
}

void Scene::componentAdded(Component* c) {
  // Nothing is lost by returning here: objectShown registers the component once its object shows
  // in a live scene with no build open.
  if (!live_ || holdRegistrations_ > 0 || !c->gameObject()->showing()) return;
  auto keep = c->ref();
  registerComponent(c);
  if (keep && c->showing() && !c->shownNotified_) {
    c->shownNotified_ = true;
    c->onShown();
  }
}

// Only marks and queues; the object stays in the tree until runDestroys. A repeated request is
// ignored, and the root cannot be destroyed this way.
void Scene::requestDestroy(GameObject* o) {
  if (o == root_.get() || o->destroyPending_) return;
  o->destroyPending_ = true;
  destroyQueue_.push_back(o->ref());
}

void Scene::destroyNow(GameObject* o) {
  // Hooks first, while the whole subtree still stands.
  std::vector<Ref<GameObject>> objs;
  // Unlike the walk in objectHidden, this one includes inactive children: a registered component
  // gets onDestroyed even while hidden. One that never registered gets no such call.
  std::function<void(GameObject*)> walk = [&](GameObject* x) {
    objs.push_back(x->ref());
    for (int i = 0; i < x->childCount(); ++i) walk(x->child(i));
  };
  walk(o);
  if (o->showing()) objectHidden(o);
  for (auto& r : objs) {
    if (!r) continue;
    for (auto& cr : componentsOf(r.get())) {
      if (!cr) continue;
      stopRoutinesOf(cr.get());
      if (cr->registered_) cr->onDestroyed();
    }
  }
  GameObject* p = o->parent();
  if (!p) return;
  auto& sib = p->children_;
  auto it = std::find_if(sib.begin(), sib.end(), [&](auto& c) { return c.get() == o; });
  if (it != sib.end()) sib.erase(it);
}

void Scene::runDestroys() {
  // onDestroyed may request further destroys. They land in the emptied member queue, not in the
  // list being walked, and the next round handles them in the same frame.
  while (!destroyQueue_.empty()) {
    auto q = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& r : q)
      if (GameObject* o = r.get()) destroyNow(o);
  }
}

void Scene::runFirstFrames() {
  // Set-ups may show panels whose components register now: loop until none is left.
  while (true) {
    std::vector<Ref<Component>> ready;
    std::vector<Ref<Component>> later;
    for (auto& r : firstFramePending_) {
      Component* c = r.get();
      if (!c || !c->firstFramePending_) continue;
      if (c->showing()) ready.push_back(r);
      else later.push_back(r);
    }
    // Stored before any callback runs, so components registered by onFirstFrame are appended to
    // this list and picked up by the next round.
    firstFramePending_ = std::move(later);
    if (ready.empty()) break;
    for (auto& r : ready) {
      Component* c = r.get();
      if (!c || !c->firstFramePending_ || !c->showing()) {
        // An earlier set-up in this batch hid the component: it goes back in the queue and gets
        // its first frame once it shows.
        if (c && c->firstFramePending_) firstFramePending_.push_back(r);
        continue;
      }
      c->firstFramePending_ = false;
      c->started_ = true;
      c->onFirstFrame();
    }
  }
}

// Collects the components before calling any, so one added during an update waits for the next
// frame. The second check drops those that an earlier update disabled, hid or destroyed.
void Scene::runUpdates() {
  std::vector<Ref<Component>> list;
  std::function<void(GameObject*)> walk = [&](GameObject* x) {
    for (auto& c : x->components())
      if (c->started_ && c->enabled) list.push_back(c->refAs<Component>(c.get()));
    for (int i = 0; i < x->childCount(); ++i)
      if (x->child(i)->activeSelf()) walk(x->child(i));
  };
  for (int i = 0; i < root_->childCount(); ++i)
    if (root_->child(i)->activeSelf()) walk(root_->child(i));
  for (auto& r : list) {
    Component* c = r.get();
    if (c && c->enabled && c->started_ && c->showing()) c->update();
  }
}

// The clock moves first, so everything in the frame reads the same time. Destroys come last, so an
// object marked during the frame stays in the tree until the other stages are over.
void Scene::step(float dt) {
  g_current = this;
  ++frame_;
  dt_ = dt;
  time_ += dt;
  input_->process(*this);
  runFirstFrames();
  runUpdates();
  runRoutines();
  tweens_->update(dt);
  runDestroys();
}

// --- look-ups

GameObject* Scene::findByName(std::string_view n, bool includeHidden) const {
  // Depth first, parents before children, stopping at the first match. Without includeHidden, an
  // inactive object also hides everything below it from the search.
  GameObject* found = nullptr;
  std::function<bool(GameObject*)> walk = [&](GameObject* x) {
    for (int i = 0; i < x->childCount(); ++i) {
      GameObject* c = x->child(i);
      if (!includeHidden && !c->activeSelf()) continue;
      if (c->name == n) {
        found = c;
        return true;
      }
      if (walk(c)) return true;
    }
    return false;
  };
  walk(root_.get());
  return found;
}

GameObject* Scene::findByPath(std::string_view path) const { return root_->find(path); }

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  std::function<void(GameObject*)> walk = [&](GameObject* x) {
    for (int i = 0; i < x->childCount(); ++i) {
      GameObject* c = x->child(i);
      // An object marked for destruction (and all below it) is gone already for the game:
      // keys of the level just left must not join the keys of the level just started.
      if (!c->activeSelf() || c->destroyed()) continue;
      if (c->tag == tag) out.push_back(c);
      walk(c);
    }
  };
  walk(root_.get());
  return out;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
  auto all = findAllWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

// --- routines

RoutineHandle Scene::startRoutine(Component* owner, Routine r) {
  // An empty handle means that nothing was started.
  if (!r.valid() || !owner || !owner->showing()) return {};
  auto e = std::make_shared<RoutineEntry>();
  e->id = nextRoutineId_++;
  e->scene = this;
  e->owner = owner;
  e->root = r.release();
  e->root.promise().entry = e.get();
  e->active = e->root;
  e->frameScheduled = frame_;
  // Must be listed before the first resume, because resumeEntry ignores entries it cannot find
  // here. The body then runs at once, up to its first wait.
  routines_.push_back(e);
  RoutineHandle h{e};
  resumeEntry(*e);
  return h;
}

void Scene::scheduleWait(RoutineEntry* e, WaitKind k, double seconds) {
  e->wait = k;
  e->frameScheduled = frame_;
  // At time 10.0 a wait of 0.5 seconds is due at 10.5. A negative wait counts as 0, yet still
  // resumes in a later frame because of frameScheduled.
  e->due = time_ + (k == WaitKind::Seconds ? std::max(0.0, seconds) : 0.0);
}

void Scene::resumeEntry(RoutineEntry& e) {
  auto keep = std::find_if(routines_.begin(), routines_.end(), [&](auto& p) { return p.get() == &e; });
  if (keep == routines_.end()) return;
  // finishEntry may erase the list's reference; this one keeps e alive until the function returns.
  std::shared_ptr<RoutineEntry> hold = *keep;
  // The old wait is cleared before resuming, because the body records its next wait while it runs.
  e.wait = WaitKind::None;
  e.until = nullptr;
  e.op.reset();
  e.opRaw = nullptr;
  // While this is set, finishEntry does nothing, so a routine that stops itself or hides its owner
  // does not have its frame destroyed under it. The check after the resume finishes the job.
  e.running = true;
  e.active.resume();
  e.running = false;
  if (e.finished || e.cancelled) finishEntry(e);
}

// The caller must hold its own reference to the entry, since the erase may drop the last one in
// the list.
void Scene::finishEntry(RoutineEntry& e) {
  if (e.running) return;  // ends when it next suspends
  if (e.root) e.root.destroy();
  e.root = {};
  e.active = {};
  e.finished = true;
  auto it = std::find_if(routines_.begin(), routines_.end(), [&](auto& p) { return p.get() == &e; });
  if (it != routines_.end()) routines_.erase(it);
}

void Scene::stopRoutinesOf(Component* owner) {
  // Works on a copy because finishEntry erases from routines_.
  auto copy = routines_;
  for (auto& e : copy)
    if (e->owner == owner) {
      e->cancelled = true;
      finishEntry(*e);
    }
}

void Scene::stopRoutine(const RoutineHandle& h) {
  if (auto e = h.entry().lock()) {
    e->cancelled = true;
    finishEntry(*e);
  }
}

std::size_t Scene::runningRoutines() const { return routines_.size(); }

// Picks the due routines first and resumes them afterwards, so one started or suspended again
// during this pass does not run twice.
void Scene::runRoutines() {
  std::vector<std::shared_ptr<RoutineEntry>> ready;
  for (auto& e : routines_) {
    // A routine that suspends in frame 7 is skipped for the rest of frame 7 and can resume from
    // frame 8.
    if (e->cancelled || e->finished || e->running || e->frameScheduled >= frame_) continue;
    bool ok = false;
    switch (e->wait) {
      // The small margin absorbs rounding in the summed clock: a wait due at 10.5 still ends when
      // time_ is 10.4999999995.
      case WaitKind::Seconds: ok = time_ + 1e-9 >= e->due; break;
      case WaitKind::Frame: ok = true; break;
      // A condition has no due time of its own, so it takes the current one: at time 5.0 it runs
      // after a timed wait that was due at 4.98.
      case WaitKind::Until: ok = !e->until || e->until(); if (ok) e->due = time_; break;
      case WaitKind::Async: {
        const AsyncOperation* op = e->opRaw;
        ok = !op || op->isDone();
        if (ok) e->due = time_;
        break;
      }
      case WaitKind::None: break;
    }
    if (ok) ready.push_back(e);
  }
  std::stable_sort(ready.begin(), ready.end(), [](auto& a, auto& b) {
    if (a->due != b->due) return a->due < b->due;
    // With equal due times, the routine started first resumes first.
    return a->id < b->id;
  });
  for (auto& e : ready) {
    // A routine resumed earlier in this pass may have stopped this one.
    if (e->cancelled || e->finished) continue;
    if (!e->owner || !e->owner->showing()) {
      e->cancelled = true;
      finishEntry(*e);
      continue;
    }
    resumeEntry(*e);
  }
}

}  // namespace eng
