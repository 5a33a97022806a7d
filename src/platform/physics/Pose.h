#pragma once
// A world pose read straight from the transform chain (position, rotation, scale), cheaper than
// the matrices Transform builds. The physics and navigation layers compare poses every step.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sc {

class Transform;

struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};

  glm::vec3 apply(glm::vec3 local) const { return position + rotation * (scale * local); }
  friend bool operator==(const Pose&, const Pose&) = default;
};

Pose poseOf(const Transform& t);

}  // namespace sc
