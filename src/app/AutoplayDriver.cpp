#include "app/AutoplayDriver.h"

#include "app/AutoplaySight.h"
#include "platform/motion/DriveInput.h"
#include "platform/motion/VehicleController.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace app {
namespace {

constexpr float kStopRadius = 0.6f;  // the end point counts within 1.5 units

// Driving. Speeds in km/h, distances in m, decelerations in m/s^2.
constexpr float kCruise = 42.0f;
constexpr float kLookBase = 3.5f;  // look-ahead: this plus kLookPerMps per m/s, within min..max
constexpr float kLookPerMps = 0.6f;
constexpr float kLookMin = 5.0f;
constexpr float kLookMax = 14.0f;
constexpr float kPathGain = 8.0f;      // a new way is taken when this much shorter
constexpr float kPathStray = 3.0f;     // or when the car is this far off the old one
constexpr float kTurnWide = 2.0f;      // corners of the path moved this far from the kerb
constexpr float kWideTurn = 15.0f;     // for turns sharper than this, degrees
constexpr float kCornerRange = 45.0f;  // corners this far ahead are braked for
constexpr float kCornerBrake = 2.5f;
constexpr float kStopBrake = 1.8f;     // into the end point
constexpr float kArriveSpeed = 15.0f;  // into the activity point, which parks the vehicle
constexpr float kObstacleBrake = 3.5f;
constexpr float kRayHeight = 0.9f;    // bonnet height
constexpr float kHalfWidth = 1.3f;    // half the corridor the rays look along
constexpr float kNoseRoom = 1.5f;     // m looked at ahead of the bumper, at least
constexpr float kNoseTime = 0.5f;     // or the way covered in this many seconds
constexpr float kMargin = 2.5f;       // room left between the bumper and what is ahead
constexpr float kPassRange = 25.0f;   // something nearer than this is passed if it can be
constexpr float kPassBeyond = 12.0f;  // the way beside it must be clear this far past it
constexpr float kPassBehind = 6.0f;   // and back into the lane only with this much clear behind
constexpr float kPassTurn = 25.0f;    // degrees of turn ahead that rule passing out
constexpr double kPassHold = 2.0;     // s kept to one side before looking to get back in line
constexpr double kPassSettle = 0.5;   // s on a passing line before choosing another
constexpr float kShiftRate = 2.0f;    // m/s sideways onto a new line
constexpr float kLaneProbe = 6.0f;    // m across the road the kerbs are looked for
constexpr float kLaneSpan = 12.0f;    // m of road beyond the aim point they are looked for on
constexpr float kLaneEnd = 6.0f;      // m before the goal the path itself is the line
constexpr float kPassOffsets[] = {-3.0f, 3.0f, -4.5f, 4.5f};  // right of the path; left first
constexpr double kStandoff = 3.0;     // s stood before something, before passing it anyhow
constexpr double kHeldLimit = 5.0;    // s held up at a standstill before giving way
constexpr double kGiveWayBack = 2.5;  // s backing away
constexpr double kGiveWayWait = 4.0;  // s then waiting for what was in the way to come past

float flatAngle(glm::vec3 forward, glm::vec3 to) {
  // Signed yaw from forward to the direction, degrees; positive to the right.
  const glm::vec2 f = glm::normalize(glm::vec2(forward.x, forward.z));
  const glm::vec2 d = glm::normalize(glm::vec2(to.x, to.z));
  const float cross = f.y * d.x - f.x * d.y;
  return glm::degrees(std::atan2(cross, glm::dot(f, d)));
}

// Pure pursuit: the wheel angle of the arc from the car through the aim point, as a share of the
// lock this car has at this speed.
float steerFor(const sc::VehicleController& car, float angle, float distance, float mps) {
  if (std::abs(angle) > 90.0f) return angle > 0.0f ? 1.0f : -1.0f;
  const auto& w = car.wheelPositions;
  const float base = w.size() >= 4 ? std::max(std::abs(w[0].z - w[2].z), 1.0f) : 3.0f;
  const float curvature = 2.0f * std::sin(glm::radians(angle)) / std::max(distance, 1.0f);
  const float wheel = glm::degrees(std::atan(base * curvature));
  const float share = std::clamp(mps * 3.6f / std::max(car.topSpeed, 1.0f), 0.0f, 1.0f);
  float lock = glm::mix(car.maxSteerAngle, car.highSpeedSteerAngle, share);
  // At speed the wheels turn only as far as the tyres grip.
  if (car.maxCornering > 0.0f && mps >= 1.0f)
    lock = std::min(lock, glm::degrees(std::atan(base * car.maxCornering / (mps * mps))));
  return std::clamp(wheel / std::max(lock, 1.0f), -1.0f, 1.0f);
}

// From the vehicle's centre to its front bumper.
float halfLength(const sc::VehicleController& car) {
  float front = 2.0f;
  for (const glm::vec3& w : car.wheelPositions) front = std::max(front, w.z);
  return front + 1.0f;
}

}  // namespace

AutoplayDriver::AutoplayDriver(sc::World& world) : world_(world) {}

sc::DriveState AutoplayDriver::drive(sc::VehicleController& car, glm::vec3 target, bool stopThere) {
  const double now = world_.clock().realTime();
  const glm::vec3 pos = car.transform().position();
  auto* nav = world_.findSystem<sc::NavMeshSystem>();
  const bool moved = glm::distance(target, pathTarget_) > 0.5f;
  if (nav && nav->ready() && (now - pathAt_ > 1.0 || moved)) {
    std::vector<glm::vec3> corners;
    nav->findPath(pos, target, corners);
    if (!corners.empty()) {
      AutoplayPath fresh = AutoplayPath(corners).widened(kTurnWide, kWideTurn, [&](glm::vec2 p) {
        glm::vec3 on;
        return nav->nearestPoint({p.x, pos.y, p.y}, on, 1.0f) &&
               glm::distance(glm::vec2(on.x, on.z), p) < 0.2f;
      });
      // Keep to the way chosen unless the new one is clearly shorter or the car has left it:
      // two near-equal ways swapping at a junction would swing the car from one to the other.
      const glm::vec2 at(pos.x, pos.z);
      const float on = path_.along(at);
      const float off = glm::distance(path_.pointAt(on), at);
      const float left = path_.length() - on + off;
      if (moved || path_.empty() || off > kPathStray || fresh.length() < left - kPathGain)
        path_ = std::move(fresh);
    }
    pathAt_ = now;
    pathTarget_ = target;
  }
  if (path_.empty()) path_ = AutoplayPath({pos, target});

  const glm::vec2 at(pos.x, pos.z);
  const float s = path_.along(at);
  const float speed = car.speed;  // km/h, as the speedometer shows
  const float mps = std::abs(speed) / 3.6f;
  const float toGo = std::max(path_.length() - s, 0.0f);
  const float straight = glm::distance(glm::vec2(target.x, target.z), at);

  // Pure pursuit: a point the look-ahead further along the path, shifted into the right-hand
  // lane or aside while passing. The shift narrows into the goal, which is a point.
  const float lookAhead = std::clamp(kLookBase + kLookPerMps * mps, kLookMin, kLookMax);
  const float aimAt = s + lookAhead;
  const float shift = offset_ * std::clamp((toGo - 4.0f) / 10.0f, 0.0f, 1.0f);
  const glm::vec2 dir = path_.directionAt(aimAt);
  const glm::vec2 aim = path_.pointAt(aimAt) + glm::vec2(dir.y, -dir.x) * shift;
  const float angle = flatAngle(car.transform().forward(), glm::vec3(aim.x, pos.y, aim.y) - pos);
  float steer = steerFor(car, angle, glm::distance(aim, at), mps);

  // Speed: cruise, less for the corners ahead, less to arrive, less for what is in the road.
  float want = kCruise;
  want = std::min(want, path_.cornerLimit(s, kCornerRange, kCornerBrake));
  // Heading well off the path (after a pass, a bump or a new path): the arc back onto it turns
  // the car by twice the angle to the aim point, so take it as a corner of that size.
  want = std::min(want, AutoplayPath::cornerSpeed(2.0f * std::abs(angle)));
  if (stopThere)
    want = std::min(want, AutoplayPath::brakingSpeed(std::min(toGo, straight) - 0.3f, kStopBrake));
  else
    want = std::min(want, AutoplayPath::brakingSpeed(toGo, kStopBrake, kArriveSpeed));
  // What stands in the road ahead: brake to stop short of it, and pass it if the road allows.
  AutoplaySight* sight = nullptr;
  std::optional<AutoplaySight> eyes;
  if (auto* physics = world_.findSystem<sc::PhysicsWorld>()) {
    eyes.emplace(*physics, path_, pos.y, kRayHeight, kHalfWidth, car.getComponent<sc::Rigidbody>());
    sight = &*eyes;
  }
  const float range =
      std::max(kPassRange, mps * mps / (2.0f * kObstacleBrake) + halfLength(car) + 10.0f);
  // Along the path (shifted onto the passing line), along the way the car is heading onto it,
  // and just ahead of the bumper the way the car points now: turning from a standstill, its
  // front swings out of both.
  float blocked = sight ? sight->blockedAt(s, shift, range) : -1.0f;
  if (sight) {
    const glm::vec3 f = car.transform().forward();
    const glm::vec2 nose = at + glm::normalize(glm::vec2(f.x, f.z)) *
                                    (halfLength(car) + std::max(kNoseRoom, mps * kNoseTime));
    for (float onLine : {sight->blockedOnLine(at, aim), sight->blockedOnLine(at, nose)})
      if (onLine >= 0.0f && (blocked < 0.0f || onLine < blocked)) blocked = onLine;
  }
  if (blocked >= 0.0f) {
    if (blockedSince_ < 0) blockedSince_ = now;
    want = std::min(
        want, AutoplayPath::brakingSpeed(blocked - halfLength(car) - kMargin, kObstacleBrake));
  } else {
    blockedSince_ = -1.0;
  }
  const bool standing = blockedSince_ >= 0 && now - blockedSince_ > kStandoff && mps < 0.3f;
  if (sight && nav) chooseLine(*sight, *nav, s, lookAhead, blocked, standing, now);
  const float slide = kShiftRate * static_cast<float>(world_.clock().deltaTime());
  offset_ += std::clamp(offsetWant_ - offset_, -slide, slide);

  float throttle = std::clamp((want - speed) / 6.0f, 0.0f, 1.0f);
  float brake = speed > want + 2.0f ? std::clamp((speed - want) / 8.0f, 0.0f, 1.0f) : 0.0f;
  if (want < 1.0f && speed < 3.0f) brake = 1.0f;  // hold still rather than creep
  if (stopThere && straight < kStopRadius) {
    throttle = 0.0f;
    brake = 1.0f;
    steer = 0.0f;
  }
  // Past the end point: back up to it.
  if (stopThere && straight < 6.0f && straight >= kStopRadius && std::abs(angle) > 100.0f) {
    return {speed > 1.0f ? 0.0f : -0.5f, 0.0f, speed > 1.0f ? 1.0f : 0.0f};
  }

  // Stuck against something: back off for a moment, wheels the other way.
  if (std::abs(speed) < 1.0f && throttle > 0.3f) {
    if (stuckSince_ < 0) stuckSince_ = now;
    if (now - stuckSince_ > 2.5) {
      reverseUntil_ = now + 1.5;
      reverseSteer_ = -steer;
      stuckSince_ = -1.0;
    }
  } else {
    stuckSince_ = -1.0;
  }
  // Stood facing something with no way round it (oncoming traffic waits for the player's
  // vehicle as it is waited for): back well away, straight, and let it come past.
  if (blockedSince_ >= 0 && now - blockedSince_ > kHeldLimit && mps < 0.3f &&
      now >= reverseUntil_) {
    reverseUntil_ = now + kGiveWayBack;
    reverseSteer_ = 0.0f;
    waitUntil_ = reverseUntil_ + kGiveWayWait;
    blockedSince_ = -1.0;
  }
  if (now < reverseUntil_) {
    return {-0.8f, reverseSteer_, 0.0f};
  }
  if (now < waitUntil_ && blocked >= 0.0f) {
    return {0.0f, steer, 1.0f};
  }
  return {throttle, steer, brake};
}

float AutoplayDriver::laneLine(const AutoplaySight& sight, const sc::NavMeshSystem& nav, float s,
                               float lookAhead) const {
  // Kept up to the goal's last few metres, so the car waits in its own lane rather than in the
  // way of what comes the other way.
  const float last = path_.length() - kLaneEnd;
  const float from = std::min(s + lookAhead, last);
  if (from <= s) return 0.0f;
  if (path_.sharpestTurn(s, std::min(from + kLaneSpan, last)) > kPassTurn) return 0.0f;
  float right = kLaneProbe, left = kLaneProbe;
  for (float d = 0.0f; d <= kLaneSpan; d += kLaneSpan / 2.0f) {
    const float at = std::min(from + d, last);
    // The narrowest so far bounds the probes: past it they could not lower the answer.
    right = sight.roadReach(nav, at, 1.0f, right);
    left = sight.roadReach(nav, at, -1.0f, left);
  }
  // A quarter of the road's width right of its middle.
  return (right - left) / 2.0f + (right + left) / 4.0f;
}

void AutoplayDriver::chooseLine(const AutoplaySight& sight, const sc::NavMeshSystem& nav, float s,
                                float lookAhead, float blocked, bool standing, double now) {
  const float lane = laneLine(sight, nav, s, lookAhead);
  const auto clear = [&](float line, float from, float far) {
    return sight.blockedAt(from, line, far) < 0.0f && sight.onRoad(nav, from, line, far);
  };
  // Passing is for straight road: a line to one side swings wide or cuts in at a corner, and
  // what stands at a junction is mostly crossing traffic that soon moves off.
  const bool turnAhead = path_.sharpestTurn(s, s + lookAhead + kPassBeyond) > kPassTurn;
  if (passWant_ != 0.0f && now - passSince_ > kPassHold && (turnAhead || blocked < 0.0f) &&
      clear(lane, s - kPassBehind, kPassRange + kPassBehind)) {
    passWant_ = 0.0f;  // past it, and nothing beside: back into the lane
    passSince_ = now;
  } else if (blocked >= 0.0f && blocked < kPassRange && now - passSince_ > kPassSettle) {
    // Something in the way: the first line beside it that is clear and on the road; the lane
    // itself first when already out of it.
    // Stood facing it for a while (oncoming traffic waits for the player's vehicle as it is
    // waited for), any way round will do.
    const float far = blocked + (standing ? kPassBeyond / 2.0f : kPassBeyond);
    if (standing || path_.sharpestTurn(s, s + far) <= kPassTurn) {
      std::vector<float> lines;
      if (passWant_ != 0.0f) lines.push_back(0.0f);
      for (float line : kPassOffsets)
        if (line != passWant_) lines.push_back(line);
      for (float line : lines)
        if (clear(lane + line, s, far)) {
          passWant_ = line;
          passSince_ = now;
          break;
        }
    }
  }
  offsetWant_ = lane + passWant_;
}

}  // namespace app
