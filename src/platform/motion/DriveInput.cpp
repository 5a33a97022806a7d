/*
 * Holds the process's driving state in file-level variables. Each setter limits its axis on
 * writing, so get() hands out values already in range. A reset request is stored with a frame
 * stamp and stops counting once the current frame differs.
 */
#include "platform/motion/DriveInput.h"

#include "platform/input/FrameStamp.h"

#include <algorithm>
#include <cmath>

namespace sc {
namespace {
DriveState g_state;
bool g_resetAsked = false;
std::uint64_t g_resetFrame = 0;
float clamped(float v, float lo, float hi) {
  // std::clamp would let a NaN through and turn infinity into a full pedal, so both become 0
  // first.
  return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.0f;
}
}  // namespace

DriveState DriveInput::get() { return g_state; }

void DriveInput::set(float throttle, float steer, float brake) {
  setThrottle(throttle);
  setSteer(steer);
  setBrake(brake);
}

void DriveInput::setThrottle(float v) { g_state.throttle = clamped(v, -1.0f, 1.0f); }
void DriveInput::setSteer(float v) { g_state.steer = clamped(v, -1.0f, 1.0f); }
void DriveInput::setBrake(float v) { g_state.brake = clamped(v, 0.0f, 1.0f); }
void DriveInput::reset() {
  g_state = {};
  g_resetAsked = false;
}

void DriveInput::requestReset() {
  g_resetAsked = true;
  g_resetFrame = FrameStamp::forChange();
}
// Reading leaves the request standing, so a second caller in the same frame sees it too.
bool DriveInput::resetRequested() { return g_resetAsked && g_resetFrame == FrameStamp::current(); }

}  // namespace sc
