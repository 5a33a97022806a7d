#pragma once
// The device's tilt, for tilt steering: the accelerometer's reading, written by the window's
// input each poll where the device has one (phones, some gamepads). Where there is none, tilt
// steering falls back to the gamepad stick or the arrow keys, steered like the on-screen
// buttons (SdlInput says so in one log line). Process-wide, main thread.
#include <glm/glm.hpp>

namespace sc {

class TiltInput {
public:
  // A reading in the screen's axes as the player sees it, in m/s^2, pointing away from the
  // ground: x to the screen's right, y to its top, z out of the screen. Held upright, it reads
  // about (0, 9.8, 0).
  static void set(glm::vec3 reading);
  // No accelerometer (the default).
  static void clear();
  static bool available();
  // The last reading (upright, about (0, 9.8, 0), while there is none).
  static glm::vec3 reading();
  // -1 (left) .. 1 (right) from the last reading; 0 without one.
  static float steer();

  // The device turned like a steering wheel, about the screen's normal: full lock at
  // kFullLockDegrees, nothing within kDeadZoneDegrees of level, and 0 when the screen lies
  // almost flat (no direction to turn from).
  static float steerFor(glm::vec3 reading);
  static constexpr float kFullLockDegrees = 30.0f;
  static constexpr float kDeadZoneDegrees = 2.0f;
};

}  // namespace sc
