#pragma once
// The input of the navigation mesh, gathered from the scene: the static solid colliders under a
// NavSurface are walkable, every other static solid collider is an obstacle. Colliders that
// move with a Rigidbody and trigger volumes take no part. Spheres and capsules count as their
// bounding boxes.
#include "platform/nav/NavMeshBuilder.h"

namespace sc {

class World;

NavInput gatherNavInput(World& world);

}  // namespace sc
