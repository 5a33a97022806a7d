#pragma once
// A capsule (a cylinder with half-sphere ends), upright by default, as walkers use.
#include "platform/physics/Collider.h"

namespace sc {

class CapsuleCollider : public Collider {
public:
  float radius = 0.5f;
  float height = 2.0f;  // from tip to tip, at least 2 x radius
  int direction = 1;    // axis of the capsule: 0 = X, 1 = Y, 2 = Z
  static void describe(TypeBuilder<CapsuleCollider>& t);
  ColliderShape shape() const override;
};

}  // namespace sc
