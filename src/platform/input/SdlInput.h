#pragma once
// Reads the window's input events: mouse and touch into the Pointer (the first finger down is
// the pointer, the mouse otherwise), the keyboard and gamepad buttons into Input, the driving
// controls (arrows / WASD, Space brake; gamepad left stick steers, right trigger throttle, left
// trigger brake) into DriveInput and the same keys and stick into WalkInput (the robot).
// Window mode only.
#include <glm/glm.hpp>

#include <memory>

namespace sc {

struct WindowEvents {
  bool quit = false;
  bool resized = false;
  bool focusLost = false;    // focus lost or window minimised
  bool focusGained = false;  // focus back or window restored
};

class SdlInput {
public:
  SdlInput();
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Drains the event queue. windowSize (screen units) and pixelSize map mouse positions to
  // framebuffer pixels on high-DPI screens.
  WindowEvents poll(glm::ivec2 windowSize, glm::ivec2 pixelSize);

private:
  void readDriving();

  struct Pads;
  std::unique_ptr<Pads> pads_;
  long long finger_ = -1;  // the touch that acts as the pointer, -1 for none
  // What was last written to the driving and walking input.
  float throttle_ = 0, steer_ = 0, brake_ = 0;
  glm::vec2 walk_{0.0f};
};

}  // namespace sc
