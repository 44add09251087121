/*
 * Wraps a callback in a coroutine that waits and then calls it; without an owner nothing runs.
 */
#include "shell/Utility.h"

namespace {
eng::Routine InvokeRoutine(std::function<void()> f, float delay) {
  co_await eng::Seconds(delay);
  if (f) f();
}
}  // namespace

void Utility::Invoke(eng::Component* mb, std::function<void()> f, float delay) {
  if (!mb) return;
  mb->startRoutine(InvokeRoutine(std::move(f), delay));
}
