#pragma once
// Queries on the current world's physics, as game code reads them; all miss when it has none.
#include "platform/physics/RaycastHit.h"

namespace sc {

class Physics {
public:
  static bool raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit,
                      const QueryOptions& options = {});
  static bool raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                      const QueryOptions& options = {});
};

}  // namespace sc
