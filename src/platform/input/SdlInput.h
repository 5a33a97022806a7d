#pragma once
// Reads the window's input events: mouse and touch into the Pointer (the first finger down is
// the pointer, the mouse otherwise), the keyboard and gamepad buttons into Input, and the
// driving controls (arrows / WASD, Space brake; gamepad stick steers, right trigger throttle,
// left trigger brake) into the player's driving input. Window mode only.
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

  // The driving controls as last read, -1..1 (throttle, steer) and 0..1 (brake).
  float throttle() const { return throttle_; }
  float steer() const { return steer_; }
  float brake() const { return brake_; }

private:
  void readDriving();

  struct Pads;
  std::unique_ptr<Pads> pads_;
  long long finger_ = -1;  // the touch that acts as the pointer, -1 for none
  float throttle_ = 0, steer_ = 0, brake_ = 0;
};

}  // namespace sc
