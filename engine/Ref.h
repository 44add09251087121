#pragma once
#include <memory>

namespace eng {

class GameObject;

// Shared between an object and every handle to it (or to one of its components);
// cleared when the object is destroyed, so a handle never reaches freed memory.
struct Liveness {
  GameObject* object = nullptr;
};

// A handle to an object or to a component on it. Empty once the object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(std::shared_ptr<Liveness> live, T* p) : live_(std::move(live)), ptr_(p) {}
  template <class U>
  Ref(const Ref<U>& o) : live_(o.liveness()), ptr_(o.raw()) {}

  T* get() const { return live_ && live_->object ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool alive() const { return get() != nullptr; }
  void reset() { live_.reset(); ptr_ = nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }

  const std::shared_ptr<Liveness>& liveness() const { return live_; }
  T* raw() const { return ptr_; }

 private:
  std::shared_ptr<Liveness> live_;
  T* ptr_ = nullptr;
};

}  // namespace eng
