#pragma once
// Components: behaviour attached to an object. Life cycle, driven by the scene:
//   onRegister    once, when the object first shows in a live scene (a component on a hidden
//                 panel registers when the panel is first shown); reads no other component
//   onFirstFrame  once, after every registration of that frame, before the first update
//   update        every frame while the object shows
//   onShown / onHidden when the object starts or stops showing (onShown follows onRegister)
//   onDestroyed   when the object is destroyed
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace eng {

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject* gameObject() const { return object_; }
  Scene* scene() const { return object_ ? object_->scene() : nullptr; }
  bool showing() const { return object_ && object_->showing(); }
  bool registered() const { return registered_; }
  bool started() const { return started_; }
  template <class T>
  Ref<T> refAs(T* self) const { return object_ ? Ref<T>(object_->live_, self) : Ref<T>(); }
  Ref<Component> ref() { return refAs<Component>(this); }

  // A disabled component gets no update; everything else is unchanged.
  bool enabled = true;

  virtual void onRegister() {}
  virtual void onFirstFrame() {}
  virtual void update() {}
  virtual void onShown() {}
  virtual void onHidden() {}
  virtual void onDestroyed() {}

  // Starts a routine owned by this component. Its body runs at once up to its first wait.
  // Starting on a component whose object does not show does nothing (as if it ended at once).
  RoutineHandle startRoutine(Routine r);
  void stopRoutine(const RoutineHandle& h);
  void stopAllRoutines();

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* object_ = nullptr;
  bool registered_ = false;
  bool started_ = false;
  bool firstFramePending_ = false;
  bool shownNotified_ = false;
};

}  // namespace eng
