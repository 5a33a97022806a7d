#pragma once
// Game time. Scaled time stands still while the time scale is 0; real time never does.
// All values in seconds.
#include <cstdint>

namespace sc {

class Clock {
public:
  // Moves time on by one frame of realDt seconds (measured, or the headless fixed step).
  void advance(double realDt);

  // Held to [0, kMaxTimeScale]; NaN is ignored (the scale stays as it was).
  double timeScale() const { return timeScale_; }
  void setTimeScale(double s);
  static constexpr double kMaxTimeScale = 100.0;
  // More fixed steps than this are never due in one frame; the time beyond them is dropped.
  static constexpr int kMaxFixedStepsPerFrame = 64;

  double deltaTime() const { return deltaTime_; }              // scaled, capped at maxDeltaTime
  double unscaledDeltaTime() const { return unscaledDelta_; }  // capped, unscaled
  double time() const { return time_; }                        // scaled seconds since start
  double realTime() const { return realTime_; }                // real seconds since start
  std::uint64_t frameCount() const { return frame_; }

  // A long stall (a debugger, a slow load) counts as at most this much game time.
  double maxDeltaTime() const { return maxDelta_; }
  void setMaxDeltaTime(double s) { maxDelta_ = s > 0 ? s : maxDelta_; }
  double fixedDeltaTime() const { return fixedDelta_; }

  // Fixed steps due this frame; each call takes one out of the accumulator.
  bool takeFixedStep();

private:
  double timeScale_ = 1.0;
  double deltaTime_ = 0.0;
  double unscaledDelta_ = 0.0;
  double time_ = 0.0;
  double realTime_ = 0.0;
  double maxDelta_ = 1.0 / 3.0;
  double fixedDelta_ = 0.02;
  double accumulator_ = 0.0;
  std::uint64_t frame_ = 0;
};

}  // namespace sc
