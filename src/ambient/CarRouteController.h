#pragma once
// Drives one traffic car round a closed route on the navigation mesh. The route is the active
// children of WaypointGroup in hierarchy order (depth first), taken on the first frame; each
// frame the car's NavAgent is sent to the current waypoint, which moves on to the next when the
// car is within 2 units, looping from the last back to the first. Three 10-unit rays, from a
// unit above the car straight ahead and 10 degrees to either side, look for obstacles: one that
// meets an "Obstacle" or "Player" collider brakes the agent (5 per second per second dead ahead,
// 2 at the side) and spins the wheels down; a clear way speeds it up by 2 per second per second
// to about 4 and spins the wheels up; any other collider leaves speed and wheels as they were.
// The rays skip trigger volumes and the car's own body.
//
// A route with no active waypoint leaves the agent's destination alone (the car does not drive
// off) and logs one line, as does a car without a NavAgent; a waypoint removed later counts as
// reached.
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"

#include <vector>

namespace sc {
class NavAgent;
}

namespace game {

class HeliFanRotation;

class CarRouteController : public sc::Component {
public:
  sc::Ref<sc::GameObject> WaypointGroup;

  static void describe(sc::TypeBuilder<CarRouteController>& t);
  void onStart() override;
  void onUpdate() override;

private:
  sc::Ref<sc::NavAgent> thisAgent;
  std::vector<sc::Ref<sc::GameObject>> Waypoints;  // element 0 is the group itself
  std::vector<sc::Ref<HeliFanRotation>> wheelsRoration;
  sc::RaycastHit hit;
  int pointer = 1;        // index in Waypoints of the current target
  float distance = 0.0f;  // to the current target, this frame
  bool warned_ = false;

  void followRoute();
  void lookAhead();
  void setWheelsSlowing(bool slowing);
};

}  // namespace game
