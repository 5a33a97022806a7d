#pragma once
// What a ray or sweep met, and how to filter what it may meet.
#include "platform/physics/Collider.h"
#include "platform/scene/Handle.h"

#include <glm/glm.hpp>

namespace sc {

class Rigidbody;

struct RaycastHit {
  Ref<Collider> collider;  // weak: empty once the collider is destroyed
  Ref<GameObject> object;  // the collider's scene object
  glm::vec3 point{0.0f};   // world space
  glm::vec3 normal{0.0f};  // surface normal at the point, unit length
  float distance = 0.0f;   // from the origin, in world units

  const std::string& tag() const;  // the hit object's tag (empty text if none)
};

struct QueryOptions {
  bool hitTriggers = false;           // trigger volumes are not obstacles unless asked for
  const Rigidbody* ignore = nullptr;  // skip this body's own colliders (a car's own look-ahead)
  bool hitRaycastOnly = true;         // rays see raycast-only colliders unless told not to
  bool hitThin = true;                // false: look past thin colliders (lamp posts, trees)
  bool hitBodies = true;              // false: only the static world, nothing on a Rigidbody
};

}  // namespace sc
