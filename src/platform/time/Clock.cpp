#include "platform/time/Clock.h"

#include <algorithm>
#include <cmath>

namespace sc {

void Clock::setTimeScale(double s) {
  if (std::isnan(s)) return;
  timeScale_ = std::clamp(s, 0.0, kMaxTimeScale);
}

void Clock::advance(double realDt) {
  realDt = std::max(0.0, realDt);
  ++frame_;
  realTime_ += realDt;
  unscaledDelta_ = std::min(realDt, maxDelta_);
  deltaTime_ = unscaledDelta_ * timeScale_;
  time_ += deltaTime_;
  // A frame that owes more steps than the cap drops the rest, as engines do: catching up would
  // make the next frame slower still (the spiral of death), and a huge scale would never finish.
  accumulator_ = std::min(accumulator_ + deltaTime_, kMaxFixedStepsPerFrame * fixedDelta_);
}

bool Clock::takeFixedStep() {
  // A small tolerance keeps 0.02 s frames from drifting into a skipped step.
  if (accumulator_ + 1e-9 < fixedDelta_) return false;
  accumulator_ -= fixedDelta_;
  return true;
}

}  // namespace sc
