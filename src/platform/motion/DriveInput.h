#pragma once
// Driving input for the player's vehicle, one for the process: the window's keys and gamepad,
// the on-screen pedals and steering, the scenario runner's drive step and the autoplay driver
// write it; every enabled VehicleController reads it each fixed step. A value stays until it is
// written again (last writer wins). Out-of-range values are clamped, non-numbers read as 0.
namespace sc {

struct DriveState {
  float throttle = 0.0f;  // -1..1: forward, or (when slow or stopped) reverse
  float steer = 0.0f;     // -1 (left) .. 1 (right)
  float brake = 0.0f;     // 0..1
};

class DriveInput {
public:
  static DriveState get();
  static void set(float throttle, float steer, float brake);
  static void setThrottle(float v);
  static void setSteer(float v);
  static void setBrake(float v);
  static void reset();

  // "Put me back on the road": the on-screen reset button asks for it; the enabled vehicle
  // controller answers in the same frame (asked between frames, in the next one).
  static void requestReset();
  static bool resetRequested();
};

}  // namespace sc
