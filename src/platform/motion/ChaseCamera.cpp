#include "platform/motion/ChaseCamera.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Frustum.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace sc {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// How far a prop's meshes may reach past its collider's box (a lamp's arm, a tree's crown).
constexpr float kPropReach = 2.5f;

float yawOf(glm::vec3 forward) { return std::atan2(forward.x, forward.z); }

// Whether the segment from a to b passes through the box grown by margin on every side.
bool segmentMeetsBox(glm::vec3 a, glm::vec3 b, const Aabb& box, float margin) {
  const glm::vec3 lo = box.center - box.extent - margin, hi = box.center + box.extent + margin;
  const glm::vec3 d = b - a;
  float t0 = 0.0f, t1 = 1.0f;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-6f) {
      if (a[i] < lo[i] || a[i] > hi[i]) return false;
      continue;
    }
    float ta = (lo[i] - a[i]) / d[i], tb = (hi[i] - a[i]) / d[i];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 > t1) return false;
  }
  return true;
}

float distanceToBox(glm::vec3 p, const Aabb& box) {
  return glm::length(glm::max(glm::abs(p - box.center) - box.extent, glm::vec3(0.0f)));
}

// The target's box collider in its own space (roof height and half width), if it has one.
struct Body {
  float roof = ChaseCamera::kLookHeight;
  float halfWidth = 1.0f;
};
Body bodyOf(const GameObject& target) {
  Body b;
  if (const BoxCollider* box = target.getComponent<BoxCollider>()) {
    const glm::vec3 scale = target.transform().lossyScale();
    b.roof = std::max((box->center.y + std::abs(box->size.y) * 0.5f) * scale.y, 0.1f);
    b.halfWidth = std::abs(box->size.x * scale.x) * 0.5f;
  }
  return b;
}

}  // namespace

ChaseCamera::ChaseCamera() = default;
ChaseCamera::~ChaseCamera() = default;

void ChaseCamera::follow(Transform& camera, const GameObject& target, const Setup& setup,
                         float dt) {
  const Transform& t = target.transform();
  const Body body = bodyOf(target);
  const glm::vec3 at = t.position();
  const glm::vec3 look = at + kUp * kLookHeight;
  const glm::quat heading = glm::angleAxis(yawOf(t.forward()), kUp);
  const glm::vec3 wanted = at + heading * setup.offset;
  const bool jump = !placed_ || glm::length(rig_ - wanted) > 50.0f;
  if (jump) {
    rig_ = wanted;
  } else {
    const float k = 1.0f - std::exp(-std::max(setup.lag, 0.0f) * std::max(dt, 0.0f));
    rig_ = glm::mix(rig_, wanted, k);
  }
  placed_ = true;

  // The sweep runs from above the roof, so that a camera pulled right in stands over the
  // vehicle's back rather than inside it. Only the static city stops it: traffic passing
  // behind would make it pump, and thin props are faded instead.
  const glm::vec3 pivot = at + kUp * (body.roof + kOverRoof);
  const glm::vec3 toRig = rig_ - pivot;
  const float length = glm::length(toRig);
  float blocked = 0.0f;
  if (length > 1e-3f) {
    QueryOptions o;
    o.ignore = setup.body;
    o.hitThin = false;
    o.hitBodies = false;
    RaycastHit hit;
    if (Physics::sweepSphere(pivot, toRig, length, kRadius, hit, o))
      blocked = length - std::max(hit.distance, 0.0f);
  }
  // In at once, out gently: never nearer the wall than the sweep allows.
  if (jump || blocked >= pull_)
    pull_ = blocked;
  else
    pull_ = blocked + (pull_ - blocked) * std::exp(-kEaseOut * std::max(dt, 0.0f));
  if (pull_ < 0.01f) pull_ = 0.0f;

  // Pulled in, it keeps the unpulled view's direction: from over the back of the roof that
  // shows the vehicle below and the road ahead, where looking at the vehicle would show roof.
  const bool pulled = pull_ > 0.0f && length > 1e-3f;
  const glm::vec3 eye = pulled ? pivot + toRig * (std::max(length - pull_, 0.0f) / length) : rig_;
  camera.setPosition(eye);
  if (glm::length(look - rig_) > 1e-6f) camera.setRotation(lookRotation(look - rig_));
  placeChildren(camera, pulled ? glm::inverse(camera.rotation()) * (rig_ - eye) : glm::vec3(0.0f));
  fadeProps(eye, target, look, dt);
}

void ChaseCamera::placeChildren(Transform& camera, glm::vec3 shift) {
  GameObject* own = camera_.get();
  if (own && own != &camera.gameObject()) {
    // Another camera took over: the old one's children go back to rest first.
    placeChildren(own->transform(), glm::vec3(0.0f));
  }
  camera_ = &camera.gameObject();
  if (shift == shift_) return;
  for (Transform* child : camera.children())
    child->setLocalPosition(child->localPosition() - shift_ + shift);
  shift_ = shift;
}

void ChaseCamera::fadeProps(glm::vec3 eye, const GameObject& target, glm::vec3 look, float dt) {
  const Body body = bodyOf(target);
  const glm::vec3 right = target.transform().right();
  const glm::vec3 top = target.transform().position() + kUp * body.roof;
  const glm::vec3 sights[] = {look, look - right * body.halfWidth, look + right * body.halfWidth,
                              top};
  glm::vec3 lo = eye, hi = eye;
  for (glm::vec3 p : sights) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const float grow = std::max(kLensReach, kSightMargin) + kPropReach;
  for (Faded& f : faded_) f.covering = false;
  QueryOptions o;
  o.hitBodies = false;
  for (Collider* c : Physics::collidersInBox(lo - grow, hi + grow, o)) {
    if (!c->thin) continue;
    const std::vector<MeshRenderer*> parts =
        c->gameObject().getComponentsInChildren<MeshRenderer>();
    bool covers = false;
    for (const MeshRenderer* m : parts) {
      const Aabb box = unitCubeBounds(m->transform().localToWorld());
      if (distanceToBox(eye, box) < kLensReach) covers = true;
      for (glm::vec3 p : sights)
        if (!covers && segmentMeetsBox(eye, p, box, kSightMargin)) covers = true;
      if (covers) break;
    }
    if (!covers) continue;
    for (MeshRenderer* m : parts) {
      auto it = std::find_if(faded_.begin(), faded_.end(),
                             [&](const Faded& f) { return f.renderer.get() == m; });
      if (it == faded_.end()) it = faded_.insert(faded_.end(), Faded{m, false});
      it->covering = true;
    }
  }
  const float step = kFadeSpeed * std::max(dt, 0.0f);
  std::erase_if(faded_, [&](Faded& f) {
    MeshRenderer* m = f.renderer.get();
    if (!m) return true;
    m->fade = f.covering ? std::max(m->fade - step, 0.0f) : std::min(m->fade + step, 1.0f);
    return !f.covering && m->fade >= 1.0f;
  });
}

void ChaseCamera::release() {
  if (GameObject* own = camera_.get()) placeChildren(own->transform(), glm::vec3(0.0f));
  camera_ = Ref<GameObject>();
  shift_ = glm::vec3(0.0f);
  for (Faded& f : faded_)
    if (MeshRenderer* m = f.renderer.get()) m->fade = 1.0f;
  faded_.clear();
  placed_ = false;
  pull_ = 0.0f;
}

}  // namespace sc
