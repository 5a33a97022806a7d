#pragma once
// Fingers on a touch screen besides the one that acts as the primary pointer, so a player can
// hold the accelerator with one thumb and steer with the other. Only the held on-screen controls
// (pedals, turn pads, the wheel, the joystick) listen to them; taps on buttons stay the primary
// pointer's. Positions are window pixels from the bottom-left corner, like Pointer's. Fed by the
// window's SDL events or by tests; process-wide, main thread only.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace sc {

class Touches {
public:
  // One finger as the frame that is running sees it. A finger that went down and up between two
  // frames is pressed and released in the same frame and not held.
  struct Contact {
    std::int64_t id = 0;
    glm::vec2 position{0.0f};
    bool pressed = false;
    bool held = false;
    bool released = false;
  };

  static void down(std::int64_t id, glm::vec2 position);
  static void move(std::int64_t id, glm::vec2 position);
  static void up(std::int64_t id, glm::vec2 position);
  // Every finger lifted, as when the window loses focus.
  static void releaseAll();

  // The fingers that are down, or went up in this frame, in the order they touched.
  static std::vector<Contact> contacts();

  static void reset();
};

}  // namespace sc
