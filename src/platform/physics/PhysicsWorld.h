#pragma once
// The physics world of a World: Bullet rigid bodies, static colliders and trigger volumes. Made
// on first use by the first collider or body that is enabled; the World owns it.
//
// Each fixed step (0.02 s of scaled time, none while the time scale is 0) takes the game's
// changes to transforms and fields, steps Bullet, writes dynamic bodies back to their transforms
// and then delivers trigger exit, enter and stay hooks, in that order.
//
// Queries see colliders where the last fixed step left them, refreshed once per frame on the
// first query (and at once after colliders come or go); call syncTransforms() to see moves made
// since then.
#include "platform/physics/RaycastHit.h"
#include "platform/scene/World.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace sc {

class BulletScene;
class Collider;
class Rigidbody;
class TriggerTracker;

class PhysicsWorld : public WorldSystem {
public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  void fixedStep(double dt) override;

  // The nearest collider along a ray from origin in direction (any length), up to maxDistance.
  // A ray that starts inside a collider does not hit that collider.
  bool raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit,
               const QueryOptions& options = {});
  // Every collider along the ray, nearest first.
  std::vector<RaycastHit> raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                     const QueryOptions& options = {});
  // An upright capsule (height tip to tip, centred at from) moved along direction up to distance:
  // the first collider it would touch. Surfaces it is already moving away from do not count.
  bool sweepCapsule(glm::vec3 from, glm::vec3 direction, float distance, float radius, float height,
                    RaycastHit& hit, const QueryOptions& options = {});
  // A sphere moved from origin along direction up to distance: the first collider it would
  // touch, the hit's distance being how far its centre got. Surfaces it is already moving away
  // from do not count.
  bool sweepSphere(glm::vec3 from, glm::vec3 direction, float distance, float radius,
                   RaycastHit& hit, const QueryOptions& options = {});
  // Colliders that overlap a sphere, in creation order.
  std::vector<Collider*> overlapSphere(glm::vec3 center, float radius,
                                       const QueryOptions& options = {});
  // Colliders whose bounding boxes (on world axes, with Bullet's small margin) reach into the
  // box from lo to hi, in creation order: a quick, generous test of what may stand there.
  // False when no ray inside the box from lo to hi, with these options, can meet anything: no
  // collider a ray would test has its bounding box there. One box test instead of many rays
  // over open ground; true says only "maybe", the rays then decide.
  bool raysMayHitIn(glm::vec3 lo, glm::vec3 hi, const QueryOptions& options = {});
  std::vector<Collider*> collidersInBox(glm::vec3 lo, glm::vec3 hi,
                                        const QueryOptions& options = {});
  void syncTransforms();

  glm::vec3 gravity() const;
  void setGravity(glm::vec3 g);

  std::size_t colliderCount() const;
  std::size_t bodyCount() const;
  std::size_t overlapCount() const;  // trigger pairs currently inside each other
  std::uint64_t stepCount() const { return steps_; }

  // For the physics folder's own code (vehicles); nothing outside it needs the Bullet side.
  BulletScene& scene() { return *scene_; }

private:
  friend class Collider;
  friend class Rigidbody;

  void add(Collider& c);
  void remove(Collider& c);  // leaves with exit hooks
  void forget(Collider& c);  // leaves without hooks (world teardown)
  void add(Rigidbody& rb);
  void remove(Rigidbody& rb);
  void syncForQuery();

  World& world_;
  std::unique_ptr<BulletScene> scene_;
  std::unique_ptr<TriggerTracker> triggers_;
  std::uint64_t steps_ = 0;
  std::uint64_t syncedFrame_ = ~std::uint64_t{0};
};

}  // namespace sc
