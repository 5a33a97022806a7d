/*
 * Drives a Bullet raycast vehicle on a Rigidbody. The body's record owns the btRaycastVehicle and
 * its raycaster, while vehicleOwner names the one RaycastVehicle that may use them. bind() has to
 * succeed first; the setters and getters then reach the vehicle through current(). If another
 * RaycastVehicle binds the same body it takes over, and calls on the earlier one do nothing or
 * return defaults.
 */
#include "platform/physics/RaycastVehicle.h"

#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletScene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace sc {
namespace {

// Wheel rays see the same world as game rays, but never the car's own colliders, triggers or
// raycast-only colliders.
class ChassisRaycaster : public btVehicleRaycaster {
public:
  ChassisRaycaster(const BulletScene& scene, const Rigidbody& body) : scene_(scene) {
    options_.ignore = &body;
    options_.hitRaycastOnly = false;  // wheels roll on surfaces, not on what is only looked for
  }
  // Bullet wants the hit as a fraction of the wheel ray: a hit 0.3 along a ray of length 0.6 gives
  // 0.5. Null tells it that the wheel is in the air.
  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& out) override {
    const glm::vec3 f = toGlm(from), d = toGlm(to - from);
    const float length = glm::length(d);
    RaycastHit hit;
    // The length test comes first because a zero-length ray has no direction and would divide by
    // zero below.
    if (length <= 0.0f || !scene_.raycast(f, d, length, options_, hit)) return nullptr;
    out.m_hitPointInWorld = toBt(hit.point);
    out.m_hitNormalInWorld = toBt(hit.normal);
    out.m_distFraction = hit.distance / length;
    return hit.collider.get();
  }

private:
  const BulletScene& scene_;
  QueryOptions options_;
};

}  // namespace

RaycastVehicle::RaycastVehicle(VehicleSetup setup) : setup_(std::move(setup)) {}

RaycastVehicle::~RaycastVehicle() { release(); }

// Looked up on each call rather than cached, so a destroyed body, a missing record or a new owner
// gives null instead of a stale pointer.
btRaycastVehicle* RaycastVehicle::current() const {
  const Rigidbody* rb = body_.get();
  if (!rb || !rb->rec_ || rb->rec_->vehicleOwner != this) return nullptr;
  return rb->rec_->vehicle.get();
}

bool RaycastVehicle::bound() const { return current() != nullptr; }

// Repeating it for a body already bound returns true without rebuilding anything. It returns false
// while the body is in no physics world; body_ is set even so, but the vehicle is built only by a
// later call.
bool RaycastVehicle::bind(Rigidbody& rb) {
  if (&rb != body_.get()) release();
  body_ = &rb;
  if (current()) return true;
  if (!rb.rec_ || !rb.physics_) return false;
  BodyRec& rec = *rb.rec_;
  BulletScene& scene = rb.physics_->scene();
  // The vehicle here may belong to another RaycastVehicle. Bullet's world holds actions by plain
  // pointer, so it must be taken out before it is freed.
  if (rec.vehicle) scene.world().removeAction(rec.vehicle.get());
  // Freed before the raycaster is replaced, since the vehicle keeps a plain pointer to it.
  rec.vehicle.reset();
  rec.raycaster = std::make_unique<ChassisRaycaster>(scene, rb);

  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = setup_.stiffness;
  tuning.m_suspensionCompression = setup_.compression;
  tuning.m_suspensionDamping = setup_.relaxation;
  // Bullet takes this one in centimetres: 0.3 becomes 30.
  tuning.m_maxSuspensionTravelCm = setup_.maxTravel * 100.0f;
  tuning.m_frictionSlip = setup_.grip;
  // Generous, so that a hard landing is caught; static load is a quarter of the weight.
  tuning.m_maxSuspensionForce = std::max(rb.mass, 1.0f) * 9.81f * 8.0f;
  rec.vehicle = std::make_unique<btRaycastVehicle>(tuning, rec.body.get(), rec.raycaster.get());
  // Right, up and forward are X, Y and Z; forwardSpeed() relies on Z being forward.
  rec.vehicle->setCoordinateSystem(0, 1, 2);
  const glm::vec3 scale = rec.pose.scale;
  for (const WheelSetup& w : setup_.wheels) {
    // Bullet places wheels relative to the centre of mass. With the wheel at y = 0.3, the centre
    // at 0.5 and a scale of 2, the wheel sits at -0.4.
    const glm::vec3 at = (w.position - rb.centerOfMass) * scale;
    btWheelInfo& info =
        rec.vehicle->addWheel(toBt(at), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                              setup_.suspensionRest, setup_.wheelRadius, tuning, w.front);
    // Bullet's tuning struct has no roll influence, so it is set on each wheel.
    info.m_rollInfluence = setup_.rollInfluence;
  }
  scene.world().addAction(rec.vehicle.get());
  rec.vehicleOwner = this;
  rec.keepAwake = true;
  // Bullet does not move a sleeping body, so a chassis that had dozed off would not answer its
  // wheels.
  rec.body->activate(true);
  return true;
}

// Takes down only a vehicle that this object still owns; one that another RaycastVehicle has put
// on the body stays. The order matters: out of the world, then the vehicle, then the raycaster it
// points to.
void RaycastVehicle::release() {
  Rigidbody* rb = body_.get();
  if (rb && rb->rec_ && rb->rec_->vehicleOwner == this) {
    BodyRec& rec = *rb->rec_;
    if (rec.vehicle && rb->physics_) rb->physics_->scene().world().removeAction(rec.vehicle.get());
    rec.vehicle.reset();
    rec.raycaster.reset();
    rec.vehicleOwner = nullptr;
    rec.keepAwake = false;
  }
  body_.reset();
}

// Wheels are numbered in the order of setup_.wheels, and an index out of range is ignored. Bullet
// keeps the force on the wheel until the next call, so letting go of the throttle means setting 0.
void RaycastVehicle::setEngineForce(int wheel, float newtons) {
  if (auto* v = current(); v && wheel >= 0 && wheel < v->getNumWheels())
    v->applyEngineForce(newtons, wheel);
}

// Bullet uses this as the ceiling on the braking impulse per step, and heeds it only while the
// wheel's engine force is zero.
void RaycastVehicle::setBrake(int wheel, float impulse) {
  if (auto* v = current(); v && wheel >= 0 && wheel < v->getNumWheels())
    v->setBrake(impulse, wheel);
}

void RaycastVehicle::setSteering(int wheel, float radians) {
  if (auto* v = current(); v && wheel >= 0 && wheel < v->getNumWheels())
    v->setSteeringValue(radians, wheel);
}

// Tells of the last simulated step, not of the chassis position now.
bool RaycastVehicle::wheelOnGround(int wheel) const {
  auto* v = current();
  return v && wheel >= 0 && wheel < v->getNumWheels() &&
         v->getWheelInfo(wheel).m_raycastInfo.m_isInContact;
}

namespace {

// Bullet works a wheel's pose out afresh from the chassis and forgets on the way whether the
// wheel touched the ground at the last step, so the contact is kept across the call.
const btTransform& posed(btRaycastVehicle& v, int wheel) {
  btWheelInfo& info = v.getWheelInfo(wheel);
  const bool contact = info.m_raycastInfo.m_isInContact;
  // False takes the chassis pose from the simulation rather than from the interpolated motion
  // state.
  v.updateWheelTransform(wheel, false);
  info.m_raycastInfo.m_isInContact = contact;
  return info.m_worldTransform;
}

}  // namespace

// Refreshes the wheel inside Bullet although the method is const. The zero vector for an unbound
// vehicle or bad index looks like a real position, so check bound() where that matters.
glm::vec3 RaycastVehicle::wheelPosition(int wheel) const {
  auto* v = current();
  if (!v || wheel < 0 || wheel >= v->getNumWheels()) return glm::vec3(0.0f);
  return toGlm(posed(*v, wheel).getOrigin());
}

glm::quat RaycastVehicle::wheelRotation(int wheel) const {
  auto* v = current();
  if (!v || wheel < 0 || wheel >= v->getNumWheels()) return glm::quat(1, 0, 0, 0);
  return glm::normalize(toGlm(posed(*v, wheel).getRotation()));
}

// Signed speed along the chassis's own Z axis: facing world +Z, a velocity of (4, 0, 3) gives 3,
// and rolling backwards gives a negative value.
float RaycastVehicle::forwardSpeed() const {
  auto* v = current();
  if (!v) return 0.0f;
  const btRigidBody& body = *v->getRigidBody();
  const btVector3 forward = body.getWorldTransform().getBasis().getColumn(2);
  return body.getLinearVelocity().dot(forward);
}

}  // namespace sc
