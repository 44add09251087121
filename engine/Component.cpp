/*
 * Forwards routine calls to the scene of the component's object; without a scene, starting returns
 * a default handle and stopping does nothing.
 */
#include "engine/Component.h"

#include "engine/Scene.h"

namespace eng {

RoutineHandle Component::startRoutine(Routine r) {
  Scene* s = scene();
  if (!s) return {};
  return s->startRoutine(this, std::move(r));
}

void Component::stopRoutine(const RoutineHandle& h) {
  if (Scene* s = scene()) s->stopRoutine(h);
}

void Component::stopAllRoutines() {
  if (Scene* s = scene()) s->stopRoutinesOf(this);
}

}  // namespace eng
