#pragma once
// Walking input from keys or a gamepad stick, one for the process: the window's input layer
// writes it, and a shown Joystick adds it to its own touch input. x is right, y is forward; the
// length is clamped to 1 and non-numbers read as 0. A value stays until it is written again.
#include <glm/glm.hpp>

namespace sc {

class WalkInput {
public:
  static glm::vec2 get();
  static void set(glm::vec2 axes);
  static void reset();
};

}  // namespace sc
