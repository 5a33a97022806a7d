// The rigid bodies of BulletScene: their compound shapes, settings, poses and pushes.
#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletScene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/services/Log.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sc {
namespace {

constexpr float kStep = 0.02f;  // the engine's fixed step; drag is converted for it

// Moves of a kinematic body larger than this in one step are teleports, not motion, so they do
// not fling what they touch (100 units per second).
constexpr float kTeleportDistance = 2.0f;

// Per-second drag as the game states it, as Bullet's per-step damping factor.
float damping(float drag) {
  // Written as a negated test so that NaN also gives no damping.
  if (!(drag > 0.0f)) return 0.0f;
  // Bullet scales velocity by (1 - d)^dt, so one 0.02 step divides it by 1 + drag * 0.02. For drag
  // 1, d is 1 - 1.02^-50, about 0.63, and each step divides the velocity by 1.02.
  return std::clamp(1.0f - std::pow(1.0f + drag * kStep, -1.0f / kStep), 0.0f, 1.0f);
}

// Bullet places a body by its centre of mass, the game by the object's origin; writeBack reverses
// this.
btTransform bodyTransform(const Pose& object, glm::vec3 com) {
  return toBt(object.apply(com), object.rotation);
}

std::string number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

}  // namespace

// The body starts with an empty shape and stays out of the world; the dirty flag leaves the rest
// to a later rebuild. Velocities go to both the record and Bullet, so syncBody sees no difference
// at first.
void BulletScene::addBody(Rigidbody& rb) {
  auto b = std::make_unique<BodyRec>();
  b->rb = &rb;
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, emptyShape_.get());
  b->body = std::make_unique<btRigidBody>(info);
  b->body->setUserIndex(kBodyObject);
  b->body->setUserPointer(b.get());
  b->velocity = rb.velocity;
  b->angular = rb.angularVelocity;
  b->body->setLinearVelocity(toBt(rb.velocity));
  b->body->setAngularVelocity(toBt(rb.angularVelocity));
  rb.rec_ = b.get();
  bodies_.push_back(std::move(b));
  structureDirty_ = true;
}

// Bullet and the collider records hold raw pointers to the body, so the vehicle action, the world
// and the colliders let go of it before the record is freed.
void BulletScene::removeBody(Rigidbody& rb) {
  BodyRec* b = rb.rec_;
  if (!b) return;
  if (b->vehicle) world_->removeAction(b->vehicle.get());
  if (b->inWorld) {
    wakeAround(*b->body);
    world_->removeRigidBody(b->body.get());
  }
  for (auto& r : colliders_)
    if (r->body == b) {
      r->body = nullptr;
      r->child = -1;
    }
  rb.rec_ = nullptr;
  std::erase_if(bodies_, [b](const auto& x) { return x.get() == b; });
  structureDirty_ = true;
}

// A body whose compound is out of date leaves the world until the next rebuild, so that Bullet
// never reads a child shape that is about to be freed.
void BulletScene::takeOut(BodyRec& b) {
  if (b.inWorld) {
    wakeAround(*b.body);
    world_->removeRigidBody(b.body.get());
    b.inWorld = false;
  }
  // The body is pointed at the shared empty shape before its compound is freed, so it never holds
  // a dangling shape.
  b.body->setCollisionShape(emptyShape_.get());
  b.compound.reset();
  b.dirty = true;
  rebuildPending_ = true;
}

void BulletScene::rebuildBody(BodyRec& b) {
  takeOut(b);
  // Sorting by serial makes the child indices, and the first collider that configure takes
  // friction from, independent of the order in which colliders were attached.
  std::sort(b.solids.begin(), b.solids.end(), [](const ColliderRec* x, const ColliderRec* y) {
    return x->collider->serial() < y->collider->serial();
  });
  const BodySettings s = settingsOf(b);
  // A pose that cannot be used leaves the last good one in place.
  if (const Pose now = poseOf(b.rb->transform()); usablePose(now, *b.rb, b.warnedPose))
    b.pose = now;
  const btTransform bodyTf = bodyTransform(b.pose, s.com);
  // Children are stored relative to the centre of mass: with an unrotated body at x 10 and a
  // collider at x 12, the child sits at x 2. This is why a changed centre of mass needs a full
  // rebuild.
  const btTransform toBody = bodyTf.inverse();
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
  for (std::size_t i = 0; i < b.solids.size(); ++i) {
    ColliderRec& child = *b.solids[i];
    const Pose cp = colliderPose(child);
    const bool ok = usablePose(cp, *child.collider, child.warnedPose);
    // A child with an unusable pose is still added, at the body's centre, so that index i matches
    // its place in the compound.
    compound->addChildShape(
        ok ? toBody * toBt(cp.position, cp.rotation) : btTransform::getIdentity(),
        child.shape->shape.get());
    child.child = static_cast<int>(i);
  }
  b.compound = std::move(compound);
  b.body->setCollisionShape(b.compound.get());
  b.body->setWorldTransform(bodyTf);
  // Bullet derives motion from the gap between the two transforms, so both are set to keep a
  // rebuild from looking like movement.
  b.body->setInterpolationWorldTransform(bodyTf);
  b.dirty = false;
  // configure reads the new compound for inertia and bounds, and putIn reads the settings
  // configure records, so this order matters.
  configure(b, s);
  putIn(b);
}

// Replaces a zero, negative or non-finite mass by 1. syncBody comes through here on each call, so
// the warning is given once per body.
BodySettings BulletScene::settingsOf(BodyRec& b) {
  const Rigidbody& rb = *b.rb;
  BodySettings s;
  s.kinematic = rb.isKinematic;
  s.mass = rb.mass;
  if (!(std::isfinite(rb.mass) && rb.mass > 0.0f)) {
    if (!b.warnedMass)
      log("physics: Rigidbody on " + nameOf(rb) + " has mass " + number(rb.mass) + "; using 1");
    b.warnedMass = true;
    s.mass = 1.0f;
  }
  s.drag = rb.drag;
  s.angularDrag = rb.angularDrag;
  s.gravity = rb.useGravity;
  s.com = rb.centerOfMass;
  s.keepAwake = b.keepAwake;
  return s;
}

// Both callers take the body out of the world first, because its collision groups are chosen when
// it is added and depend on whether it is kinematic.
void BulletScene::configure(BodyRec& b, const BodySettings& s) {
  btRigidBody& body = *b.body;
  const bool wasKinematic = b.applied.kinematic;
  int flags = body.getCollisionFlags();
  flags = s.kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT
                      : flags & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  // A body with no solid colliders still moves but pushes nothing.
  flags = b.solids.empty() ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE
                           : flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
  body.setCollisionFlags(flags);
  if (s.kinematic) {
    // Zero mass means infinite mass to Bullet, so forces and contacts do not move a kinematic
    // body.
    body.setMassProps(0.0f, btVector3(0, 0, 0));
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
  } else {
    btVector3 inertia(0.4f * s.mass, 0.4f * s.mass, 0.4f * s.mass);
    if (!b.solids.empty()) b.compound->calculateLocalInertia(s.mass, inertia);
    body.setMassProps(s.mass, inertia);
    if (wasKinematic) {
      // Released from kinematic: it starts at rest, whatever its scripted motion was.
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
      b.rb->velocity = b.velocity = glm::vec3(0.0f);
      b.rb->angularVelocity = b.angular = glm::vec3(0.0f);
    }
  }
  body.updateInertiaTensor();
  body.setFlags(s.gravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                          : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body.setGravity(s.gravity ? world_->getGravity() : btVector3(0, 0, 0));
  body.setDamping(damping(s.drag), damping(s.angularDrag));
  if (!b.solids.empty()) {
    const Collider& first = *b.solids.front()->collider;
    // Bullet multiplies the friction of two touching bodies, so the roots give a geometric mean:
    // 0.64 and 0.25 become 0.8 * 0.5 = 0.4. Only the first collider's values count for the whole
    // body.
    body.setFriction(std::sqrt(std::max(first.friction, 0.0f)));
    body.setRestitution(std::sqrt(std::clamp(first.bounciness, 0.0f, 1.0f)));
    // Small fast bodies (rockets) would pass through thin walls without swept tests.
    btVector3 lo, hi;
    b.compound->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 ext = hi - lo;
    const float smallest = std::max(std::min({ext.x(), ext.y(), ext.z()}), 0.01f);
    // With a smallest extent of 0.2, swept tests start at 0.1 units of motion per step and use a
    // sphere of radius 0.08. The floor of 0.01 above matters because a threshold of zero turns
    // them off.
    body.setCcdMotionThreshold(0.5f * smallest);
    body.setCcdSweptSphereRadius(0.4f * smallest);
  }
  if (s.kinematic || s.keepAwake) {
    // Forced, because Bullet's ordinary setter refuses to leave the state that forbids sleeping,
    // and the other branch must be able to.
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0.0f);
  }
  b.applied = s;
}

void BulletScene::putIn(BodyRec& b) {
  if (b.inWorld) return;
  if (b.applied.kinematic)
    world_->addRigidBody(b.body.get(), kGroupKinematic, kGroupDynamic);
  else
    world_->addRigidBody(b.body.get(), kGroupDynamic, kGroupSolid);
  // Adding resets gravity to the world's; a body without gravity keeps none.
  if (!b.applied.gravity) b.body->setGravity(btVector3(0, 0, 0));
  b.inWorld = true;
}

// Carries the game's changes to Bullet. A new centre of mass rebuilds the body, other settings
// only take it out and put it back, and poses and velocities are compared with the last known
// ones.
void BulletScene::syncBody(BodyRec& b) {
  Rigidbody& rb = *b.rb;
  const BodySettings s = settingsOf(b);
  if (s.com != b.applied.com) {
    rebuildBody(b);
  } else if (!(s == b.applied)) {
    if (b.inWorld) {
      world_->removeRigidBody(b.body.get());
      b.inWorld = false;
    }
    configure(b, s);
    putIn(b);
  }
  btRigidBody& body = *b.body;
  // Unchanged transforms (a body at rest, or one whose pose the last step wrote) are not read.
  if (const std::uint64_t stamp = rb.transform().worldStamp(); stamp != b.stamp) {
    // Stored before the pose is checked, so an unusable pose is not looked at again until the
    // transform changes.
    b.stamp = stamp;
    const Pose now = poseOf(rb.transform());
    if (!(now == b.pose) && usablePose(now, rb, b.warnedPose)) {
      const btTransform tf = bodyTransform(now, s.com);
      const bool jump = glm::length(now.position - b.pose.position) > kTeleportDistance;
      body.setWorldTransform(tf);
      // A small kinematic move keeps the old interpolation pose, from which Bullet works out the
      // velocity that pushes other bodies. A jump resets it, so no velocity results.
      if (!s.kinematic || jump) body.setInterpolationWorldTransform(tf);
      body.activate(true);
      if (b.inWorld) world_->updateSingleAabb(&body);
      b.pose = now;
    }
  }
  if (!s.kinematic) {
    // b.velocity holds the value last reported or applied, so a difference means the game wrote a
    // new one; unchanged values are not fed back to Bullet.
    if (rb.velocity != b.velocity) {
      body.setLinearVelocity(toBt(rb.velocity));
      body.activate(true);
      b.velocity = rb.velocity;
    }
    if (rb.angularVelocity != b.angular) {
      body.setAngularVelocity(toBt(rb.angularVelocity));
      body.activate(true);
      b.angular = rb.angularVelocity;
    }
  }
}

// Hands over the pushes gathered on each Rigidbody. Kinematic bodies are skipped, which also keeps
// their zero inverse inertia from being inverted.
void BulletScene::applyPushes() {
  const glm::vec3 zero(0.0f);
  for (auto& b : bodies_) {
    Rigidbody& rb = *b->rb;
    if (b->inWorld && !b->applied.kinematic) {
      btRigidBody& body = *b->body;
      const btVector3 center = body.getWorldTransform().getOrigin();
      const bool any = rb.pendingForce_ != zero || rb.pendingImpulse_ != zero ||
                       rb.pendingTorque_ != zero || rb.pendingAngularImpulse_ != zero ||
                       rb.pendingAngularAccel_ != zero || rb.pendingAngularVelocity_ != zero ||
                       !rb.pendingAtPoint_.empty();
      body.applyCentralForce(toBt(rb.pendingForce_));
      body.applyCentralImpulse(toBt(rb.pendingImpulse_));
      // Multiplying by the inertia turns an angular acceleration into a torque and a change of
      // spin into an impulse, so the effect is the same for light and heavy bodies.
      const btMatrix3x3 inertia = body.getInvInertiaTensorWorld().inverse();
      body.applyTorque(toBt(rb.pendingTorque_) + inertia * toBt(rb.pendingAngularAccel_));
      body.applyTorqueImpulse(toBt(rb.pendingAngularImpulse_) +
                              inertia * toBt(rb.pendingAngularVelocity_));
      for (const auto& f : rb.pendingAtPoint_) {
        if (f.impulse)
          body.applyImpulse(toBt(f.force), toBt(f.point) - center);
        else
          body.applyForce(toBt(f.force), toBt(f.point) - center);
      }
      // Only a real push wakes the body; doing it unconditionally would keep resting bodies from
      // ever sleeping.
      if (any) body.activate(true);
    }
    // Cleared for skipped bodies too, so pushes do not pile up and all land when a body is
    // released or added.
    rb.pendingForce_ = rb.pendingImpulse_ = rb.pendingTorque_ = rb.pendingAngularImpulse_ =
        rb.pendingAngularAccel_ = rb.pendingAngularVelocity_ = zero;
    rb.pendingAtPoint_.clear();
  }
}

void BulletScene::writeBack(float dt) {
  for (auto& b : bodies_) {
    if (!b->inWorld) continue;
    Rigidbody& rb = *b->rb;
    const btRigidBody& body = *b->body;
    // Taken before the pose below is overwritten, as the vehicle velocity needs the distance
    // between the two.
    const glm::vec3 before = b->pose.position;
    if (!b->applied.kinematic && body.isActive()) {
      const btTransform& tf = body.getWorldTransform();
      const glm::quat rot = glm::normalize(toGlm(tf.getRotation()));
      // Takes the centre of mass off again: with com at height 0.5, scale 2 and an unrotated
      // Bullet origin at 3, the object stands at 2.
      const glm::vec3 pos = toGlm(tf.getOrigin()) - rot * (b->pose.scale * b->applied.com);
      rb.transform().setPosition(pos);
      rb.transform().setRotation(rot);
      // Reading the pose back and noting its stamp lets syncBody tell this write from a move by
      // the game.
      b->pose = poseOf(rb.transform());
      b->stamp = rb.transform().worldStamp();
    }
    // A vehicle's springs push after Bullet has moved the body, so its velocity would read
    // upwards at rest; what it really travelled this step is what it reports.
    rb.velocity = b->vehicle && dt > 0.0f ? (b->pose.position - before) / dt
                                          : toGlm(body.getLinearVelocity());
    b->velocity = rb.velocity;
    rb.angularVelocity = b->angular = toGlm(body.getAngularVelocity());
  }
}

}  // namespace sc
