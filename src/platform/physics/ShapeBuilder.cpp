/*
 * Checks a collider description, applies the scale to its dimensions and builds the matching
 * Bullet shape. Boxes, spheres, capsules and hulls hold their own dimensions or points; a triangle
 * mesh reads from arrays that are kept beside it in ShapeData. Bad numbers and unusable mesh data
 * give null with a reason, but a bad capsule direction sets problem and still returns a shape.
 */
#include "platform/physics/ShapeBuilder.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace sc {

// Defined here because the unique_ptr members need the complete Bullet types, which the header
// only declares.
ShapeData::ShapeData() = default;
ShapeData::~ShapeData() = default;

namespace {

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Bullet keeps a margin inside boxes; tiny boxes need a smaller one or they vanish.
void fitMargin(btCollisionShape& shape, float smallestHalf) {
  // A smallest half of 0.05 gives a margin of 0.01; from 0.2 upwards it stays at 0.04.
  shape.setMargin(std::min(0.04f, 0.2f * smallestHalf));
}

}  // namespace

std::unique_ptr<ShapeData> buildShape(const ColliderShape& s, glm::vec3 scale, bool movable,
                                      std::string& problem) {
  scale = glm::abs(scale);
  if (!finite(scale) || !finite(s.size) || !std::isfinite(s.radius) || !std::isfinite(s.height)) {
    problem = "has a size or scale that is not a number";
    return nullptr;
  }
  auto out = std::make_unique<ShapeData>();
  constexpr float kMin = 1e-3f;
  switch (s.kind) {
    case ColliderShape::Kind::None: problem = "has no shape"; return nullptr;
    case ColliderShape::Kind::Box: {
      // Bullet takes half extents. The floor keeps a flat box solid: a size of 0 on one axis
      // becomes a half extent of 0.001.
      const glm::vec3 half = glm::max(glm::abs(s.size) * scale * 0.5f, glm::vec3(kMin));
      out->shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
      fitMargin(*out->shape, std::min({half.x, half.y, half.z}));
      return out;
    }
    case ColliderShape::Kind::Sphere: {
      const float r = std::max(std::abs(s.radius) * std::max({scale.x, scale.y, scale.z}), kMin);
      out->shape = std::make_unique<btSphereShape>(r);
      return out;
    }
    case ColliderShape::Kind::Capsule: {
      int axis = s.axis;
      if (axis < 0 || axis > 2) {
        problem = "has capsule direction " + std::to_string(axis) + " (0, 1 or 2); using 1 (Y)";
        axis = 1;
      }
      // The radius follows the larger of the two scales across the axis; the scale along it only
      // affects the height.
      const float across = axis == 0   ? std::max(scale.y, scale.z)
                           : axis == 1 ? std::max(scale.x, scale.z)
                                       : std::max(scale.x, scale.y);
      const float r = std::max(std::abs(s.radius) * across, kMin);
      // Bullet's capsule height leaves out the round caps. Height 2 with radius 0.5 leaves 1 of
      // straight part; height 0.5 with that radius would be negative, so it becomes 0, a sphere.
      const float straight = std::max(std::abs(s.height) * scale[axis] - 2.0f * r, 0.0f);
      if (axis == 0) out->shape = std::make_unique<btCapsuleShapeX>(r, straight);
      if (axis == 1) out->shape = std::make_unique<btCapsuleShape>(r, straight);
      if (axis == 2) out->shape = std::make_unique<btCapsuleShapeZ>(r, straight);
      return out;
    }
    case ColliderShape::Kind::Mesh: {
      if (!s.vertices || s.vertices->empty()) {
        problem = "has no vertices";
        return nullptr;
      }
      for (const glm::vec3& v : *s.vertices)
        if (!finite(v)) {
          problem = "has a vertex that is not a number";
          return nullptr;
        }
      // Bullet's triangle mesh shape is for bodies that do not move, so a movable collider gets a
      // hull even when convex is off.
      if (movable || s.convex) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const glm::vec3& v : *s.vertices)
          hull->addPoint(btVector3(v.x * scale.x, v.y * scale.y, v.z * scale.z), false);
        // The points were added with false to skip a bounds update for each one, so the bounds
        // must be computed once here.
        hull->recalcLocalAabb();
        out->shape = std::move(hull);
        return out;
      }
      const auto& idx = *s.indices;
      if (idx.empty() || idx.size() % 3 != 0) {
        problem = "needs three indices per triangle (has " + std::to_string(idx.size()) + ")";
        return nullptr;
      }
      // Bullet does not check indices itself, so one outside the array would read foreign memory.
      for (int i : idx)
        if (i < 0 || static_cast<std::size_t>(i) >= s.vertices->size()) {
          problem = "has index " + std::to_string(i) + " outside its " +
                    std::to_string(s.vertices->size()) + " vertices";
          return nullptr;
        }
      for (const glm::vec3& v : *s.vertices) {
        out->vertices.push_back(v.x * scale.x);
        out->vertices.push_back(v.y * scale.y);
        out->vertices.push_back(v.z * scale.z);
      }
      out->indices = idx;
      // Bullet keeps these pointers and copies nothing, so both vectors must be full before this
      // and must not be resized afterwards.
      out->mesh = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(out->indices.size() / 3), out->indices.data(), 3 * sizeof(int),
          static_cast<int>(s.vertices->size()), out->vertices.data(), 3 * sizeof(float));
      out->shape = std::make_unique<btBvhTriangleMeshShape>(out->mesh.get(), true);
      return out;
    }
  }
  problem = "has an unknown shape";
  return nullptr;
}

}  // namespace sc
