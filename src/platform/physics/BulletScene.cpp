#include "platform/physics/BulletScene.h"

#include "platform/physics/BoxCollider.h"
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
#include <typeinfo>

namespace sc {
namespace {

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

}  // namespace

void BulletScene::wakeAround(const btCollisionObject& obj) {
  btVector3 lo, hi;
  obj.getCollisionShape()->getAabb(obj.getWorldTransform(), lo, hi);
  const btVector3 pad(0.1f, 0.1f, 0.1f);
  WakeNeighbours cb;
  world_->getBroadphase()->aabbTest(lo - pad, hi + pad, cb);
}

std::string BulletScene::nameOf(const Component& c) { return "\"" + c.gameObject().name() + "\""; }

ColliderRec::ColliderRec() = default;
ColliderRec::~ColliderRec() = default;
BodyRec::BodyRec() = default;
BodyRec::~BodyRec() = default;

namespace {
// Bullet's default pools hold 4,096 contact manifolds and as many pair algorithms (4.4 MB, a tenth
// of the headless game's memory) where a scene of ours has a few dozen at once; past a pool
// Bullet allocates each one on its own, the same way.
btDefaultCollisionConstructionInfo poolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}
}  // namespace

BulletScene::BulletScene()
    : config_(std::make_unique<btDefaultCollisionConfiguration>(poolSizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get())),
      emptyShape_(std::make_unique<btCompoundShape>()) {
  world_->setGravity(btVector3(0, -9.81f, 0));
  // Statics and triggers are refreshed by hand when they move; bodies by Bullet.
  world_->setForceUpdateAllAabbs(false);
  // New pairs are looked for once in the step, not each time a moved object's box is set: the
  // traffic's bodies are moved by every sync, and each move walked both trees for pairs.
  broadphase_->m_deferedcollide = true;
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
  rec->transform = &c.transform();
  // Most of a city's colliders are boxes: their shape is checked without building it.
  if (typeid(c) == typeid(BoxCollider)) rec->box = static_cast<const BoxCollider*>(&c);
  c.rec_ = rec.get();
  slots_.push_back({rec.get(), &c, rec->transform, rec->box});
  colliders_.push_back(std::move(rec));
  structureDirty_ = true;
}

void BulletScene::removeCollider(Collider& c) {
  ColliderRec* rec = c.rec_;
  if (!rec) return;
  detach(*rec);
  c.rec_ = nullptr;
  std::erase_if(colliders_, [rec](const auto& r) { return r.get() == rec; });
  std::erase_if(slots_, [rec](const SyncSlot& s) { return s.rec == rec; });
  std::erase(ownNonSolid_, rec);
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
  // A query's sync and the fixed step's often meet with no transform changed between them.
  const bool anyMoved = Transform::lastStamp() != posesReadAt_;
  // A slot's root may be gone (its collider moved to another root first): slots start again.
  if (Transform::destroyedCount() != destroyedSeen_) {
    destroyedSeen_ = Transform::destroyedCount();
    ++slotGeneration_;
  }
  toPlace_.clear();
  const std::size_t n = slots_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // The colliders are scattered over the heap: ask for the fields of the next ones early, as
    // the walk is mostly waiting on memory.
    if (i + 16 < n) {
      const char* ahead = reinterpret_cast<const char*>(slots_[i + 16].collider);
      __builtin_prefetch(ahead + 32);
      __builtin_prefetch(ahead + 96);
    }
    SyncSlot& slot = slots_[i];
    const Collider& c = *slot.collider;
    // Nothing under its root changed since the last sync read every pose: its own is as then.
    if (slot.generation == slotGeneration_ &&
        (!anyMoved || slot.root->subtreeStamp() <= posesReadAt_ ||
         slot.transform->worldStamp() == slot.stamp) &&
        c.center == slot.center && c.isTrigger == slot.isTrigger &&
        c.raycastOnly == slot.raycastOnly && slot.box->size == slot.size)
      continue;
    ColliderRec& rec = *slot.rec;
    if (anyMoved || rec.nowStamp == 0) refreshPose(rec);
    if (rec.object && (rec.nowStamp != rec.placedStamp || c.center != rec.placedCenter))
      toPlace_.push_back(&rec);
    const bool trigger = c.isTrigger && !c.raycastOnly;
    // A plain box's shape is its size alone: unchanged, the same as what was built from it.
    if (rec.box && rec.built && rec.builtShape.kind == ColliderShape::Kind::Box &&
        rec.box->size == rec.builtShape.size && rec.now.scale == rec.scale &&
        trigger == rec.trigger && c.raycastOnly == rec.rayOnly &&
        rec.transform->parent() == rec.parent) {
      // Placed by the end of this sync if it is off its pose: nothing is left to do for it.
      slot.generation = slotGeneration_;
      slot.stamp = rec.nowStamp;
      slot.root = rec.transform;
      while (slot.root->parent()) slot.root = slot.root->parent();
      slot.center = c.center;
      slot.size = rec.box->size;
      slot.isTrigger = c.isTrigger;
      slot.raycastOnly = c.raycastOnly;
      continue;
    }
    ColliderShape shape = c.shape();
    // Concave meshes cannot be tested for overlap; a mesh trigger uses its convex hull.
    if (trigger && shape.kind == ColliderShape::Kind::Mesh && !shape.convex) shape.convex = true;
    // Unchanged (the usual case): the wanted state still equals what was built.
    if (rec.built && shape.sameAs(rec.builtShape) && rec.now.scale == rec.scale &&
        trigger == rec.trigger && c.raycastOnly == rec.rayOnly &&
        rec.transform->parent() == rec.parent)
      continue;
    rec.wantShape = shape;
    rec.wantScale = rec.now.scale;
    rec.wantTrigger = trigger;
    rec.wantRayOnly = c.raycastOnly;
    structureDirty_ = true;
  }
  posesReadAt_ = Transform::lastStamp();
  // Rebuilding makes and removes own objects, so then every one is looked at again.
  const bool rebuilt = structureDirty_;
  if (structureDirty_) {
    resolve();
    ++slotGeneration_;  // attachments and shapes changed: what was seen no longer holds
    listOwnNonSolid();
  }
  for (auto& b : bodies_)
    if (b->dirty) rebuildBody(*b);
  rebuildPending_ = false;
  for (auto& b : bodies_) syncBody(*b);
  if (rebuilt) {
    for (auto& r : colliders_)
      if (r->object && (r->nowStamp != r->placedStamp || r->collider->center != r->placedCenter))
        syncObject(*r);
  } else {
    for (ColliderRec* r : toPlace_) syncObject(*r);
  }
}

void BulletScene::refreshPose(ColliderRec& rec) {
  const Transform& t = *rec.transform;
  const std::uint64_t stamp = t.worldStamp();
  if (stamp == rec.nowStamp) return;
  rec.now = poseOf(t);
  rec.nowStamp = stamp;
}

void BulletScene::resolve() {
  structureDirty_ = false;
  for (auto& r : colliders_) {
    ColliderRec& rec = *r;
    BodyRec* want = bodyFor(*rec.collider);
    const bool movable = want && !rec.wantTrigger && !rec.wantRayOnly;
    const bool reshape =
        !rec.built || !rec.wantShape.sameAs(rec.builtShape) || rec.wantScale != rec.scale ||
        rec.wantTrigger != rec.trigger || rec.wantRayOnly != rec.rayOnly ||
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

void BulletScene::listOwnNonSolid() {
  ownNonSolid_.clear();
  for (const auto& r : colliders_)
    if (r->object && !r->solidObject()) ownNonSolid_.push_back(r.get());
}

void BulletScene::rebuildShape(ColliderRec& rec, bool movable) {
  rec.builtShape = rec.wantShape;
  rec.scale = rec.wantScale;
  rec.trigger = rec.wantTrigger;
  rec.rayOnly = rec.wantRayOnly;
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
    if (rec.solidObject()) wakeAround(*rec.object);
    world_->removeCollisionObject(rec.object.get());
    rec.object.reset();
  }
}

void BulletScene::attach(ColliderRec& rec, BodyRec* body) {
  rec.body = body;
  if (!rec.shape) return;
  if (body && rec.solidObject()) {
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
  refreshPose(rec);
  rec.pose = rec.now;
  rec.pose.position = rec.now.apply(rec.collider->center);
  rec.placedStamp = rec.nowStamp;
  rec.placedCenter = rec.collider->center;
  if (!usablePose(rec.pose, *rec.collider, rec.warnedPose)) rec.pose = Pose{};
  obj->setWorldTransform(toBt(rec.pose.position, rec.pose.rotation));
  if (rec.trigger || rec.rayOnly) {
    obj->setCollisionFlags(obj->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    world_->addCollisionObject(obj.get(), rec.rayOnly ? kGroupRayOnly : kGroupTrigger, 0);
  } else {
    obj->setCollisionFlags(obj->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    world_->addCollisionObject(obj.get(), kGroupStatic, kGroupDynamic);
  }
  // As Bullet does for static bodies: asleep, so their boxes are only refreshed when they move.
  obj->forceActivationState(ISLAND_SLEEPING);
  world_->updateSingleAabb(obj.get());
  rec.object = std::move(obj);
}

void BulletScene::syncObject(ColliderRec& rec) {
  const glm::vec3 center = rec.collider->center;
  if (rec.nowStamp == rec.placedStamp && center == rec.placedCenter) return;  // unmoved
  // An unusable pose is not tried again until it changes: it would fail the same way.
  rec.placedStamp = rec.nowStamp;
  rec.placedCenter = center;
  Pose p = rec.now;
  p.position = p.apply(center);
  if (p.position == rec.pose.position && p.rotation == rec.pose.rotation) return;
  if (!usablePose(p, *rec.collider, rec.warnedPose)) return;
  if (rec.solidObject()) wakeAround(*rec.object);
  rec.object->setWorldTransform(toBt(p.position, p.rotation));
  world_->updateSingleAabb(rec.object.get());
  if (rec.solidObject()) wakeAround(*rec.object);
  rec.pose = p;
}

void BulletScene::step(float dt) { world_->stepSimulation(dt, 0); }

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
  const BodyRec* ignored = o.ignore ? o.ignore->rec_ : nullptr;
  if (obj->getUserIndex() == kBodyObject)
    return !o.hitBodies || (ignored && obj->getUserPointer() == ignored);
  if (obj->getUserIndex() == kOwnObject) {
    const auto* rec = static_cast<const ColliderRec*>(obj->getUserPointer());
    if (!o.hitThin && rec->collider->thin) return true;
    if (rec->body && (!o.hitBodies || rec->body == ignored)) return true;
  }
  return false;
}

}  // namespace sc
