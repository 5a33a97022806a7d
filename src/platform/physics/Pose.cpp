/*
 * Folds the ancestors into one world pose, from the nearest parent up: local x = 1 under an
 * unrotated parent at x = 10 with scale 2 gives 12.
 */
#include "platform/physics/Pose.h"

#include "platform/scene/Transform.h"

namespace sc {

Pose poseOf(const Transform& t) {
  Pose p{t.localPosition(), t.localRotation(), t.localScale()};
  for (const Transform* up = t.parent(); up; up = up->parent()) {
    p.position = up->localPosition() + up->localRotation() * (up->localScale() * p.position);
    p.rotation = up->localRotation() * p.rotation;
    p.scale = up->localScale() * p.scale;
  }
  return p;
}

}  // namespace sc
