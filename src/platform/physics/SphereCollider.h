#pragma once
// A sphere; under a non-uniform scale it takes the largest axis.
#include "platform/physics/Collider.h"

namespace sc {

class SphereCollider : public Collider {
public:
  float radius = 0.5f;
  static void describe(TypeBuilder<SphereCollider>& t);
  ColliderShape shape() const override;
};

}  // namespace sc
