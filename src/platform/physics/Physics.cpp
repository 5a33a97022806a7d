/*
 * Forwards static queries to the PhysicsWorld of whichever World is current, looked up afresh on
 * each call. Without one, the queries report false or an empty list, so callers need no check of
 * their own.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

namespace sc {
namespace {

// Null in two cases: no world is current, or the current one has no physics system.
PhysicsWorld* current() {
  World* w = World::currentOrNull();
  return w ? w->findSystem<PhysicsWorld>() : nullptr;
}

}  // namespace

bool Physics::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit,
                      const QueryOptions& options) {
  PhysicsWorld* p = current();
  return p && p->raycast(origin, direction, maxDistance, hit, options);
}

bool Physics::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                      const QueryOptions& options) {
  RaycastHit unused;
  return raycast(origin, direction, maxDistance, unused, options);
}

bool Physics::sweepSphere(glm::vec3 origin, glm::vec3 direction, float maxDistance, float radius,
                          RaycastHit& hit, const QueryOptions& options) {
  PhysicsWorld* p = current();
  return p && p->sweepSphere(origin, direction, maxDistance, radius, hit, options);
}

// False without physics keeps its meaning: there is nothing for a ray to meet.
bool Physics::raysMayHitIn(glm::vec3 lo, glm::vec3 hi, const QueryOptions& options) {
  PhysicsWorld* p = current();
  return p && p->raysMayHitIn(lo, hi, options);
}

std::vector<Collider*> Physics::collidersInBox(glm::vec3 lo, glm::vec3 hi,
                                               const QueryOptions& options) {
  PhysicsWorld* p = current();
  return p ? p->collidersInBox(lo, hi, options) : std::vector<Collider*>{};
}

const std::string& RaycastHit::tag() const {
  // The result is a reference, so the text for a missing object has to outlive the call.
  static const std::string none;
  const GameObject* o = object.get();
  return o ? o->tag() : none;
}

}  // namespace sc
