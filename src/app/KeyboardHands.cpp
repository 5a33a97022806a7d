#include "app/KeyboardHands.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

constexpr float kJump = 40.0f;  // full lock per second: past this a wheel was not turned but set

// The key value nearest to the wish plus what is carried; the rest is carried on.
float quantize(float want, float& error, bool reverse) {
  const float v = want + error;
  const float key = v > 0.5f ? 1.0f : (v < -0.5f && reverse ? -1.0f : 0.0f);
  error = std::clamp(v - key, -1.0f, 1.0f);
  return key;
}

float finite(float v, float lo, float hi) {
  return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.0f;
}

// Easing back: towards the centre, or from one side to the other until the centre is passed.
bool easing(float wheel, float key) {
  return std::abs(key) < std::abs(wheel) || key * wheel < 0.0f;
}

}  // namespace

void KeyboardHands::learn(double now, float wheel) {
  // How far the wheel moved for the key held since the last frame, when it was still on its way
  // (a wheel that got there tells only that it is at least that quick). A jump quicker than any
  // hand turns a wheel is the vehicle being swapped or stopped, not its steering.
  const double dt = now - lastNow_;
  const float moved = std::abs(wheel - lastWheel_);
  const float rate = dt > 1e-4 ? static_cast<float>(moved / dt) : 0.0f;
  if (seen_ && moved > 1e-4 && rate < kJump && std::abs(held_.steer - wheel) > 1e-3) {
    float& r = easing(lastWheel_, held_.steer) ? rateBack_ : rateIn_;
    r = r >= kJump ? std::max(rate, 0.2f) : r + 0.3f * (std::max(rate, 0.2f) - r);
  }
  seen_ = true;
  lastNow_ = now;
  lastWheel_ = wheel;
}

float KeyboardHands::meanWheel(float from, float key, double seconds) const {
  constexpr int kSteps = 16;
  const float dt = static_cast<float>(seconds) / kSteps;
  float w = from, sum = 0.0f;
  for (int i = 0; i < kSteps; ++i) {
    const float step = (easing(w, key) ? rateBack_ : rateIn_) * dt;
    const float next = w + std::clamp(key - w, -step, step);
    sum += (w + next) / 2.0f;
    w = next;
  }
  return sum / kSteps;
}

void KeyboardHands::setPedals(float pull, float coast, float brake) {
  coastShare_ = pull > 0.0f && coast > 0.0f ? coast / (pull + coast) : 0.0f;
  brakeShare_ = brake > coast && coast > 0.0f ? coast / brake : 0.0f;
}

sc::DriveState KeyboardHands::press(double now, const sc::DriveState& wish, float wheel) {
  wheel = finite(wheel, -1.0f, 1.0f);
  learn(now, wheel);
  wheelSum_ += wheel;
  ++wheelFrames_;
  if (decided_ && now - decidedAt_ < kReaction) return held_;

  // Steering carries what the wheel, as it turned, fell short of the last decision's aim, and the
  // key is the one whose wheel over the next interval comes nearest the wish plus that. An aim
  // is carried no further than half a press past full lock: held at the lock through a long
  // turn, more would build up and hold the lock on after the wish had gone.
  if (decided_) {
    steerError_ = std::clamp(steerAim_ - static_cast<float>(wheelSum_ / wheelFrames_), -1.0f, 1.0f);
    interval_ = std::clamp(now - decidedAt_, kReaction, 4.0 * kReaction);
  }
  const float aim = finite(wish.steer, -1.0f, 1.0f) + steerError_;
  float best = 1e9f;
  for (float key : {0.0f, -1.0f, 1.0f}) {
    const float miss = std::abs(meanWheel(wheel, key, interval_) - aim);
    if (miss < best - 1e-4f) {
      best = miss;
      held_.steer = key;
    }
  }
  steerAim_ = std::clamp(aim, -1.5f, 1.5f);
  // A pedal held at t pulls t of the way; the key held for a share d of the time pulls d and
  // slows 1 - d of it, which is the same on average when d = share + (1 - share) t.
  float throttle = finite(wish.throttle, -1.0f, 1.0f);
  if (throttle > 0.01f) throttle = coastShare_ + (1.0f - coastShare_) * throttle;
  held_.throttle = quantize(throttle, throttleError_, true);
  // Likewise the brake: held for d, let go for 1 - d, slows as the pedal at b when
  // d = (b - share) / (1 - share).
  float brake = finite(wish.brake, 0.0f, 1.0f);
  if (brake < 1.0f) brake = std::max(0.0f, (brake - brakeShare_) / (1.0f - brakeShare_));
  held_.brake = quantize(brake, brakeError_, false);
  decidedAt_ = now;
  decided_ = true;
  ++decisions_;
  wheelSum_ = 0.0;
  wheelFrames_ = 0;
  return held_;
}

}  // namespace app
