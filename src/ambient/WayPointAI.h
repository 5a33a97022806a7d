#pragma once
// Walks its object from waypoint to waypoint in a loop at a fixed speed, without physics or
// navigation: it faces the current waypoint (a full look-at, so a higher waypoint tilts it) and
// steps forward each frame, and moves on to the next waypoint when within MinDist of it. The
// frame of arrival does not move it. With Rand set it stops for good at the first waypoint it
// reaches; with Go cleared it stands where it is.
//
// With no current waypoint (an empty list, num outside it, or a removed waypoint) the walker
// stands still; the first such frame logs one line naming the object.
#include "platform/scene/Component.h"

#include <vector>

namespace sc {
class Animator;
}

namespace game {

class WayPointAI : public sc::Component {
public:
  std::vector<sc::Ref<sc::GameObject>> WayPoints;  // visiting order
  int num = 0;                                     // index of the current waypoint
  float MinDist = 0.0f;                            // arrival radius, world units
  float Speed = 0.0f;                              // world units per second
  bool Rand = false;
  bool Go = true;
  sc::Ref<sc::Animator> Anime;  // the walker's animator; left to the scene

  static void describe(sc::TypeBuilder<WayPointAI>& t);
  void onUpdate() override;

  // One step towards the current waypoint, by the frame time.
  void Move();

private:
  sc::GameObject* currentWaypoint();
  bool warned_ = false;
};

}  // namespace game
