#include "app/AutoplayBay.h"

#include "platform/motion/VehicleController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

constexpr float kMouth = 15.0f;     // m out from the bay's inner end: where the turn ends
constexpr float kTurn = 16.0f;      // m to the bay's left (-X) side of that: where it starts
constexpr float kBackSpeed = 1.6f;  // m/s backing in
// m sampled round the turn's two ends: room for a half turn and no more (measured on mission 1:
// 4 ms to sample and 1.4 ms to plan, against 24 and 430 ms with 30 m)
constexpr float kMargin = 15.0f;
constexpr float kPi = 3.14159265358979f;

glm::vec2 flat(glm::vec3 v) { return {v.x, v.z}; }
float yawOf(glm::vec2 d) { return std::atan2(d.x, d.y); }
float wrap(float a) { return std::remainder(a, 2.0f * kPi); }

glm::vec2 outOf(const sc::GameObject& bay) {
  glm::vec2 f = flat(bay.transform().forward());
  return glm::length(f) > 1e-4f ? glm::normalize(f) : glm::vec2(0, 1);
}

float wheelbase(const sc::VehicleController& car) {
  float front = 0.0f, rear = 0.0f;
  for (const glm::vec3& w : car.wheelPositions) {
    front = std::max(front, w.z);
    rear = std::min(rear, w.z);
  }
  return front - rear > 1.0f ? front - rear : 2.6f;
}

// Throttle and brake that bring the speed along the car (m/s, negative backwards) to want.
void pedals(float want, float speed, sc::DriveState& out) {
  const float error = want - speed;
  const float sign = want < 0 ? -1.0f : 1.0f;
  if (error * sign > 0)
    out.throttle = sign * std::clamp(0.25f + 0.6f * std::abs(error), 0.0f, 1.0f);
  else if (error * sign < -0.7f)
    out.brake = std::clamp(0.5f * std::abs(error), 0.0f, 1.0f);
}

}  // namespace

glm::vec3 AutoplayBay::approach(const sc::GameObject& bay) {
  // Arrived there heading in, a half turn to the left, over the open forecourt to the bay's -X
  // side and clear of the bay itself, ends at the mouth facing out.
  const glm::vec2 out = outOf(bay);
  const glm::vec2 p =
      flat(bay.transform().position()) + out * kMouth + glm::vec2(-out.y, out.x) * kTurn;
  return {p.x, 0.0f, p.y};
}

sc::DriveState AutoplayBay::drive(sc::VehicleController& car, const sc::GameObject& bay,
                                  bool filling, glm::vec3 keepOff, std::string& phase) {
  const glm::vec2 at = flat(car.transform().position());
  const float heading = yawOf(flat(car.transform().forward()));
  const float speed = car.speed / 3.6f;
  if (filling) {
    phase = "in the ambulance bay, its bar filling";
    return {0, 0, 1};
  }
  if (!planned_) {
    planned_ = true;
    const glm::vec2 out = outOf(bay);
    const glm::vec2 mouth = flat(bay.transform().position()) + out * kMouth;
    if (sc::PhysicsWorld* physics = world_.findSystem<sc::PhysicsWorld>()) {
      float side = 0.0f, front = 0.0f;
      for (const glm::vec3& w : car.wheelPositions) {
        side = std::max(side, std::abs(w.x));
        front = std::max(front, std::abs(w.z));
      }
      VehicleShape shape;
      shape.halfWidth = side > 0 ? side + 0.2f : 1.1f;
      shape.halfLength = front > 0 ? front + 1.0f : 2.6f;
      // Planned wider than full lock: at driving speed the wheels turn less.
      shape.turnRadius = 1.35f * wheelbase(car) / std::tan(glm::radians(car.maxSteerAngle));
      planner_.sample(*physics, glm::min(at, mouth) - glm::vec2(kMargin),
                      glm::max(at, mouth) + glm::vec2(kMargin), 0.5f, 0.5f,
                      car.getComponent<sc::Rigidbody>());
      // The turn keeps off the lane it will back along (crossing it would put the back doors
      // in the bay before the vehicle faces out) and off the other goal.
      const glm::vec2 inner = flat(bay.transform().position());
      for (float d = -2.0f; d <= kMouth - shape.halfLength - 0.5f; d += 1.0f)
        planner_.block(inner + out * d, 1.6f);
      planner_.block(flat(keepOff), 2.0f);
      way_ = planner_.drivePath(at, heading, mouth, yawOf(out), shape);
    }
    // No way found: straight for the mouth, and reverse from wherever that ends.
    if (way_.empty()) way_ = {mouth};
    next_ = 0;
  }
  if (!reversing_) {
    phase = "turning to back into the ambulance bay";
    const bool there = next_ + 1 >= way_.size() && glm::length(way_.back() - at) < 2.5f;
    if (!there) return turn(car, at, heading, speed);
    if (std::abs(speed) > 0.3f) return {0, 0, 1};  // stop at the mouth first
    reversing_ = true;
  }
  phase = "backing into the ambulance bay";
  return reverse(car, bay, at, heading, speed);
}

sc::DriveState AutoplayBay::turn(sc::VehicleController& car, glm::vec2 at, float heading,
                                 float speed) {
  // Pure pursuit on the planned arcs, at a slow pace.
  std::size_t best = next_;
  for (std::size_t i = next_; i < std::min(way_.size(), next_ + 12); ++i)
    if (glm::length(way_[i] - at) < glm::length(way_[best] - at)) best = i;
  next_ = best;
  const float lookAhead = std::clamp(3.0f + 0.6f * std::abs(speed), 3.5f, 6.0f);
  std::size_t aim = next_;
  while (aim + 1 < way_.size() && glm::length(way_[aim] - at) < lookAhead) ++aim;
  const glm::vec2 target = way_[aim];
  float left = glm::length(target - at);
  for (std::size_t i = aim; i + 1 < way_.size(); ++i) left += glm::length(way_[i + 1] - way_[i]);

  const float alpha = wrap(yawOf(target - at) - heading);
  const float lock = glm::radians(car.maxSteerAngle);
  const float wanted =
      std::atan(2.0f * wheelbase(car) * std::sin(alpha) / std::max(glm::length(target - at), 1.0f));
  sc::DriveState out{0, std::clamp(wanted / std::max(lock, 0.05f), -1.0f, 1.0f), 0};
  float want = std::min(4.0f, std::sqrt(2.0f * 1.0f * left) + 0.3f);
  if (std::abs(out.steer) > 0.5f) want = std::min(want, 3.0f);
  pedals(want, speed, out);
  return out;
}

sc::DriveState AutoplayBay::reverse(sc::VehicleController& car, const sc::GameObject& bay,
                                    glm::vec2 at, float heading, float speed) {
  // Backwards down the bay's middle: steer as a car facing the other way would, at a point
  // a little further in, with the wheel the other way round (backing, the tail goes where the
  // wheel is turned).
  const glm::vec2 out = outOf(bay);
  const glm::vec2 inner = flat(bay.transform().position());
  const float along = glm::dot(at - inner, out);
  const glm::vec2 target = inner + out * std::max(along - 4.0f, -2.0f);
  const float alpha = wrap(yawOf(target - at) - (heading + kPi));
  const float lock = glm::radians(car.maxSteerAngle);
  const float wanted =
      std::atan(2.0f * wheelbase(car) * std::sin(alpha) / std::max(glm::length(target - at), 1.0f));
  sc::DriveState result{0, -std::clamp(wanted / std::max(lock, 0.05f), -1.0f, 1.0f), 0};
  pedals(-kBackSpeed, speed, result);
  return result;
}

}  // namespace app
