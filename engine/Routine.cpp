/*
 * Moves control between the scene's frame loop and suspended coroutines. A wait stores the
 * innermost coroutine and its kind of wait in the RoutineEntry, and the scene later resumes that
 * coroutine. Awaiting another routine hands the same entry down, so a whole nest counts as one
 * running routine.
 */
#include "engine/Routine.h"

#include "engine/Scene.h"

namespace eng {

// With a continuation, control passes straight to the awaiting routine; without one, the noop
// handle returns control to resumeEntry, which then destroys the finished frame.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  if (p.continuation) {
    if (p.entry) p.entry->active = p.continuation;
    return p.continuation;
  }
  if (p.entry) p.entry->finished = true;
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
  auto& child = h_.promise();
  child.entry = parent.promise().entry;
  child.continuation = parent;
  if (child.entry) child.entry->active = h_;
  return h_;
}

namespace {
RoutineEntry* enter(std::coroutine_handle<Routine::promise_type> h) {
  RoutineEntry* e = h.promise().entry;
  if (e) e->active = h;
  return e;
}
}  // namespace

void Seconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  if (RoutineEntry* e = enter(h)) e->scene->scheduleWait(e, WaitKind::Seconds, seconds);
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  if (RoutineEntry* e = enter(h)) e->scene->scheduleWait(e, WaitKind::Frame, 0);
}

void Until::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  if (RoutineEntry* e = enter(h)) {
    e->scene->scheduleWait(e, WaitKind::Until, 0);
    e->until = condition;
  }
}

void WaitFor::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  if (RoutineEntry* e = enter(h)) {
    e->scene->scheduleWait(e, WaitKind::Async, 0);
    e->op = op;
    e->opRaw = raw;
  }
}

}  // namespace eng
