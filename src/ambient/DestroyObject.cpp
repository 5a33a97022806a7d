/*
 * Hands its object and lifeTime to the world once, at start, and keeps no countdown of its own.
 */
#include "ambient/DestroyObject.h"

#include "platform/scene/World.h"

namespace game {

void DestroyObject::describe(sc::TypeBuilder<DestroyObject>& t) {
  t.field("lifeTime", &DestroyObject::lifeTime);
}

void DestroyObject::onStart() { world().destroy(gameObject(), lifeTime); }

SC_REGISTER_COMPONENT(DestroyObject)

}  // namespace game
