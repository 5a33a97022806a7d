#pragma once
// An on-screen pedal or turn button. While the pointer holds it down it drives one axis of
// DriveInput at its value; it lets go (writes 0) when the pointer goes up, over it or anywhere
// else, and when it is hidden, disabled or destroyed while held. It writes only when it is
// pressed or let go, so the keyboard and a gamepad drive as usual while it is untouched.
// UiInputSystem presses and releases it; it needs a UIRect, and an Image to be seen and hit.
#include "platform/scene/Component.h"

#include <string>

namespace sc {

class HoldButton : public Component {
public:
  // "steer", "throttle" or "brake"; or "reset", which asks once per press for the vehicle to be
  // put back on the road.
  std::string axis = "throttle";
  // Written while held: steer -1 (left) or 1 (right); throttle 1, or -1 to reverse; brake 1.
  float value = 1.0f;

  static void describe(TypeBuilder<HoldButton>& t);

  // The pointer went down on it; ignored while it is not active and enabled.
  void press();
  // The pointer went up (wherever it is), or it was taken away.
  void release();
  bool held() const { return held_; }

  void onDisable() override;

private:
  // False, with one log line the first time, when axis names none of the three.
  bool write(float v);

  bool held_ = false;
  bool warned_ = false;
};

}  // namespace sc
