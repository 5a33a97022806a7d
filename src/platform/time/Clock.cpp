#include "platform/time/Clock.h"

#include <algorithm>

namespace sc {

void Clock::advance(double realDt) {
  realDt = std::max(0.0, realDt);
  ++frame_;
  realTime_ += realDt;
  unscaledDelta_ = std::min(realDt, maxDelta_);
  deltaTime_ = unscaledDelta_ * timeScale_;
  time_ += deltaTime_;
  accumulator_ += deltaTime_;
}

bool Clock::takeFixedStep() {
  // A small tolerance keeps 0.02 s frames from drifting into a skipped step.
  if (accumulator_ + 1e-9 < fixedDelta_) return false;
  accumulator_ -= fixedDelta_;
  return true;
}

}  // namespace sc
