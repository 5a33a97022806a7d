/*
 * Turns the scene's static colliders into one triangle list in world space, with a walkable mark
 * per triangle. gatherNavInput picks the colliders, underSurface decides the mark, and addBox or
 * addMesh appends the shape. Each shape's indices are offset by the number of vertices already in
 * the list, so shapes can follow one another in any order.
 */
#include "platform/nav/NavGeometry.h"

#include "platform/nav/NavSurface.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Pose.h"
#include "platform/scene/World.h"

namespace sc {
namespace {

// Searches from the object up to the root. A disabled surface, or a parent's surface without
// includeChildren, does not end the search: one higher up can still count.
bool underSurface(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (const NavSurface* s = p->getComponent<NavSurface>())
      if (s->isActiveAndEnabled() && (p == &o || s->includeChildren)) return true;
  return false;
}

// The local box that stands for a shape (a sphere or capsule is its bounding box).
glm::vec3 boxSize(const ColliderShape& s) {
  switch (s.kind) {
    case ColliderShape::Kind::Box: return glm::abs(s.size);
    case ColliderShape::Kind::Sphere: return glm::vec3(2.0f * std::abs(s.radius));
    case ColliderShape::Kind::Capsule: {
      glm::vec3 v(2.0f * std::abs(s.radius));
      // The height counts end to end and is at least the diameter: radius 0.5 with height 0.6
      // gives 1 along the axis. An axis outside 0 to 2 leaves a cube.
      if (s.axis >= 0 && s.axis <= 2) v[s.axis] = std::max(std::abs(s.height), v[s.axis]);
      return v;
    }
    default: return glm::vec3(0.0f);
  }
}

void addBox(NavInput& in, const Pose& pose, glm::vec3 center, glm::vec3 size, bool walkable) {
  const int base = static_cast<int>(in.vertices.size());
  const glm::vec3 h = size * 0.5f;
  // The bits of i pick the signs of x, y and z, so corner 5 is (+x, -y, +z). The face table relies
  // on this numbering.
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    in.vertices.push_back(pose.apply(center + corner));
  }
  // Two triangles per face, wound so that their normals point out of the box.
  static const int faces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6},   // -z, +z
                                   {0, 1, 4}, {1, 5, 4}, {2, 6, 3}, {3, 6, 7},   // -y, +y
                                   {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};  // -x, +x
  // An odd number of negative scales turns the winding inside out. Swapping two indices turns it
  // back; otherwise the box's top would face down and fail the slope test in buildNavMesh.
  const bool mirrored = pose.scale.x * pose.scale.y * pose.scale.z < 0.0f;
  for (const auto& f : faces) {
    for (int k : {f[0], mirrored ? f[2] : f[1], mirrored ? f[1] : f[2]})
      in.triangles.push_back(base + k);
    in.walkable.push_back(walkable);
  }
}

void addMesh(NavInput& in, const Pose& pose, glm::vec3 center, const ColliderShape& s,
             bool walkable) {
  // A mesh goes in whole or not at all: the checks come before the first push, so a rejected one
  // leaves no stray vertices behind.
  if (!s.vertices || !s.indices || s.indices->size() % 3 != 0) return;
  for (int i : *s.indices)
    if (i < 0 || static_cast<std::size_t>(i) >= s.vertices->size()) return;  // reported by physics
  const int base = static_cast<int>(in.vertices.size());
  for (const glm::vec3& v : *s.vertices) in.vertices.push_back(pose.apply(center + v));
  const bool mirrored = pose.scale.x * pose.scale.y * pose.scale.z < 0.0f;
  for (std::size_t t = 0; t + 2 < s.indices->size(); t += 3) {
    for (std::size_t k : {t, mirrored ? t + 2 : t + 1, mirrored ? t + 1 : t + 2})
      in.triangles.push_back(base + (*s.indices)[k]);
    in.walkable.push_back(walkable);
  }
}

}  // namespace

NavInput gatherNavInput(World& world) {
  NavInput in;
  for (Collider* c : world.findComponents<Collider>()) {
    if (c->isTrigger || c->raycastOnly || c->attachedRigidbody()) continue;
    const ColliderShape s = c->shape();
    const Pose pose = poseOf(c->transform());
    const bool walkable = underSurface(c->gameObject());
    if (s.kind == ColliderShape::Kind::Mesh)
      addMesh(in, pose, c->center, s, walkable);
    else if (s.kind != ColliderShape::Kind::None)
      addBox(in, pose, c->center, boxSize(s), walkable);
  }
  return in;
}

}  // namespace sc
