/*
 * Joins the Bullet scene, which simulates and answers queries, to the trigger tracker, which is
 * fed the overlaps found after each step. Colliders and bodies enter and leave through add, remove
 * and forget, and their physics_ pointer marks membership. Queries first go through
 * syncForQuery(), which shares syncedFrame_ with fixedStep() to avoid repeated syncs within a
 * frame.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/BulletScene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TriggerTracker.h"

namespace sc {

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world),
      scene_(std::make_unique<BulletScene>()),
      triggers_(std::make_unique<TriggerTracker>()) {}

// Defined here because the unique_ptr members need the complete BulletScene and TriggerTracker
// types to delete them.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::add(Collider& c) {
  // Repeated adds do nothing, so a collider is never entered in the scene twice.
  if (c.physics_) return;
  c.physics_ = this;
  scene_->addCollider(c);
}

void PhysicsWorld::remove(Collider& c) {
  if (c.physics_ != this) return;
  // Out of Bullet first, so that exit hooks which cast rays no longer meet it.
  scene_->removeCollider(c);
  // Cleared before the exit hooks run: a hook that disables this collider again then finds it
  // already out, and nothing is removed twice.
  c.physics_ = nullptr;
  triggers_->drop(c, true);
}

// Runs from ~Collider, when the derived part is already gone and a call to shape() would give the
// base class's empty shape.
void PhysicsWorld::forget(Collider& c) {
  if (c.physics_ != this) return;
  scene_->removeCollider(c);
  c.physics_ = nullptr;
  triggers_->drop(c, false);
}

void PhysicsWorld::add(Rigidbody& rb) {
  if (rb.physics_) return;
  rb.physics_ = this;
  scene_->addBody(rb);
}

// Leaves the trigger pairs alone; the overlaps collected at the next step decide what becomes of
// them.
void PhysicsWorld::remove(Rigidbody& rb) {
  if (rb.physics_ != this) return;
  scene_->removeBody(rb);
  rb.physics_ = nullptr;
}

void PhysicsWorld::fixedStep(double dt) {
  scene_->sync();
  scene_->applyPushes();
  scene_->step(static_cast<float>(dt));
  scene_->writeBack(static_cast<float>(dt));
  std::vector<TriggerTracker::Contact> now;
  scene_->collectOverlaps(now);
  ++steps_;
  // Set before the hooks run, so their queries in this frame skip the sync unless colliders have
  // come or gone.
  syncedFrame_ = world_.clock().frameCount();
  // Last, because hooks are game code that may remove colliders; the scene's work for this step is
  // finished by then.
  triggers_->update(now);
}

// If the last sync was in frame 118, the first query in frame 120 syncs and stores 120, and later
// ones in that frame return early unless the structure changed. The initial value of syncedFrame_
// is the largest possible count, so the very first query syncs.
void PhysicsWorld::syncForQuery() {
  const std::uint64_t frame = world_.clock().frameCount();
  if (frame == syncedFrame_ && !scene_->structureChanged()) return;
  scene_->sync();
  syncedFrame_ = frame;
}

// Syncs whatever the frame and leaves syncedFrame_ as it is, so a query that follows may still
// sync once more.
void PhysicsWorld::syncTransforms() { scene_->sync(); }

bool PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                           RaycastHit& hit, const QueryOptions& options) {
  syncForQuery();
  return scene_->raycast(origin, direction, maxDistance, options, hit);
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(glm::vec3 origin, glm::vec3 direction,
                                                 float maxDistance, const QueryOptions& options) {
  syncForQuery();
  return scene_->raycastAll(origin, direction, maxDistance, options);
}

bool PhysicsWorld::sweepCapsule(glm::vec3 from, glm::vec3 direction, float distance, float radius,
                                float height, RaycastHit& hit, const QueryOptions& options) {
  syncForQuery();
  return scene_->sweepCapsule(from, direction, distance, radius, height, options, hit);
}

bool PhysicsWorld::sweepSphere(glm::vec3 from, glm::vec3 direction, float distance, float radius,
                               RaycastHit& hit, const QueryOptions& options) {
  syncForQuery();
  return scene_->sweepSphere(from, direction, distance, radius, options, hit);
}

bool PhysicsWorld::raysMayHitIn(glm::vec3 lo, glm::vec3 hi, const QueryOptions& options) {
  // Needed even for this coarse test: callers skip their rays on false, so an outdated box could
  // cost them a hit.
  syncForQuery();
  return scene_->raysMayHitIn(lo, hi, options);
}

std::vector<Collider*> PhysicsWorld::collidersInBox(glm::vec3 lo, glm::vec3 hi,
                                                    const QueryOptions& options) {
  syncForQuery();
  return scene_->collidersInBox(lo, hi, options);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(glm::vec3 center, float radius,
                                                   const QueryOptions& options) {
  syncForQuery();
  return scene_->overlapSphere(center, radius, options);
}

glm::vec3 PhysicsWorld::gravity() const { return scene_->gravity(); }
void PhysicsWorld::setGravity(glm::vec3 g) { scene_->setGravity(g); }
std::size_t PhysicsWorld::colliderCount() const { return scene_->colliderCount(); }
std::size_t PhysicsWorld::bodyCount() const { return scene_->bodyCount(); }
std::size_t PhysicsWorld::overlapCount() const { return triggers_->size(); }

}  // namespace sc
