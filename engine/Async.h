#pragma once

namespace eng {

// Anything a routine can wait for that finishes on its own (a web reply, a scene load).
// Polled on the main thread; isDone() must become true at some frame and stay true.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  virtual bool isDone() const = 0;
  virtual float progress() const { return isDone() ? 1.f : 0.f; }
};

}  // namespace eng
