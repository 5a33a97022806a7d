// Rays, sweeps and overlap tests of BulletScene.
#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletScene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ShapeBuilder.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace sc {
namespace {

// Rejects NaN and infinity in any component. The queries here run it on the points and directions
// they are given before those reach Bullet.
bool usable(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Solid groups are always in the mask and triggers only on request: 1 | 2 | 4 gives 7, and 15 with
// the trigger bit. Raycast-only colliders add 16 in the ray version.
int groupsFor(const QueryOptions& o) { return kGroupSolid | (o.hitTriggers ? kGroupTrigger : 0); }
// Rays also meet raycast-only colliders; sweeps and overlap tests never do.
int rayGroupsFor(const QueryOptions& o) {
  return groupsFor(o) | (o.hitRaycastOnly ? kGroupRayOnly : 0);
}

// The one filter that the rays, sweeps, overlap tests and box walks here share. It looks only at
// the object's own group and not at its mask, because triggers and raycast-only objects are added
// with mask 0 and a two-way test would refuse them every time.
bool wanted(const BulletScene& scene, const btBroadphaseProxy* proxy, int groups,
            const QueryOptions& o) {
  if (!(proxy->m_collisionFilterGroup & groups)) return false;
  return !scene.skips(static_cast<const btCollisionObject*>(proxy->m_clientObject), o);
}

// One hit before it becomes a RaycastHit. The fraction runs from 0 at the ray's start to 1 at its
// end, and the normal is in world space.
struct RayHitRecord {
  ColliderRec* rec;
  float fraction;
  btVector3 normal;
};

// Collects ray hits (the nearest only, or all), mapped back to colliders.
struct RayCollector : btCollisionWorld::RayResultCallback {
  // Scene and options are held by reference, so the collector must not outlive the query that made
  // it.
  RayCollector(const BulletScene& s, const QueryOptions& o, bool all)
      : scene(s), options(o), keepAll(all) {}
  const BulletScene& scene;
  const QueryOptions& options;
  bool keepAll;
  std::vector<RayHitRecord> hits;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return wanted(scene, proxy, rayGroupsFor(options), options);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    // For a body's compound this index is the child that was hit, which recAt looks up in the
    // body's solids. For a static mesh it is a triangle number, which does no harm since recAt
    // ignores the index for own objects. With -1, recAt can only name the collider of a body that
    // has exactly one.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRec* rec = scene.recAt(r.m_collisionObject, child);
    // Handing back the unchanged fraction drops this hit without shortening the ray, so what lies
    // behind it can still be found.
    if (!rec) return m_closestHitFraction;
    const btVector3 n =
        normalInWorld ? r.m_hitNormalLocal
                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // The closest fraction is left alone here, so a near hit does not hide a farther one. Hits
    // arrive in Bullet's order, say 0.7 before 0.2, and raycastAll sorts them afterwards.
    if (keepAll) {
      hits.push_back({rec, r.m_hitFraction, n});
      return m_closestHitFraction;
    }
    if (hits.empty() || r.m_hitFraction < hits.front().fraction) hits = {{rec, r.m_hitFraction, n}};
    // Shortens the ray to this hit, so Bullet can pass over whatever lies farther along.
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    return r.m_hitFraction;
  }
};

// The nearest surface a swept shape runs into; surfaces it moves away from are ignored, so a
// shape resting against a wall can still leave it.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
  // The direction must have length one, as the facing test below compares a dot product with a
  // fixed limit.
  SweepCollector(const BulletScene& s, const QueryOptions& o, btVector3 d)
      : scene(s), options(o), dir(d) {}
  const BulletScene& scene;
  const QueryOptions& options;
  btVector3 dir;
  ColliderRec* rec = nullptr;
  btVector3 normal{0, 0, 0};
  btVector3 point{0, 0, 0};

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return wanted(scene, proxy, groupsFor(options), options);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    const btVector3 n =
        normalInWorld ? r.m_hitNormalLocal
                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Only surfaces facing the motion count. Moving along (1, 0, 0), a wall with normal (-1, 0, 0)
    // gives -1 and is kept, while a floor with normal (0, 1, 0) gives 0 and is passed over, so a
    // shape can slide along it. The fraction is unchanged, so the sweep goes on to surfaces
    // beyond.
    if (n.dot(dir) >= -1e-4f) return m_closestHitFraction;
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRec* hit = scene.recAt(r.m_hitCollisionObject, child);
    // The comparison is strict, so of two surfaces at the same fraction the first one reported
    // stays.
    if (!hit || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    rec = hit;
    normal = n;
    // Despite the field's name, Bullet gives this point in world space, and sweep passes it on as
    // it is.
    point = r.m_hitPointLocal;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
};

// Every collider that really overlaps one object (touching counts; near misses do not).
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  OverlapCollector(const BulletScene& s, const btCollisionObject* me, int g, const QueryOptions& o,
                   bool moving = false)
      : scene(s), self(me), groups(g), options(o), movingOnly(moving) {}
  const BulletScene& scene;
  const btCollisionObject* self;
  int groups;
  const QueryOptions& options;
  bool movingOnly;  // only what moves with a body: for a static trigger, statics never count
  std::vector<ColliderRec*> found;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    // A trigger is itself in the world it is tested against, so it has to leave itself out.
    if (proxy->m_clientObject == self || !wanted(scene, proxy, groups, options)) return false;
    if (!movingOnly) return true;
    const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (obj->getUserIndex() == kBodyObject) return true;
    // What remains is an own object, for which recAt needs no child index. It moves only if it
    // rides on a body, as a trigger on a vehicle does.
    const ColliderRec* rec = scene.recAt(obj, -1);
    return rec && rec->body;
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    // Bullet also reports points where the shapes are merely close. A distance of 0.01 is dropped
    // here; 0 and -0.02 count as overlap.
    if (cp.getDistance() > 0.0f) return 0;
    // The tested object may come as either side of the pair, so the other side's object and its
    // child index must be picked together.
    const bool selfFirst = w0->getCollisionObject() == self;
    ColliderRec* rec = scene.recAt(selfFirst ? w1->getCollisionObject() : w0->getCollisionObject(),
                                   selfFirst ? i1 : i0);
    // One pair of shapes can give several contact points, so a collider already in the list is not
    // added again.
    if (rec && std::find(found.begin(), found.end(), rec) == found.end()) found.push_back(rec);
    return 0;
  }
};

// The direction must have length one for the point to be right: from (0, 1, 0) along (1, 0, 0), a
// distance of 4 gives (4, 1, 0).
RaycastHit toHit(const ColliderRec& rec, glm::vec3 origin, glm::vec3 dir, float distance,
                 const btVector3& normal) {
  RaycastHit h;
  h.collider = rec.collider;
  h.object = &rec.collider->gameObject();
  h.distance = distance;
  h.point = origin + dir * distance;
  const glm::vec3 n = toGlm(normal);
  // Normalizing a vector of almost no length would give non-numbers, so such a normal becomes
  // straight up.
  h.normal = glm::length(n) > 1e-6f ? glm::normalize(n) : glm::vec3(0, 1, 0);
  return h;
}

}  // namespace

bool BulletScene::raycast(glm::vec3 origin, glm::vec3 dir, float maxDistance, const QueryOptions& o,
                          RaycastHit& hit) const {
  // Written as a negated comparison so that a NaN distance is refused too. On every false return
  // the caller's hit is left untouched.
  if (!usable(origin) || !usable(dir) || !(maxDistance > 0.0f) || glm::length(dir) < 1e-9f)
    return false;
  dir = glm::normalize(dir);
  const btVector3 from = toBt(origin), to = toBt(origin + dir * maxDistance);
  RayCollector cb(*this, o, false);
  world_->rayTest(from, to, cb);
  if (cb.hits.empty()) return false;
  const RayHitRecord& r = cb.hits.front();
  // The ray is exactly maxDistance long, so a fraction of 0.25 with a maximum of 40 is a distance
  // of 10.
  hit = toHit(*r.rec, origin, dir, r.fraction * maxDistance, r.normal);
  return true;
}

std::vector<RaycastHit> BulletScene::raycastAll(glm::vec3 origin, glm::vec3 dir, float maxDistance,
                                                const QueryOptions& o) const {
  std::vector<RaycastHit> out;
  if (!usable(origin) || !usable(dir) || !(maxDistance > 0.0f) || glm::length(dir) < 1e-9f)
    return out;
  dir = glm::normalize(dir);
  RayCollector cb(*this, o, true);
  world_->rayTest(toBt(origin), toBt(origin + dir * maxDistance), cb);
  // Nearest first; hits at equal fractions keep the order in which Bullet reported them.
  std::stable_sort(
      cb.hits.begin(), cb.hits.end(),
      [](const RayHitRecord& a, const RayHitRecord& b) { return a.fraction < b.fraction; });
  for (const RayHitRecord& r : cb.hits)
    out.push_back(toHit(*r.rec, origin, dir, r.fraction * maxDistance, r.normal));
  return out;
}

bool BulletScene::sweepCapsule(glm::vec3 from, glm::vec3 dir, float distance, float radius,
                               float height, const QueryOptions& o, RaycastHit& hit) const {
  if (!(radius > 0.0f)) return false;
  // The height given includes both round ends, while Bullet wants only the part between their
  // centres: height 1.8 with radius 0.3 gives 1.2. A height below twice the radius gives 0, which
  // is a sphere.
  btCapsuleShape shape(radius, std::max(height - 2.0f * radius, 0.0f));
  return sweep(shape, from, dir, distance, o, hit);
}

bool BulletScene::sweepSphere(glm::vec3 from, glm::vec3 dir, float distance, float radius,
                              const QueryOptions& o, RaycastHit& hit) const {
  if (!(radius > 0.0f)) return false;
  btSphereShape shape(radius);
  return sweep(shape, from, dir, distance, o, hit);
}

// Both transforms have the identity rotation, so the shape slides without turning and a capsule
// stays upright.
bool BulletScene::sweep(const btConvexShape& shape, glm::vec3 from, glm::vec3 dir, float distance,
                        const QueryOptions& o, RaycastHit& hit) const {
  if (!usable(from) || !usable(dir) || !(distance > 0.0f) || glm::length(dir) < 1e-9f) return false;
  dir = glm::normalize(dir);
  const btTransform start(btQuaternion::getIdentity(), toBt(from));
  const btTransform end(btQuaternion::getIdentity(), toBt(from + dir * distance));
  SweepCollector cb(*this, o, toBt(dir));
  world_->convexSweepTest(&shape, start, end, cb, 0.0f);
  if (!cb.rec) return false;
  hit = toHit(*cb.rec, from, dir, cb.m_closestHitFraction * distance, cb.normal);
  // Replaces the point from toHit, which is where the shape's centre stops, with the point of
  // contact. A sphere of radius 0.5 sent from x = 0 at a wall at x = 3 has distance 2.5 and its
  // point at x = 3.
  hit.point = toGlm(cb.point);
  return true;
}

std::vector<Collider*> BulletScene::collidersInBox(glm::vec3 lo, glm::vec3 hi,
                                                   const QueryOptions& o) const {
  // Only the broadphase's boxes: quick and generous, for callers that test closer themselves.
  struct Collect : btBroadphaseAabbCallback {
    Collect(const BulletScene& s, const QueryOptions& q) : scene(s), options(q) {}
    const BulletScene& scene;
    const QueryOptions& options;
    std::vector<Collider*> found;
    bool process(const btBroadphaseProxy* proxy) override {
      if (!wanted(scene, proxy, groupsFor(options), options)) return true;
      const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (obj->getUserIndex() == kBodyObject) {
        // A body has one box round its whole compound, so all its solids are reported, even those
        // that lie outside the box asked about.
        for (const ColliderRec* r : static_cast<const BodyRec*>(obj->getUserPointer())->solids)
          found.push_back(r->collider);
      } else if (const ColliderRec* r = scene.recAt(obj, -1)) {
        found.push_back(r->collider);
      }
      return true;
    }
  };
  std::vector<Collider*> out;
  if (!usable(lo) || !usable(hi)) return out;
  Collect cb(*this, o);
  // Taking the minimum and maximum lets the caller give any two opposite corners.
  world_->getBroadphase()->aabbTest(toBt(glm::min(lo, hi)), toBt(glm::max(lo, hi)), cb);
  out = std::move(cb.found);
  // Sorting by serial makes the result independent of the order of the tree walk, and puts
  // duplicates side by side for unique.
  std::sort(out.begin(), out.end(),
            [](const Collider* a, const Collider* b) { return a->serial() < b->serial(); });
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// False means that no ray staying inside the box can hit a wanted object; true only means that one
// might, since boxes are compared and not shapes.
bool BulletScene::raysMayHitIn(glm::vec3 lo, glm::vec3 hi, const QueryOptions& o) const {
  // The same boxes and the same filter as a ray's first stage: a ray inside the box only ever
  // tests objects whose boxes reach into it.
  if (!usable(lo) || !usable(hi)) return true;  // the rays say what they make of it
  // A millimetre more all round: a ray's end, worked out from its direction and length, may
  // round a hair past the corner it was aimed at.
  const glm::vec3 pad(1e-3f);
  const btDbvtVolume box =
      btDbvtVolume::FromMM(toBt(glm::min(lo, hi) - pad), toBt(glm::max(lo, hi) + pad));
  const int groups = rayGroupsFor(o);
  // Bullet's own box walk visits every object in the box; one wanted object is the answer, so
  // this walk of the same two trees stops at the first.
  for (const btDbvt& tree : broadphase_->m_sets) {
    if (!tree.m_root) continue;
    // The stack belongs to the scene and keeps its storage between calls, so only one such walk
    // may run on a scene at a time.
    std::vector<const btDbvtNode*>& stack = boxStack_;
    stack.assign(1, tree.m_root);
    while (!stack.empty()) {
      const btDbvtNode* node = stack.back();
      stack.pop_back();
      if (!Intersect(node->volume, box)) continue;
      // A node's children and its data share the same storage, so data may be read only once the
      // node is known to be a leaf.
      if (node->isinternal()) {
        stack.push_back(node->childs[0]);
        stack.push_back(node->childs[1]);
      } else if (wanted(*this, static_cast<const btDbvtProxy*>(node->data), groups, o)) {
        return true;
      }
    }
  }
  return false;
}

std::vector<Collider*> BulletScene::overlapSphere(glm::vec3 center, float radius,
                                                  const QueryOptions& o) const {
  std::vector<Collider*> out;
  if (!usable(center) || !(radius > 0.0f)) return out;
  btSphereShape shape(radius);
  // The probe is never added to the world; contactTest only needs its shape and transform, and
  // both live until the end of this call.
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
  OverlapCollector cb(*this, &probe, groupsFor(o), o);
  world_->contactTest(&probe, cb);
  for (ColliderRec* r : cb.found) out.push_back(r->collider);
  // Found colliders are already unique, so sorting by serial is enough to give a steady order.
  std::sort(out.begin(), out.end(),
            [](const Collider* a, const Collider* b) { return a->serial() < b->serial(); });
  return out;
}

// Runs after the bodies' new poses are in the transforms, and relies on the list of own non-solid
// objects that the last sync left.
void BulletScene::collectOverlaps(std::vector<TriggerTracker::Contact>& out) {
  // Triggers riding on bodies follow the poses the step just wrote.
  for (ColliderRec* r : ownNonSolid_)
    if (r->object && r->body) {
      // This must come first: syncObject compares the stamp read here with the one last placed,
      // and would otherwise take the object for unmoved.
      refreshPose(*r);
      syncObject(*r);
    }
  const QueryOptions none;
  for (ColliderRec* r : ownNonSolid_) {
    ColliderRec& trigger = *r;
    // Raycast-only colliders are in this list as well; they were moved above but have no overlaps
    // to report.
    if (!trigger.trigger || !trigger.object) continue;
    // Two statics never report, so a static trigger is only tested against what moves.
    OverlapCollector cb(*this, trigger.object.get(), kGroupSolid | kGroupTrigger, none,
                        !trigger.body);
    world_->contactTest(trigger.object.get(), cb);
    for (ColliderRec* other : cb.found) {
      if (other == &trigger) continue;
      if (!trigger.body && !other->body) continue;                // two statics never report
      if (trigger.body && trigger.body == other->body) continue;  // parts of one body
      // The tested trigger comes first. Two overlapping triggers can therefore give two contacts,
      // one from each side.
      out.push_back({trigger.collider, other->collider});
    }
  }
}

}  // namespace sc
