/*
 * Turns changes in the pointer's direction from the centre into wheel angle. Every turn goes
 * through turnTo(), which clamps the angle and writes the steer if it changed. press() must come
 * before drag(); release() leaves the angle for onUpdate() to unwind.
 */
#include "platform/ui/SteeringWheel.h"

#include "platform/motion/DriveInput.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <cmath>

namespace sc {
namespace {

// At least 1 degree, so steer() never divides by zero, a negative or NaN.
float usableLock(float maxAngle) {
  return std::isfinite(maxAngle) && maxAngle >= 1.0f ? maxAngle : 1.0f;
}

}  // namespace

void SteeringWheel::describe(TypeBuilder<SteeringWheel>& t) {
  t.field("maxAngle", &SteeringWheel::maxAngle)
      .field("returnSpeed", &SteeringWheel::returnSpeed)
      .field("deadZone", &SteeringWheel::deadZone)
      .field("angle", &SteeringWheel::angle)
      .field("held", &SteeringWheel::held_);
  t.op("Reset", &SteeringWheel::Reset);
}

float SteeringWheel::steer() const {
  return std::isfinite(angle) ? std::clamp(angle / usableLock(maxAngle), -1.0f, 1.0f) : 0.0f;
}

void SteeringWheel::turnTo(float degrees) {
  const float lock = usableLock(maxAngle);
  angle = std::isfinite(degrees) ? std::clamp(degrees, -lock, lock) : 0.0f;
  const float s = steer();
  if (s != written_) DriveInput::setSteer(written_ = s);
}

void SteeringWheel::press(glm::vec2 pointer, glm::vec2 centre, float radius) {
  if (!isActiveAndEnabled() || !std::isfinite(centre.x) || !std::isfinite(centre.y)) return;
  held_ = true;
  centre_ = centre;
  radius_ = std::isfinite(radius) && radius > 1.0f ? radius : 1.0f;
  // The drag below then only records a direction, so the wheel does not jump towards the finger.
  tracking_ = false;
  drag(pointer);
}

void SteeringWheel::drag(glm::vec2 pointer) {
  if (!held_ || !std::isfinite(pointer.x) || !std::isfinite(pointer.y)) return;
  const glm::vec2 d = pointer - centre_;
  // With deadZone 0.15 and a radius of 200 pixels, the dead middle is 30 pixels.
  if (glm::length(d) < std::clamp(deadZone, 0.0f, 0.9f) * radius_) {
    tracking_ = false;  // take up again from wherever the pointer leaves the middle
    return;
  }
  const float a = glm::degrees(std::atan2(d.y, d.x));
  if (tracking_) {
    // The shortest way round from the last position, so crossing the left side is no jump.
    float delta = a - pointerAngle_;
    // From 179 to -179 degrees delta is -358, which becomes 2.
    delta -= 360.0f * std::round(delta / 360.0f);
    turnTo(angle - delta);  // counter-clockwise on screen turns left
  }
  pointerAngle_ = a;
  tracking_ = true;
}

void SteeringWheel::release() {
  held_ = false;
  tracking_ = false;
}

void SteeringWheel::onUpdate() {
  // written_ is tested too, so an angle set to 0 from elsewhere still gets its steer of 0 written.
  if (held_ || (angle == 0.0f && written_ == 0.0f)) return;
  const float step = std::max(returnSpeed, 0.0f) * float(world().clock().deltaTime());
  // max and min stop at the centre: 3 degrees with a step of 6 lands on 0, not -3.
  turnTo(angle > 0.0f ? std::max(0.0f, angle - step) : std::min(0.0f, angle + step));
}

void SteeringWheel::Reset() {
  release();
  turnTo(0.0f);
}

void SteeringWheel::onDisable() { Reset(); }

SC_REGISTER_COMPONENT(SteeringWheel)

}  // namespace sc
