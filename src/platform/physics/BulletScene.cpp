#include "platform/physics/BulletScene.h"

#include "platform/physics/BulletMath.h"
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

constexpr int kOwnObject = 1;
constexpr int kBodyObject = 2;
constexpr float kStep = 0.02f;  // the engine's fixed step; drag is converted for it

// Moves of a kinematic body larger than this in one step are teleports, not motion, so they do
// not fling what they touch (100 units per second).
constexpr float kTeleportDistance = 2.0f;

// Per-second drag as the game states it, as Bullet's per-step damping factor.
float damping(float drag) {
  if (!(drag > 0.0f)) return 0.0f;
  return std::clamp(1.0f - std::pow(1.0f + drag * kStep, -1.0f / kStep), 0.0f, 1.0f);
}

btTransform bodyTransform(const Pose& object, glm::vec3 com) {
  return toBt(object.apply(com), object.rotation);
}

// Wakes the bodies whose boxes touch this one, so nothing sleeps in the air when its support
// moves away or leaves the world; Bullet does not do this for static objects.
struct WakeNeighbours : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (auto* body = btRigidBody::upcast(obj); body && !body->isStaticOrKinematicObject())
      body->activate(true);
    return true;
  }
};

void wakeAround(btCollisionWorld& world, const btCollisionObject& obj) {
  btVector3 lo, hi;
  obj.getCollisionShape()->getAabb(obj.getWorldTransform(), lo, hi);
  const btVector3 pad(0.1f, 0.1f, 0.1f);
  WakeNeighbours cb;
  world.getBroadphase()->aabbTest(lo - pad, hi + pad, cb);
}

std::string nameOf(const Component& c) { return "\"" + c.gameObject().name() + "\""; }

std::string number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

}  // namespace

ColliderRec::ColliderRec() = default;
ColliderRec::~ColliderRec() = default;
BodyRec::BodyRec() = default;
BodyRec::~BodyRec() = default;

BulletScene::BulletScene()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get())),
      emptyShape_(std::make_unique<btCompoundShape>()) {
  world_->setGravity(btVector3(0, -9.81f, 0));
  // Statics and triggers are refreshed by hand when they move; bodies by Bullet.
  world_->setForceUpdateAllAabbs(false);
}

BulletScene::~BulletScene() {
  for (auto& b : bodies_) {
    if (b->vehicle) world_->removeAction(b->vehicle.get());
    if (b->inWorld) world_->removeRigidBody(b->body.get());
  }
  for (auto& r : colliders_)
    if (r->object) world_->removeCollisionObject(r->object.get());
}

void BulletScene::addCollider(Collider& c) {
  auto rec = std::make_unique<ColliderRec>();
  rec->collider = &c;
  c.rec_ = rec.get();
  colliders_.push_back(std::move(rec));
  structureDirty_ = true;
}

void BulletScene::removeCollider(Collider& c) {
  ColliderRec* rec = c.rec_;
  if (!rec) return;
  detach(*rec);
  c.rec_ = nullptr;
  std::erase_if(colliders_, [rec](const auto& r) { return r.get() == rec; });
}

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

void BulletScene::removeBody(Rigidbody& rb) {
  BodyRec* b = rb.rec_;
  if (!b) return;
  if (b->vehicle) world_->removeAction(b->vehicle.get());
  if (b->inWorld) {
    wakeAround(*world_, *b->body);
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

BodyRec* BulletScene::bodyFor(const Collider& c) const {
  for (const GameObject* o = &c.gameObject(); o; o = o->parent())
    for (const auto& comp : o->components())
      if (auto* rb = dynamic_cast<const Rigidbody*>(comp.get()))
        if (rb->rec_) return rb->rec_;
  return nullptr;
}

Pose BulletScene::colliderPose(const ColliderRec& rec) const {
  Pose p = poseOf(rec.collider->transform());
  p.position = p.apply(rec.collider->center);
  return p;
}

// A transform holding a non-number (a game bug) must never reach Bullet, which cannot recover.
bool BulletScene::usablePose(const Pose& p, const Component& owner, bool& warned) const {
  const bool ok = std::isfinite(p.position.x) && std::isfinite(p.position.y) &&
                  std::isfinite(p.position.z) && std::isfinite(p.rotation.w) &&
                  std::isfinite(p.rotation.x) && std::isfinite(p.rotation.y) &&
                  std::isfinite(p.rotation.z);
  if (!ok && !warned)
    log("physics: " + nameOf(owner) +
        " has a position or rotation that is not a number; it is held where it was");
  warned = !ok;
  return ok;
}

void BulletScene::sync() {
  for (auto& r : colliders_) {
    ColliderRec& rec = *r;
    const Collider& c = *rec.collider;
    rec.wantShape = c.shape();
    rec.now = poseOf(c.transform());
    rec.wantScale = rec.now.scale;
    rec.wantTrigger = c.isTrigger;
    if (rec.wantTrigger && rec.wantShape.kind == ColliderShape::Kind::Mesh &&
        !rec.wantShape.convex) {
      // Concave meshes cannot be tested for overlap; a mesh trigger uses its convex hull.
      rec.wantShape.convex = true;
    }
    if (c.transform().parent() != rec.parent || !rec.built ||
        !rec.wantShape.sameAs(rec.builtShape) || rec.wantScale != rec.scale ||
        rec.wantTrigger != rec.trigger)
      structureDirty_ = true;
  }
  if (structureDirty_) resolve();
  for (auto& b : bodies_)
    if (b->dirty) rebuildBody(*b);
  rebuildPending_ = false;
  for (auto& b : bodies_) syncBody(*b);
  for (auto& r : colliders_)
    if (r->object) syncObject(*r, r->now);
}

void BulletScene::resolve() {
  structureDirty_ = false;
  for (auto& r : colliders_) {
    ColliderRec& rec = *r;
    BodyRec* want = bodyFor(*rec.collider);
    const bool movable = want && !rec.wantTrigger;
    const bool reshape =
        !rec.built || !rec.wantShape.sameAs(rec.builtShape) || rec.wantScale != rec.scale ||
        rec.wantTrigger != rec.trigger ||
        (movable != rec.movable && rec.wantShape.kind == ColliderShape::Kind::Mesh);
    const bool placed = rec.object || (rec.body && rec.child >= 0) || !rec.shape;
    if (reshape || want != rec.body || !placed) {
      detach(rec);
      if (reshape) rebuildShape(rec, movable);
      attach(rec, want);
    }
    rec.parent = rec.collider->transform().parent();
  }
}

void BulletScene::rebuildShape(ColliderRec& rec, bool movable) {
  rec.builtShape = rec.wantShape;
  rec.scale = rec.wantScale;
  rec.trigger = rec.wantTrigger;
  rec.movable = movable;
  rec.built = true;
  std::string problem;
  rec.shape = buildShape(rec.builtShape, rec.scale, movable, problem);
  if (!problem.empty() && problem != rec.problem)
    log("physics: " + rec.collider->type().name + " on " + nameOf(*rec.collider) + " " + problem +
        (rec.shape ? "" : "; it is left out"));
  rec.problem = problem;
}

void BulletScene::detach(ColliderRec& rec) {
  if (rec.body && rec.child >= 0) {
    std::erase(rec.body->solids, &rec);
    takeOut(*rec.body);
  }
  rec.body = nullptr;
  rec.child = -1;
  if (rec.object) {
    if (!rec.trigger) wakeAround(*world_, *rec.object);
    world_->removeCollisionObject(rec.object.get());
    rec.object.reset();
  }
}

void BulletScene::attach(ColliderRec& rec, BodyRec* body) {
  rec.body = body;
  if (!rec.shape) return;
  if (body && !rec.trigger) {
    body->solids.push_back(&rec);
    rec.child = static_cast<int>(body->solids.size()) - 1;
    takeOut(*body);
    return;
  }
  auto obj = std::make_unique<btCollisionObject>();
  obj->setCollisionShape(rec.shape->shape.get());
  obj->setUserIndex(kOwnObject);
  obj->setUserPointer(&rec);
  obj->setFriction(std::sqrt(std::max(rec.collider->friction, 0.0f)));
  obj->setRestitution(std::sqrt(std::clamp(rec.collider->bounciness, 0.0f, 1.0f)));
  rec.pose = colliderPose(rec);
  if (!usablePose(rec.pose, *rec.collider, rec.warnedPose)) rec.pose = Pose{};
  obj->setWorldTransform(toBt(rec.pose.position, rec.pose.rotation));
  if (rec.trigger) {
    obj->setCollisionFlags(obj->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    world_->addCollisionObject(obj.get(), kGroupTrigger, 0);
  } else {
    obj->setCollisionFlags(obj->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    world_->addCollisionObject(obj.get(), kGroupStatic, kGroupDynamic);
  }
  // As Bullet does for static bodies: asleep, so their boxes are only refreshed when they move.
  obj->forceActivationState(ISLAND_SLEEPING);
  world_->updateSingleAabb(obj.get());
  rec.object = std::move(obj);
}

// A body whose compound is out of date leaves the world until the next rebuild, so that Bullet
// never reads a child shape that is about to be freed.
void BulletScene::takeOut(BodyRec& b) {
  if (b.inWorld) {
    wakeAround(*world_, *b.body);
    world_->removeRigidBody(b.body.get());
    b.inWorld = false;
  }
  b.body->setCollisionShape(emptyShape_.get());
  b.compound.reset();
  b.dirty = true;
  rebuildPending_ = true;
}

void BulletScene::rebuildBody(BodyRec& b) {
  takeOut(b);
  std::sort(b.solids.begin(), b.solids.end(), [](const ColliderRec* x, const ColliderRec* y) {
    return x->collider->serial() < y->collider->serial();
  });
  const BodySettings s = settingsOf(b);
  if (const Pose now = poseOf(b.rb->transform()); usablePose(now, *b.rb, b.warnedPose))
    b.pose = now;
  const btTransform bodyTf = bodyTransform(b.pose, s.com);
  const btTransform toBody = bodyTf.inverse();
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
  for (std::size_t i = 0; i < b.solids.size(); ++i) {
    ColliderRec& child = *b.solids[i];
    const Pose cp = colliderPose(child);
    const bool ok = usablePose(cp, *child.collider, child.warnedPose);
    compound->addChildShape(
        ok ? toBody * toBt(cp.position, cp.rotation) : btTransform::getIdentity(),
        child.shape->shape.get());
    child.child = static_cast<int>(i);
  }
  b.compound = std::move(compound);
  b.body->setCollisionShape(b.compound.get());
  b.body->setWorldTransform(bodyTf);
  b.body->setInterpolationWorldTransform(bodyTf);
  b.dirty = false;
  configure(b, s);
  putIn(b);
}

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

void BulletScene::configure(BodyRec& b, const BodySettings& s) {
  btRigidBody& body = *b.body;
  const bool wasKinematic = b.applied.kinematic;
  int flags = body.getCollisionFlags();
  flags = s.kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT
                      : flags & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  flags = b.solids.empty() ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE
                           : flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
  body.setCollisionFlags(flags);
  if (s.kinematic) {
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
    body.setFriction(std::sqrt(std::max(first.friction, 0.0f)));
    body.setRestitution(std::sqrt(std::clamp(first.bounciness, 0.0f, 1.0f)));
    // Small fast bodies (rockets) would pass through thin walls without swept tests.
    btVector3 lo, hi;
    b.compound->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 ext = hi - lo;
    const float smallest = std::max(std::min({ext.x(), ext.y(), ext.z()}), 0.01f);
    body.setCcdMotionThreshold(0.5f * smallest);
    body.setCcdSweptSphereRadius(0.4f * smallest);
  }
  if (s.kinematic || s.keepAwake) {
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
  const Pose now = poseOf(rb.transform());
  if (!(now == b.pose) && usablePose(now, rb, b.warnedPose)) {
    const btTransform tf = bodyTransform(now, s.com);
    const bool jump = glm::length(now.position - b.pose.position) > kTeleportDistance;
    body.setWorldTransform(tf);
    if (!s.kinematic || jump) body.setInterpolationWorldTransform(tf);
    body.activate(true);
    if (b.inWorld) world_->updateSingleAabb(&body);
    b.pose = now;
  }
  if (!s.kinematic) {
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

void BulletScene::syncObject(ColliderRec& rec, Pose p) {
  p.position = p.apply(rec.collider->center);
  if (p.position == rec.pose.position && p.rotation == rec.pose.rotation) return;
  if (!usablePose(p, *rec.collider, rec.warnedPose)) return;
  if (!rec.trigger) wakeAround(*world_, *rec.object);
  rec.object->setWorldTransform(toBt(p.position, p.rotation));
  world_->updateSingleAabb(rec.object.get());
  if (!rec.trigger) wakeAround(*world_, *rec.object);
  rec.pose = p;
}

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
      if (any) body.activate(true);
    }
    rb.pendingForce_ = rb.pendingImpulse_ = rb.pendingTorque_ = rb.pendingAngularImpulse_ =
        rb.pendingAngularAccel_ = rb.pendingAngularVelocity_ = zero;
    rb.pendingAtPoint_.clear();
  }
}

void BulletScene::step(float dt) { world_->stepSimulation(dt, 0); }

void BulletScene::writeBack() {
  for (auto& b : bodies_) {
    if (!b->inWorld) continue;
    Rigidbody& rb = *b->rb;
    const btRigidBody& body = *b->body;
    if (!b->applied.kinematic && body.isActive()) {
      const btTransform& tf = body.getWorldTransform();
      const glm::quat rot = glm::normalize(toGlm(tf.getRotation()));
      const glm::vec3 pos = toGlm(tf.getOrigin()) - rot * (b->pose.scale * b->applied.com);
      rb.transform().setPosition(pos);
      rb.transform().setRotation(rot);
      b->pose = poseOf(rb.transform());
    }
    rb.velocity = b->velocity = toGlm(body.getLinearVelocity());
    rb.angularVelocity = b->angular = toGlm(body.getAngularVelocity());
  }
}

glm::vec3 BulletScene::gravity() const { return toGlm(world_->getGravity()); }

void BulletScene::setGravity(glm::vec3 g) {
  world_->setGravity(toBt(g));
  for (auto& b : bodies_)
    if (b->applied.gravity && !b->applied.kinematic) {
      b->body->setGravity(toBt(g));
      b->body->activate(true);
    }
}

ColliderRec* BulletScene::recAt(const btCollisionObject* obj, int child) const {
  if (!obj) return nullptr;
  if (obj->getUserIndex() == kOwnObject) return static_cast<ColliderRec*>(obj->getUserPointer());
  if (obj->getUserIndex() == kBodyObject) {
    const auto* b = static_cast<const BodyRec*>(obj->getUserPointer());
    if (child >= 0 && static_cast<std::size_t>(child) < b->solids.size()) return b->solids[child];
    return b->solids.size() == 1 ? b->solids.front() : nullptr;
  }
  return nullptr;
}

bool BulletScene::skips(const btCollisionObject* obj, const QueryOptions& o) const {
  if (!o.ignore || !o.ignore->rec_) return false;
  const BodyRec* ignored = o.ignore->rec_;
  if (obj->getUserIndex() == kBodyObject) return obj->getUserPointer() == ignored;
  if (obj->getUserIndex() == kOwnObject)
    return static_cast<const ColliderRec*>(obj->getUserPointer())->body == ignored;
  return false;
}

}  // namespace sc
