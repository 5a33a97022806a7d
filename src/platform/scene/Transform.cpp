/*
 * Keeps an object's position, rotation and scale relative to its parent and derives the world pose
 * by walking up the parents. World getters combine the parent's result with the local value; world
 * setters convert back to local and store through touchIfChanged(). Matrices are kept only for
 * transforms with children and count as current while their stamp equals worldStamp(). setParent()
 * relinks the tree and can hold the world pose across the change.
 */
#include "platform/scene/Transform.h"

#include "platform/scene/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace sc {

glm::quat quatFromEuler(glm::vec3 d) {
  const glm::vec3 r = glm::radians(d);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // The rightmost factor acts first: a vector is turned about z, then x, then y. eulerFromQuat()
  // depends on this order.
  return qy * qx * qz;
}

glm::vec3 eulerFromQuat(glm::quat q) {
  // Inverse of quatFromEuler (Y * X * Z), angles normalised to [0, 360).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m = Ry * Rx * Rz; m[2][1] is row 1, column 2 = -sin(x).
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // Away from the poles cos(x) is not near zero and cancels inside atan2: m[2][0] and m[2][2] are
  // sin(y)cos(x) and cos(y)cos(x), and m[0][1] and m[1][1] are the same for z. Near a pole all
  // four approach zero and fix no angle.
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // gimbal lock: put everything in y
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
  for (int i = 0; i < 3; ++i) {
    deg[i] = std::fmod(deg[i], 360.0f);
    // fmod keeps the sign, so -90 is still -90 here and becomes 270.
    if (deg[i] < 0) deg[i] += 360.0f;
  }
  return deg;
}

glm::quat lookRotation(glm::vec3 dir, glm::vec3 up) {
  if (glm::length(dir) < 1e-6f) return glm::quat(1, 0, 0, 0);
  dir = glm::normalize(dir);
  // With dir and up both (0, 1, 0) the cross product below would be zero and could not be
  // normalised, so z takes the place of up.
  if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = {0, 0, 1};
  const glm::vec3 right = glm::normalize(glm::cross(up, dir));
  const glm::vec3 realUp = glm::cross(dir, right);
  // The columns are the images of the axes, so the rotation turns +z towards dir.
  return glm::normalize(glm::quat_cast(glm::mat3(right, realUp, dir)));
}

glm::vec3 Transform::localEulerAngles() const { return eulerFromQuat(localRotation_); }
void Transform::setLocalEulerAngles(glm::vec3 degrees) {
  touchIfChanged(localRotation_, quatFromEuler(degrees));
}

glm::mat4 Transform::localToWorld() const {
  // A transform without children builds its matrix anew on each call; one with children is asked
  // by each of them, so its result is kept.
  const bool cached = !children_.empty();
  const std::uint64_t stamp = cached ? worldStamp() : 0;
  if (cached && worldCache_ && worldCache_->stamp == stamp) return worldCache_->matrix;
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                glm::scale(glm::mat4(1.0f), localScale_);
  if (parent_) m = parent_->localToWorld() * m;
  if (cached) {
    if (!worldCache_) worldCache_ = std::make_unique<WorldCache>();
    worldCache_->matrix = m;
    worldCache_->stamp = stamp;
  }
  return m;
}

glm::mat4 Transform::worldToLocal() const {
  const glm::mat4 m = localToWorld();
  // With children, localToWorld() has just brought the kept matrix up to the chain's stamp.
  if (children_.empty() || !worldCache_) return glm::inverse(m);
  WorldCache& c = *worldCache_;
  // The inverse is computed on first demand for each stamp, so callers that need only
  // localToWorld() do not pay for it.
  if (c.inverseStamp != c.stamp) {
    c.inverse = glm::inverse(m);
    c.inverseStamp = c.stamp;
  }
  return c.inverse;
}

glm::vec3 Transform::position() const {
  return parent_ ? glm::vec3(parent_->localToWorld() * glm::vec4(localPosition_, 1.0f))
                 : localPosition_;
}

void Transform::setPosition(glm::vec3 p) {
  touchIfChanged(localPosition_,
                 parent_ ? glm::vec3(parent_->worldToLocal() * glm::vec4(p, 1.0f)) : p);
}

glm::quat Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(glm::quat q) {
  q = glm::normalize(q);
  touchIfChanged(localRotation_,
                 parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q);
}

glm::vec3 Transform::eulerAngles() const { return eulerFromQuat(rotation()); }
void Transform::setEulerAngles(glm::vec3 degrees) { setRotation(quatFromEuler(degrees)); }

glm::vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::transformPoint(glm::vec3 local) const {
  return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(glm::vec3 world) const {
  return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
}

void Transform::lookAt(glm::vec3 target, glm::vec3 worldUp) {
  const glm::vec3 dir = target - position();
  if (glm::length(dir) < 1e-6f) return;
  setRotation(lookRotation(dir, worldUp));
}

void Transform::rotate(glm::vec3 axis, float degrees, bool selfSpace) {
  if (glm::length(axis) < 1e-6f) return;
  const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  // In self space the turn is multiplied on the right and acts before the existing rotation; in
  // world space it goes on the left and acts after it.
  if (selfSpace) {
    touchIfChanged(localRotation_, glm::normalize(localRotation_ * q));
  } else {
    setRotation(q * rotation());
  }
}

void Transform::translate(glm::vec3 delta, bool selfSpace) {
  setPosition(position() + (selfSpace ? rotation() * delta : delta));
}

void Transform::setParent(Transform* parent, bool keepWorld) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->isChildOf(*this)) return;  // would make a cycle
  // The world pose has to be read while parent_ is still the old parent.
  const glm::vec3 wp = position();
  const glm::quat wr = rotation();
  const glm::vec3 ws = lossyScale();
  touch();  // marks the old chain of parents: the subtree leaves it
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  touch();  // a new chain of parents, even where the world pose is kept
  // The setters convert through the new parent: world (11, 0, 0) under an unrotated, unscaled
  // parent at (10, 0, 0) is stored as (1, 0, 0).
  if (keepWorld) {
    setPosition(wp);
    setRotation(wr);
    const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    touchIfChanged(localScale_, ws / glm::max(ps, glm::vec3(1e-6f)));
  }
  owner_.onParentChanged();
}

Transform* Transform::find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->gameObject().name() != head) continue;
    if (slash == std::string_view::npos) return c;
    // Siblings may share a name: when "a/b" finds no b under the first a, the loop goes on to the
    // next a.
    if (Transform* t = c->find(path.substr(slash + 1))) return t;
  }
  return nullptr;
}

bool Transform::isChildOf(const Transform& ancestor) const {
  // The walk starts at this transform itself, so it counts as a child of itself.
  for (const Transform* p = this; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

}  // namespace sc
