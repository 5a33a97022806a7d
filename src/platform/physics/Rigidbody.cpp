/*
 * Links a component's plain fields to its Bullet body, which is reached through rec_ when that is
 * set. Enabling adds the component to the physics world; disabling or destroying it takes it out.
 * Forces and torques only gather in the pending members, so they need no record, while velocity
 * changes and waking act on the Bullet body at once.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletScene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace sc {
namespace {
// Zero, negative, infinite and NaN masses count as 1 in the scaling below.
float usableMass(float m) { return std::isfinite(m) && m > 0.0f ? m : 1.0f; }
}  // namespace

Rigidbody::~Rigidbody() {
  if (physics_) physics_->remove(*this);
}

void Rigidbody::describe(TypeBuilder<Rigidbody>& t) {
  t.field("mass", &Rigidbody::mass);
  t.field("drag", &Rigidbody::drag);
  t.field("angularDrag", &Rigidbody::angularDrag);
  t.field("useGravity", &Rigidbody::useGravity);
  t.field("isKinematic", &Rigidbody::isKinematic);
  t.field("centerOfMass", &Rigidbody::centerOfMass);
  t.field("velocity", &Rigidbody::velocity);
  t.field("angularVelocity", &Rigidbody::angularVelocity);
}

void Rigidbody::onEnable() { world().system<PhysicsWorld>().add(*this); }

void Rigidbody::onDisable() {
  if (physics_) physics_->remove(*this);
}

void Rigidbody::setVelocity(glm::vec3 v) {
  velocity = v;
  if (rec_ && !rec_->applied.kinematic) {
    rec_->body->setLinearVelocity(toBt(v));
    // A sleeping body would not move on a new velocity alone, so it is activated as well. The
    // record takes the same value, which keeps field, record and Bullet in agreement.
    rec_->body->activate(true);
    rec_->velocity = v;
  }
}

void Rigidbody::setAngularVelocity(glm::vec3 w) {
  angularVelocity = w;
  if (rec_ && !rec_->applied.kinematic) {
    rec_->body->setAngularVelocity(toBt(w));
    rec_->body->activate(true);
    rec_->angular = w;
  }
}

void Rigidbody::addForce(glm::vec3 force, ForceMode mode) {
  if (isKinematic) return;
  switch (mode) {
    case ForceMode::Force: pendingForce_ += force; break;
    // Uses the mass at the time of the call: an acceleration of 3 on a mass of 2 adds a force of
    // 6.
    case ForceMode::Acceleration: pendingForce_ += force * usableMass(mass); break;
    case ForceMode::Impulse: pendingImpulse_ += force; break;
    case ForceMode::VelocityChange: pendingImpulse_ += force * usableMass(mass); break;
  }
}

void Rigidbody::addForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode) {
  if (isKinematic) return;
  const float m = usableMass(mass);
  switch (mode) {
    case ForceMode::Force: pendingAtPoint_.push_back({force, worldPoint, false}); break;
    case ForceMode::Acceleration: pendingAtPoint_.push_back({force * m, worldPoint, false}); break;
    case ForceMode::Impulse: pendingAtPoint_.push_back({force, worldPoint, true}); break;
    case ForceMode::VelocityChange: pendingAtPoint_.push_back({force * m, worldPoint, true}); break;
  }
}

// Unlike addForce, the modes that ignore mass keep sums of their own, because their factor is the
// inertia and not the mass.
void Rigidbody::addTorque(glm::vec3 torque, ForceMode mode) {
  if (isKinematic) return;
  switch (mode) {
    case ForceMode::Force: pendingTorque_ += torque; break;
    case ForceMode::Acceleration: pendingAngularAccel_ += torque; break;
    case ForceMode::Impulse: pendingAngularImpulse_ += torque; break;
    case ForceMode::VelocityChange: pendingAngularVelocity_ += torque; break;
  }
}

// Also false for a kinematic body or one without a record, so false does not prove that it moves.
bool Rigidbody::isSleeping() const {
  return rec_ && rec_->inWorld && !rec_->applied.kinematic && !rec_->body->isActive();
}

void Rigidbody::wakeUp() {
  if (rec_) rec_->body->activate(true);
}

SC_REGISTER_COMPONENT(Rigidbody)

}  // namespace sc
