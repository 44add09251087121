#pragma once

namespace eng {

class Scene;

// Placeholder until the input layer lands.
class InputSystem {
 public:
  void process(Scene&) {}
};

}  // namespace eng
