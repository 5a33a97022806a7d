#pragma once
// Reads the window's input events: mouse and touch into the Pointer (the first finger down is
// the pointer, the mouse otherwise), the keyboard and gamepad buttons into Input, the driving
// controls (arrows / WASD, Space brake; gamepad left stick steers, right trigger throttle, left
// trigger brake) into DriveInput and the same keys and stick into WalkInput (the robot). In tilt
// steering the accelerometer, where there is one, steers too (TiltInput). Window mode only.
#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <utility>

union SDL_Event;

namespace sc {

struct WindowEvents {
  bool quit = false;
  bool resized = false;
  // At most one of these: the later one when a poll holds both.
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

  // Sees every event before the game does; returning true keeps a pointer, key or pad event
  // from the game (a debug overlay under the pointer). Window and quit events always go on.
  using EventFilter = std::function<bool(const SDL_Event&)>;
  void setEventFilter(EventFilter filter) { filter_ = std::move(filter); }

private:
  void readDriving();

  struct Pads;
  std::unique_ptr<Pads> pads_;
  EventFilter filter_;
  long long finger_ = -1;  // the touch that acts as the pointer, -1 for none
  // What was last written to the driving and walking input.
  float throttle_ = 0, steer_ = 0, brake_ = 0;
  glm::vec2 walk_{0.0f};
  bool tiltFallbackLogged_ = false;
};

}  // namespace sc
