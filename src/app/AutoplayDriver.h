#pragma once
// The autoplay's eyes and judgement: works out the input that drives one vehicle to a goal, as a
// player would. Each frame it follows a navigation path whose corners are moved wide of the kerb,
// steering at the point a speed-dependent look-ahead further along it (pure pursuit on the
// polyline) in the right-hand half of the road, and keeps its speed to what the corners ahead,
// its heading and the goal allow. It looks along the road ahead (AutoplaySight), brakes for what
// stands in the way, passes it on straight road where a line beside it is clear, and, stood
// facing traffic that waits for it, backs off and lets it by.
#include "app/AutoplayPath.h"
#include "platform/motion/DriveInput.h"
#include "platform/scene/World.h"

namespace sc {
class NavMeshSystem;
class VehicleController;
}  // namespace sc

namespace app {

class AutoplaySight;

class AutoplayDriver {
public:
  explicit AutoplayDriver(sc::World& world);

  // One frame of driving `car` to target: to rest on it when stopThere is set (the end point),
  // otherwise into it at a walking pace (the activity point, which parks the vehicle). Returns
  // the input wished for, which the caller writes to DriveInput as it is or through keys.
  sc::DriveState drive(sc::VehicleController& car, glm::vec3 target, bool stopThere);

private:
  // The line to drive, as metres right of the path: the right-hand lane, or beside what is in
  // the way while passing it.
  void chooseLine(const AutoplaySight& sight, const sc::NavMeshSystem& nav, float s,
                  float lookAhead, float blocked, bool standing, double now);
  float laneLine(const AutoplaySight& sight, const sc::NavMeshSystem& nav, float s,
                 float lookAhead) const;

  sc::World& world_;
  AutoplayPath path_;
  double pathAt_ = -100.0;
  glm::vec3 pathTarget_{0.0f};
  double stuckSince_ = -1.0;
  double reverseUntil_ = -1.0;
  float reverseSteer_ = 0.0f;
  double waitUntil_ = -1.0;     // giving way: waiting for what was in the way to come past
  double blockedSince_ = -1.0;  // held up by something in the road, since
  float offset_ = 0.0f;         // m to the right of the path: the line driven
  float offsetWant_ = 0.0f;     // the line being moved over to
  float passWant_ = 0.0f;       // m from the lane, passing something
  double passSince_ = -100.0;
};

}  // namespace app
