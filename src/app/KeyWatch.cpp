/*
 * Tests each reading for key values, then for the time since the last change, and keeps the first
 * breach in why_, after which observe() stays false.
 */
#include "app/KeyWatch.h"

#include <cstdio>

namespace app {
namespace {

// The comparison is exact: 0.999 is not a key.
bool isKey(float v, bool negative) { return v == 0.0f || v == 1.0f || (negative && v == -1.0f); }

}  // namespace

bool KeyWatch::observe(double now, const sc::DriveState& in) {
  if (!why_.empty()) return false;
  char line[160];
  if (!isKey(in.steer, true) || !isKey(in.throttle, true) || !isKey(in.brake, false)) {
    std::snprintf(line, sizeof line, "not a key at %.2f s: throttle %g, steer %g, brake %g", now,
                  in.throttle, in.steer, in.brake);
    why_ = line;
    return false;
  }
  const bool changed =
      !seen_ || in.steer != last_.steer || in.throttle != last_.throttle || in.brake != last_.brake;
  if (seen_ && changed) {
    // A tiny allowance for the clock's rounding, far below a frame.
    if (now - changedAt_ < reaction_ - 1e-6) {
      std::snprintf(line, sizeof line, "keys changed %.3f s after the last change, at %.2f s",
                    now - changedAt_, now);
      why_ = line;
      return false;
    }
    ++changes_;
    changedAt_ = now;
  }
  // The first reading starts the clock without counting as a change, so the next one is held to
  // the reaction time too.
  if (!seen_) changedAt_ = now;
  seen_ = true;
  last_ = in;
  return true;
}

}  // namespace app
