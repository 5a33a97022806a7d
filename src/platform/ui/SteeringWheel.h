#pragma once
// The on-screen steering wheel. A press on it takes hold; dragging round its centre turns it
// (clockwise is right) up to maxAngle either way, and steer is angle / maxAngle. Let go, it
// turns back to the centre at returnSpeed, steering the car as it goes; once centred it stops
// writing, so the keyboard and a gamepad steer as usual while it is untouched. It writes
// DriveInput only when its steer changes. UiInputSystem drives it with window pixels (origin
// bottom left); the UI renderer turns the Image on its object by angle.
#include "platform/scene/Component.h"

namespace sc {

class SteeringWheel : public Component {
public:
  float maxAngle = 135.0f;     // degrees of turn for full lock
  float returnSpeed = 360.0f;  // degrees per second back to the centre once let go
  // Presses and drags closer to the centre than this share of the radius do not turn it: the
  // direction from the centre is unsteady there.
  float deadZone = 0.15f;
  float angle = 0.0f;  // degrees, clockwise on screen; for reports and the renderer

  static void describe(TypeBuilder<SteeringWheel>& t);

  // -1 (full left) .. 1 (full right) for the angle now.
  float steer() const;
  // The pointer went down on the wheel, whose centre and radius are in pixels.
  void press(glm::vec2 pointer, glm::vec2 centre, float radius);
  void drag(glm::vec2 pointer);
  void release();
  bool held() const { return held_; }
  // Lets go and centres the wheel at once (steer 0 if it was steering).
  void Reset();

  void onUpdate() override;
  void onDisable() override;

private:
  void turnTo(float degrees);

  bool held_ = false;
  glm::vec2 centre_{0.0f};
  float radius_ = 1.0f;
  bool tracking_ = false;      // the last drag was outside the dead zone
  float pointerAngle_ = 0.0f;  // of the last tracked drag, degrees counter-clockwise
  float written_ = 0.0f;       // the steer last written
};

}  // namespace sc
