#pragma once
// What the autoplay driver sees of the road ahead, as a player looks through the windscreen:
// rays at bonnet height along the stretch of path it is about to drive, across the width of the
// vehicle, and whether a stretch shifted to one side (to pass something) stays on the road.
// It only looks: rays in the physics world and points on the navigation mesh.
#include "app/AutoplayPath.h"

namespace sc {
class NavMeshSystem;
class PhysicsWorld;
class Rigidbody;
}  // namespace sc

namespace app {

class AutoplaySight {
public:
  // height: the rays' height above the ground; halfWidth: half the corridor's width; own: the
  // vehicle's body, which the rays do not see.
  AutoplaySight(sc::PhysicsWorld& physics, const AutoplayPath& path, float ground, float height,
                float halfWidth, const sc::Rigidbody* own);

  // Distance along the path from s to the first thing standing in the corridor shifted
  // `offset` metres to the right of the path, looking `range` metres ahead; -1 when clear.
  float blockedAt(float s, float offset, float range) const;
  // Distance from `from` to the first thing standing in the corridor along the straight line
  // to `to` (the way the car is heading now, onto the path); -1 when clear.
  float blockedOnLine(glm::vec2 from, glm::vec2 to) const;
  // Whether the path shifted `offset` to the right stays on the navigation mesh (which keeps
  // clear of kerbs and posts) from s for `range` metres.
  bool onRoad(const sc::NavMeshSystem& nav, float s, float offset, float range) const;

  // How far the mesh reaches from the path point at s to its right (side 1) or left (side -1),
  // up to `most` metres: where the road's kerb is, less the mesh's margin. 0 off the mesh.
  float roadReach(const sc::NavMeshSystem& nav, float s, float side, float most) const;

private:
  bool onMesh(const sc::NavMeshSystem& nav, glm::vec2 p) const;

  sc::PhysicsWorld& physics_;
  const AutoplayPath& path_;
  float y_;
  float halfWidth_;
  const sc::Rigidbody* own_;
};

}  // namespace app
