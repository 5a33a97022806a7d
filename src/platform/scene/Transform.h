#pragma once
// Position, rotation and scale of a scene object relative to its parent, and the hierarchy.
// Axes: +X right, +Y up, +Z forward. Angles in degrees at this interface.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace sc {

class GameObject;

class Transform {
public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  ~Transform() { ++destroyed_; }
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  // Local values, relative to the parent.
  glm::vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(glm::vec3 p) { touchIfChanged(localPosition_, p); }
  glm::quat localRotation() const { return localRotation_; }
  void setLocalRotation(glm::quat q) { touchIfChanged(localRotation_, glm::normalize(q)); }
  glm::vec3 localScale() const { return localScale_; }
  void setLocalScale(glm::vec3 s) { touchIfChanged(localScale_, s); }
  glm::vec3 localEulerAngles() const;
  void setLocalEulerAngles(glm::vec3 degrees);

  // World values.
  glm::vec3 position() const;
  void setPosition(glm::vec3 p);
  glm::quat rotation() const;
  void setRotation(glm::quat q);
  glm::vec3 eulerAngles() const;
  void setEulerAngles(glm::vec3 degrees);
  glm::vec3 lossyScale() const;
  glm::mat4 localToWorld() const;
  glm::mat4 worldToLocal() const;

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 transformPoint(glm::vec3 local) const;
  glm::vec3 inverseTransformPoint(glm::vec3 world) const;

  // Turns so that forward points at target, keeping up as close to worldUp as it can.
  void lookAt(glm::vec3 target, glm::vec3 worldUp = {0, 1, 0});
  // Rotates about an axis given in local space (selfSpace) or world space.
  void rotate(glm::vec3 axis, float degrees, bool selfSpace = true);
  void translate(glm::vec3 delta, bool selfSpace = true);

  // Hierarchy. Children are kept in hierarchy order.
  Transform* parent() const { return parent_; }
  // keepWorld: the object stays where it is in the world; otherwise its local values are kept.
  void setParent(Transform* parent, bool keepWorld = true);
  const std::vector<Transform*>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  Transform* child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  // A direct child by name, or a path of names separated by '/'.
  Transform* find(std::string_view path) const;
  bool isChildOf(const Transform& ancestor) const;

  // Change stamps, so that caches of world poses (physics) can skip what has not moved. Every
  // change of a transform's local values or parent takes the next number of one sequence shared
  // by all transforms; a world pose read while worldStamp() was s is still current while
  // worldStamp() reads s.
  std::uint64_t stamp() const { return stamp_; }
  // The newest stamp of any transform: while it reads the same, no transform has changed.
  static std::uint64_t lastStamp() { return lastStamp_; }
  std::uint64_t worldStamp() const {
    std::uint64_t s = stamp_;
    for (const Transform* up = parent_; up; up = up->parent_) s = up->stamp_ > s ? up->stamp_ : s;
    return s;
  }
  // The newest stamp in this transform's subtree, itself included; a child that joins or leaves
  // counts as a change. While a root's reads s, no world pose under it has changed since s.
  std::uint64_t subtreeStamp() const { return subtreeStamp_; }
  // How many transforms have ever been destroyed: a cache holding pointers to transforms it does
  // not own drops them when this moves.
  static std::uint64_t destroyedCount() { return destroyed_; }

private:
  void touch() {
    stamp_ = ++lastStamp_;
    for (Transform* t = this; t; t = t->parent_) t->subtreeStamp_ = stamp_;
  }
  // Games set the same pose every frame (a follower at rest, a panel kept in place); such a set
  // is not a change, so it leaves the stamp and every cache of the pose valid. Bit for bit, so a
  // -0 for a 0 still counts.
  template <typename T> void touchIfChanged(T& field, const T& value) {
    if (std::memcmp(&field, &value, sizeof(T)) == 0) return;
    field = value;
    touch();
  }

  static inline std::uint64_t lastStamp_ = 0;  // scenes are only changed on the main thread
  static inline std::uint64_t destroyed_ = 0;

  GameObject& owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  // Side by side: worldStamp() reads both of every transform up the chain.
  Transform* parent_ = nullptr;
  std::uint64_t stamp_ = ++lastStamp_;
  std::uint64_t subtreeStamp_ = stamp_;
  std::vector<Transform*> children_;
  // A parent's world matrix, asked for by every child's world pose, kept while worldStamp()
  // reads what it was made at: the same matrix the chain would give again. Made on first use,
  // and only for transforms with children (most objects' own matrix is read once).
  struct WorldCache {
    glm::mat4 matrix;
    std::uint64_t stamp = 0;
    // Its inverse, asked for by every child placed in world space, made while stamp holds.
    glm::mat4 inverse;
    std::uint64_t inverseStamp = 0;
  };
  mutable std::unique_ptr<WorldCache> worldCache_;
};

// Rotation from Euler angles in degrees, applied Z, then X, then Y.
glm::quat quatFromEuler(glm::vec3 degrees);
glm::vec3 eulerFromQuat(glm::quat q);
// Rotation whose forward (+Z) is dir, with up as close to up as it can be.
glm::quat lookRotation(glm::vec3 dir, glm::vec3 up = {0, 1, 0});

}  // namespace sc
