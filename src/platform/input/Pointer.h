#pragma once
// The primary pointer: the left mouse button or the first finger on a touch screen. Positions
// are window pixels with the origin at the bottom-left corner, the way UI rectangles are laid
// out. Process-wide: the window build feeds it from SDL events, the scenario runner from its
// "pointer" steps, and game code reads it. Main thread only.
#include <glm/glm.hpp>

namespace sc {

class Pointer {
public:
  static bool held();
  // The button went down / up in the current frame. A change made between frames (event polling,
  // a scenario step) counts for the frame that runs next.
  static bool pressed();
  static bool released();
  static glm::vec2 position();

  static void set(bool held, glm::vec2 position);
  static void setHeld(bool held);
  static void setPosition(glm::vec2 position);

  // The screen the pointer moves on, in pixels; 1920x1080 until a window says otherwise.
  static glm::ivec2 screenSize();
  static void setScreenSize(glm::ivec2 size);

  static void reset();
};

}  // namespace sc
