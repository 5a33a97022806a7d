#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

namespace sc {

bool Physics::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit,
                      const QueryOptions& options) {
  World* w = World::currentOrNull();
  PhysicsWorld* p = w ? w->findSystem<PhysicsWorld>() : nullptr;
  return p && p->raycast(origin, direction, maxDistance, hit, options);
}

bool Physics::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                      const QueryOptions& options) {
  RaycastHit unused;
  return raycast(origin, direction, maxDistance, unused, options);
}

const std::string& RaycastHit::tag() const {
  static const std::string none;
  const GameObject* o = object.get();
  return o ? o->tag() : none;
}

}  // namespace sc
