#pragma once
// A scene: the root of an object tree, the game clock and the frame loop.
//
// Frame order (step): clock -> input -> registrations and first-frame set-ups -> updates
// -> due routines -> tweens -> deferred destroys. Drawing is a separate call.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace eng {

class TweenManager;
class InputSystem;
class RenderBackend;

class Scene {
 public:
  explicit Scene(std::string name = "Scene");
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string name;

  // The invisible root: top-level objects are its children.
  GameObject* root() const { return root_.get(); }
  GameObject* create(std::string name, GameObject* parent = nullptr);

  // A live scene registers components as their objects show. A scene under construction
  // (see build) holds registrations back until the whole tree stands.
  bool live() const { return live_; }
  void setLive();
  // Runs f with registrations held back, then registers what shows, in tree order.
  void build(const std::function<void()>& f);
  GameObject* instantiate(const Template& t, GameObject* parent);

  // --- clock
  double time() const { return time_; }
  float deltaTime() const { return dt_; }
  std::uint64_t frameCount() const { return frame_; }

  // One frame of dt seconds.
  void step(float dt);
  // Draws the showing tree into a back end (see Draw.cpp), over clearColor.
  void draw(RenderBackend& backend);
  Color clearColor = Color::black();

  // --- look-ups over the whole tree, in tree order
  GameObject* findByName(std::string_view name, bool includeHidden = false) const;
  GameObject* findByPath(std::string_view path) const;  // from the root: "Canvas/Game/Wheel"
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;  // showing, not destroyed
  GameObject* findWithTag(std::string_view tag) const;
  template <class T>
  T* findComponent(bool includeHidden = false) const {
    return root_->getInChildren<T>(includeHidden);
  }
  template <class T>
  std::vector<T*> findComponents(bool includeHidden = false) const {
    return root_->getAllInChildren<T>(includeHidden);
  }

  TweenManager& tweens() { return *tweens_; }
  InputSystem& input() { return *input_; }

  // --- routines (used by Component)
  RoutineHandle startRoutine(Component* owner, Routine r);
  void stopRoutinesOf(Component* owner);
  void stopRoutine(const RoutineHandle& h);
  std::size_t runningRoutines() const;

  // --- internal hooks from GameObject
  void objectShown(GameObject* o);   // o turned showing (subtree walk done by the caller)
  void objectHidden(GameObject* o);
  void componentAdded(Component* c);
  void requestDestroy(GameObject* o);

  // The scene components reach when they ask for "the" scene (the active one).
  static Scene* current();
  static void setCurrent(Scene* s);

 private:
  friend struct Seconds;
  friend struct NextFrame;
  friend struct Until;
  friend struct WaitFor;
  void registerComponent(Component* c);
  void runFirstFrames();
  void runUpdates();
  void runRoutines();
  void runDestroys();
  void destroyNow(GameObject* o);
  void resumeEntry(RoutineEntry& e);
  void finishEntry(RoutineEntry& e);

  std::unique_ptr<GameObject> root_;
  bool live_ = false;
  int holdRegistrations_ = 0;
  double time_ = 0;
  float dt_ = 0;
  std::uint64_t frame_ = 0;
  std::uint64_t nextRoutineId_ = 1;
  std::vector<std::shared_ptr<RoutineEntry>> routines_;
  std::vector<Ref<Component>> firstFramePending_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<InputSystem> input_;

 public:
  // For waits: the entry being resumed records its wait here.
  void scheduleWait(RoutineEntry* e, WaitKind k, double seconds);
};

}  // namespace eng
