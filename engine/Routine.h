#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the scene once per frame.
//
//   eng::Routine Blink(Foo* self) {
//     co_await eng::Seconds(0.5f);
//     ...
//   }
//   component->startRoutine(Blink(this));
//
// A routine runs at once up to its first wait, and is never resumed within the call that
// started it: a wait of 0 resumes in the next frame. It ends when its component's object
// stops showing or is destroyed.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/Async.h"

namespace eng {

struct RoutineEntry;

enum class WaitKind { None, Seconds, Frame, Until, Async };

class Routine {
 public:
  struct promise_type {
    RoutineEntry* entry = nullptr;           // the top-level routine this one runs in
    std::coroutine_handle<> continuation;    // the routine awaiting this one, if nested
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };

  Routine() = default;
  explicit Routine(std::coroutine_handle<promise_type> h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Routine() { destroy(); }

  bool valid() const { return bool(h_); }
  std::coroutine_handle<promise_type> release() { return std::exchange(h_, {}); }

  // Awaiting another routine runs it inside this one.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
  void await_resume() noexcept {}

 private:
  void destroy() {
    if (h_) h_.destroy();
    h_ = {};
  }
  std::coroutine_handle<promise_type> h_;
};

// What the scene keeps of a running routine.
class Scene;

struct RoutineEntry {
  std::uint64_t id = 0;                       // start order
  Scene* scene = nullptr;
  class Component* owner = nullptr;
  std::coroutine_handle<Routine::promise_type> root;
  std::coroutine_handle<> active;             // the innermost suspended routine
  WaitKind wait = WaitKind::None;
  double due = 0;                             // game time it may resume at
  std::uint64_t frameScheduled = 0;           // never resumed in this frame
  std::function<bool()> until;
  std::shared_ptr<const AsyncOperation> op;
  const AsyncOperation* opRaw = nullptr;
  bool finished = false;
  bool running = false;
  bool cancelled = false;
};

// --- waits
struct WaitBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};

struct Seconds : WaitBase {
  float seconds;
  explicit Seconds(float s) : seconds(s) {}
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
};

struct NextFrame : WaitBase {
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
};

struct Until : WaitBase {
  std::function<bool()> condition;
  explicit Until(std::function<bool()> c) : condition(std::move(c)) {}
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
};

// Waits until an operation is done. The shared_ptr form keeps the operation alive.
struct WaitFor : WaitBase {
  std::shared_ptr<const AsyncOperation> op;
  const AsyncOperation* raw = nullptr;
  explicit WaitFor(std::shared_ptr<const AsyncOperation> o) : op(std::move(o)), raw(op.get()) {}
  explicit WaitFor(const AsyncOperation& o) : raw(&o) {}
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
};

// A handle to a started routine, for stopping it.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineEntry> e) : e_(std::move(e)) {}
  bool running() const {
    auto e = e_.lock();
    return e && !e->finished && !e->cancelled;
  }
  std::weak_ptr<RoutineEntry> entry() const { return e_; }

 private:
  std::weak_ptr<RoutineEntry> e_;
};

}  // namespace eng
