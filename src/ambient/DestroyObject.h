#pragma once
// Removes its own object lifeTime scaled seconds after its first frame (a frozen game holds it).
#include "platform/scene/Component.h"

namespace game {

class DestroyObject : public sc::Component {
public:
  float lifeTime = 0.0f;  // seconds

  static void describe(sc::TypeBuilder<DestroyObject>& t);
  void onStart() override;
};

}  // namespace game
