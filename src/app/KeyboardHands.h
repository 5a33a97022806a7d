#pragma once
// Keyboard hands for the autoplay: turn the driver's analog wish (throttle, steer, brake) into what
// a person can do with keys — each of steer, throttle and brake held or let go, never between —
// deciding again no sooner than a reaction time after the last decision and holding the keys as
// they are in between.
//
// A wish between the key values is met on average, by pressing for a share of the decisions
// (an error-feedback modulator per axis: what was left over at one decision is carried to the
// next). The wheel does not jump to the key but turns in and back at its own pace, as a player
// feels through the car: the hands learn those two rates from how the wheel moved, choose the key
// whose wheel over the next interval comes nearest to the wish plus what was carried, and carry
// what the wheel, as it actually turned, fell short of.
#include "platform/motion/DriveInput.h"

namespace app {

class KeyboardHands {
public:
  static constexpr double kReaction = 0.15;  // s between decisions, at least

  // One frame: the keys held now, at real time `now`, for `wish`; `wheel` is the steering as the
  // vehicle applies it now (-1..1).
  sc::DriveState press(double now, const sc::DriveState& wish, float wheel);
  int decisions() const { return decisions_; }
  // The vehicle's pull on the throttle, its slowing with nothing held and its full brake (m/s^2).
  // A part-open pedal only pulls, where a released key also slows the vehicle, so a wish to pull
  // a little is pressed for longer; a light brake slows less than letting go does, so it is not
  // pressed at all. On average the vehicle then does what the pedals would have done.
  void setPedals(float pull, float coast, float brake);

private:
  void learn(double now, float wheel);
  // The wheel's mean over `seconds` from `from` with `key` held, at the rates learnt.
  float meanWheel(float from, float key, double seconds) const;

  sc::DriveState held_;
  double decidedAt_ = -1e9;
  bool decided_ = false;
  int decisions_ = 0;
  double interval_ = kReaction;  // s the last decision stood, as a guess at the next one's
  float steerAim_ = 0.0f;        // the wheel aimed at by the last decision
  double wheelSum_ = 0.0;        // the wheel seen since then, frame by frame
  int wheelFrames_ = 0;
  float steerError_ = 0.0f;  // what is carried to the next decision, per axis
  float throttleError_ = 0.0f;
  float brakeError_ = 0.0f;
  float coastShare_ = 0.0f;  // of the throttle's swing from let go to held, the part below zero
  float brakeShare_ = 0.0f;  // of the full brake, what letting go gives already
  // Per second of full lock: turning in, and easing back. Until seen, a wheel that follows at once.
  float rateIn_ = 1000.0f;
  float rateBack_ = 1000.0f;
  bool seen_ = false;
  double lastNow_ = 0.0;
  float lastWheel_ = 0.0f;
};

}  // namespace app
