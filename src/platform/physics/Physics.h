#pragma once
// Queries on the current world's physics, as game code reads them; all miss when it has none.
// PhysicsWorld says what each one sees.
#include "platform/physics/RaycastHit.h"

#include <vector>

namespace sc {

class Physics {
public:
  static bool raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit,
                      const QueryOptions& options = {});
  static bool raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                      const QueryOptions& options = {});
  // A sphere of radius swept from origin: the first collider it touches, hit.distance being how
  // far its centre got.
  static bool sweepSphere(glm::vec3 origin, glm::vec3 direction, float maxDistance, float radius,
                          RaycastHit& hit, const QueryOptions& options = {});
  // False when no ray inside the box from lo to hi can meet anything (PhysicsWorld).
  static bool raysMayHitIn(glm::vec3 lo, glm::vec3 hi, const QueryOptions& options = {});
  // Colliders whose bounding boxes reach into the world-axis box from lo to hi.
  static std::vector<Collider*> collidersInBox(glm::vec3 lo, glm::vec3 hi,
                                               const QueryOptions& options = {});
};

}  // namespace sc
