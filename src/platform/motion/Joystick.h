#pragma once
// The state of the robot's on-screen joystick. The pointer layer presses, drags and releases it
// in screen pixels (y grows downwards); the knob's offset from where the press began, over
// radius, is the stick (x right, y forward). Keys and a gamepad stick (WalkInput) add to it.
// The joystick only gives input while it is shown: hiding its object lets go of it.
#include "platform/scene/Component.h"

namespace sc {

class Joystick : public Component {
public:
  float radius = 100.0f;  // knob travel for a full stick, in pixels
  float deadZone = 0.1f;  // smaller sticks count as none
  glm::vec2 value{0.0f};  // the stick as last read, for reports

  static void describe(TypeBuilder<Joystick>& t);

  void press(glm::vec2 screen);
  void drag(glm::vec2 screen);
  void release();
  bool held() const { return held_; }
  // The stick now, -1..1 on each axis and at most 1 long; zero while hidden.
  glm::vec2 axes();

  void Show();
  void Hide();
  void Reset();

  void onUpdate() override;
  void onDisable() override;

private:
  bool held_ = false;
  glm::vec2 origin_{0.0f};
  glm::vec2 touch_{0.0f};
};

}  // namespace sc
