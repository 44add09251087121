#pragma once
#include <cstddef>

namespace eng {

// Placeholder until the tween library lands.
class TweenManager {
 public:
  void update(float) {}
  std::size_t count() const { return 0; }
};

}  // namespace eng
