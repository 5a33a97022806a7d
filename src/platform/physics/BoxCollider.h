#pragma once
// A box, centred on the object plus center, axes along the object's own.
#include "platform/physics/Collider.h"

namespace sc {

class BoxCollider : public Collider {
public:
  glm::vec3 size{1.0f};  // full extents in local units
  static void describe(TypeBuilder<BoxCollider>& t);
  ColliderShape shape() const override;
};

}  // namespace sc
