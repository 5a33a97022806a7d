#pragma once
// Checks that driving input is what a keyboard gives: steer exactly -1, 0 or 1, throttle -1, 0 or
// 1, brake 0 or 1, and no change sooner than a reaction time after the last one. The keys autoplay
// shows it every frame what the vehicle will read and fails the run on the first breach.
#include "platform/motion/DriveInput.h"

#include <string>

namespace app {

class KeyWatch {
public:
  explicit KeyWatch(double reaction) : reaction_(reaction) {}

  // The input held at real time `now`. False, with `why` set, when it is not a key value or has
  // changed too soon; the watch then keeps the first breach.
  bool observe(double now, const sc::DriveState& in);
  const std::string& why() const { return why_; }
  int changes() const { return changes_; }

private:
  double reaction_;
  bool seen_ = false;
  sc::DriveState last_;
  double changedAt_ = -1e9;
  int changes_ = 0;
  std::string why_;
};

}  // namespace app
