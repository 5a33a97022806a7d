#pragma once
// The Bullet side of a physics world: each collider and body as Bullet objects, kept in step
// with the scene's transforms and fields. For the physics folder's .cpp files only.
//
// Each enabled collider has a record. A solid collider that moves with a Rigidbody is a child
// of that body's compound shape; every other collider (static solid, or trigger) has a Bullet
// object of its own that follows its transform. Trigger objects take part in no collision
// pairs: overlaps are found by testing each trigger against the world after the step.
// Raycast-only colliders are objects of their own too, in a group that pairs with nothing and
// that only rays ask for.
#include "platform/physics/ColliderShape.h"
#include "platform/physics/Pose.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/TriggerTracker.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class btBroadphaseInterface;
struct btDbvtBroadphase;
struct btDbvtNode;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCompoundShape;
class btConstraintSolver;
class btConvexShape;
class btDiscreteDynamicsWorld;
class btRaycastVehicle;
class btRigidBody;
class btVehicleRaycaster;

namespace sc {

class BoxCollider;
class Collider;
class Component;
class Rigidbody;
class Transform;
struct BodyRec;
struct ShapeData;

struct ColliderRec {
  ColliderRec();
  ~ColliderRec();
  // What every sync reads for each of the city's thousands of colliders comes first, so that a
  // collider that has not changed costs few cache lines.
  Collider* collider = nullptr;
  const Transform* transform = nullptr;       // the collider's own, fixed for its life
  const BoxCollider* box = nullptr;           // the collider when it is a plain box
  std::unique_ptr<btCollisionObject> object;  // own object: a static solid or a trigger
  BodyRec* body = nullptr;                    // the body it is part of, or rides on
  const Transform* parent = nullptr;          // parent when attachments were last resolved
  std::uint64_t nowStamp = 0;  // the transform's world stamp when now was read (0: never)
  // What pose was last worked out from (or found unusable): the pose read at this world stamp,
  // and this centre. Most of the city never moves, so most syncs stop there.
  std::uint64_t placedStamp = 0;
  glm::vec3 placedCenter{0.0f};
  glm::vec3 scale{1.0f};
  bool trigger = false;
  bool rayOnly = false;  // built as a raycast-only object
  bool movable = false;  // built as part of a body (meshes become hulls)
  bool built = false;
  bool warnedPose = false;
  int child = -1;                    // index in that body's compound
  ColliderShape builtShape;          // what the shape was built from
  Pose now;                          // the object's pose, read at nowStamp
  Pose pose;                         // pose last given to the own object
  std::unique_ptr<ShapeData> shape;  // null when the collider's data is unusable
  std::string problem;               // last problem logged, so it is logged once
  // Wanted state, worked out at the start of a sync; between syncs the same as what was built.
  ColliderShape wantShape;
  glm::vec3 wantScale{1.0f};
  bool wantTrigger = false;
  bool wantRayOnly = false;
  // Touches other objects: a static solid of its own (not a trigger or raycast-only).
  bool solidObject() const { return !trigger && !rayOnly; }
};

struct BodySettings {
  bool kinematic = false;
  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.0f;
  bool gravity = true;
  glm::vec3 com{0.0f};
  bool keepAwake = false;
  friend bool operator==(const BodySettings&, const BodySettings&) = default;
};

struct BodyRec {
  BodyRec();
  ~BodyRec();
  Rigidbody* rb = nullptr;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<ColliderRec*> solids;  // compound children, in order
  Pose pose;                         // object pose last read or written
  std::uint64_t stamp = 0;           // the transform's world stamp then
  glm::vec3 velocity{0.0f};          // the field values last exchanged with Bullet
  glm::vec3 angular{0.0f};
  BodySettings applied;
  bool inWorld = false;
  bool dirty = true;  // the compound must be rebuilt
  bool warnedMass = false;
  bool warnedPose = false;
  bool keepAwake = false;  // vehicles never sleep
  // A raycast vehicle riding on this body, removed with it.
  std::unique_ptr<btVehicleRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;
  const void* vehicleOwner = nullptr;
};

class BulletScene {
public:
  BulletScene();
  ~BulletScene();
  BulletScene(const BulletScene&) = delete;
  BulletScene& operator=(const BulletScene&) = delete;

  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void addBody(Rigidbody& rb);
  void removeBody(Rigidbody& rb);

  bool structureChanged() const { return structureDirty_ || rebuildPending_; }
  // Takes the game's changes: shapes, attachments, body settings, poses, velocities.
  void sync();
  void applyPushes();
  void step(float dt);
  // Dynamic bodies' poses and every body's velocity back into the scene.
  void writeBack(float dt);
  // Trigger and raycast-only objects that ride on bodies follow them; then every trigger is
  // tested.
  void collectOverlaps(std::vector<TriggerTracker::Contact>& out);

  bool raycast(glm::vec3 origin, glm::vec3 dir, float maxDistance, const QueryOptions& o,
               RaycastHit& hit) const;
  std::vector<RaycastHit> raycastAll(glm::vec3 origin, glm::vec3 dir, float maxDistance,
                                     const QueryOptions& o) const;
  bool sweepCapsule(glm::vec3 from, glm::vec3 dir, float distance, float radius, float height,
                    const QueryOptions& o, RaycastHit& hit) const;
  bool sweepSphere(glm::vec3 from, glm::vec3 dir, float distance, float radius,
                   const QueryOptions& o, RaycastHit& hit) const;
  std::vector<Collider*> overlapSphere(glm::vec3 center, float radius, const QueryOptions& o) const;
  std::vector<Collider*> collidersInBox(glm::vec3 lo, glm::vec3 hi, const QueryOptions& o) const;
  bool raysMayHitIn(glm::vec3 lo, glm::vec3 hi, const QueryOptions& o) const;

  glm::vec3 gravity() const;
  void setGravity(glm::vec3 g);
  std::size_t colliderCount() const { return colliders_.size(); }
  std::size_t bodyCount() const { return bodies_.size(); }
  btDiscreteDynamicsWorld& world() { return *world_; }

  // The collider behind a Bullet object (child: compound index for bodies).
  ColliderRec* recAt(const btCollisionObject* obj, int child) const;
  // Whether a query with these options skips the object.
  bool skips(const btCollisionObject* obj, const QueryOptions& o) const;

private:
  bool sweep(const btConvexShape& shape, glm::vec3 from, glm::vec3 dir, float distance,
             const QueryOptions& o, RaycastHit& hit) const;
  void resolve();
  void detach(ColliderRec& rec);
  void attach(ColliderRec& rec, BodyRec* body);
  void rebuildShape(ColliderRec& rec, bool movable);
  void takeOut(BodyRec& b);
  void rebuildBody(BodyRec& b);
  void configure(BodyRec& b, const BodySettings& s);
  void putIn(BodyRec& b);
  void syncBody(BodyRec& b);
  // Reads the object's pose into rec.now unless its transforms are unchanged since.
  void refreshPose(ColliderRec& rec);
  // Moves a collider's own object to rec.now (and its centre) if either changed.
  void syncObject(ColliderRec& rec);
  BodySettings settingsOf(BodyRec& b);
  BodyRec* bodyFor(const Collider& c) const;
  Pose colliderPose(const ColliderRec& rec) const;
  bool usablePose(const Pose& p, const Component& owner, bool& warned) const;
  void wakeAround(const btCollisionObject& obj);
  static std::string nameOf(const Component& c);

  std::unique_ptr<btCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btCompoundShape> emptyShape_;          // bodies between rebuilds
  std::vector<std::unique_ptr<ColliderRec>> colliders_;  // creation order
  // What a sync last saw of each collider, side by side in the order of colliders_: a collider
  // whose stamp and fields read the same as then, when nothing was left to do for it, needs
  // nothing now, and its scattered record is not read. A structure change voids them all.
  struct SyncSlot {
    ColliderRec* rec = nullptr;
    const Collider* collider = nullptr;
    const Transform* transform = nullptr;
    const BoxCollider* box = nullptr;  // only plain boxes are ever taken as seen
    const Transform* root = nullptr;   // the top of its chain then
    std::uint64_t stamp = 0;           // the transform's world stamp then
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};
    std::uint32_t generation = 0;  // valid while it equals slotGeneration_
    bool isTrigger = false;
    bool raycastOnly = false;
  };
  std::vector<SyncSlot> slots_;
  // The triggers and raycast-only colliders with objects of their own, in creation order: what
  // the overlap pass walks. Worked out again whenever attachments are.
  std::vector<ColliderRec*> ownNonSolid_;
  void listOwnNonSolid();
  std::uint32_t slotGeneration_ = 1;
  std::uint64_t destroyedSeen_ = 0;  // Transform::destroyedCount() when slots were last voided
  std::vector<std::unique_ptr<BodyRec>> bodies_;
  // Own objects a sync found off their pose or centre, in creation order (reused storage).
  std::vector<ColliderRec*> toPlace_;
  mutable std::vector<const btDbvtNode*> boxStack_;  // raysMayHitIn's walk (reused storage)
  bool structureDirty_ = true;                       // attachments must be worked out again
  // Transform::lastStamp() when every collider's pose was last read: while it holds, none moved.
  std::uint64_t posesReadAt_ = 0;
  bool rebuildPending_ = false;  // some body is out of the world until rebuilt
};

// How a Bullet object tells which record it belongs to (its user index).
constexpr int kOwnObject = 1;
constexpr int kBodyObject = 2;

// Collision groups: triggers and raycast-only colliders pair with nothing; statics only meet
// dynamic bodies.
enum CollisionGroup : int {
  kGroupDynamic = 1 << 0,
  kGroupKinematic = 1 << 1,
  kGroupStatic = 1 << 2,
  kGroupTrigger = 1 << 3,
  kGroupRayOnly = 1 << 4,
  kGroupSolid = kGroupDynamic | kGroupKinematic | kGroupStatic,
};

}  // namespace sc
