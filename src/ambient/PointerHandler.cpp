/*
 * Aims the equipped vehicle's pointer at the current goal. Each update looks up the pointer from
 * the stored index, then picks the goal from the director's count, both read afresh, so a change
 * of either shows on the next update. Without a pointer the update ends early.
 */
#include "ambient/PointerHandler.h"

#include "core/ProgressKeys.h"
#include "mission/GameManager.h"
#include "platform/scene/World.h"
#include "platform/services/Log.h"

#include <string>

namespace game {
namespace {

int directorCount() {
  const GameManager* director = GameManager::instance.get();
  return director ? director->Points : 0;
}

}  // namespace

void PointerHandler::describe(sc::TypeBuilder<PointerHandler>& t) {
  t.field("Points", &PointerHandler::Points);
  t.field("DestinationObject", &PointerHandler::DestinationObject);
  t.field("PointerObject", &PointerHandler::PointerObject);
  t.field("isEntered", &PointerHandler::isEntered);
}

sc::GameObject* PointerHandler::equippedPointer() {
  const int stored = keys::Equiped.get();
  sc::GameObject* p = nullptr;
  // The sign is tested before the cast, which would turn -1 into a huge index.
  if (stored >= 0 && static_cast<std::size_t>(stored) < PointerObject.size())
    p = PointerObject[stored].get();
  // Only the last value logged is remembered: 7, then 8, then 7 again, all without a pointer, give
  // three lines.
  if (!p && (!warned_ || warnedFor_ != stored)) {
    warned_ = true;
    warnedFor_ = stored;
    sc::log("PointerHandler: stored \"Equiped\" " + std::to_string(stored) +
            " has no pointer in PointerObject (" + std::to_string(PointerObject.size()) +
            " entries); no pointer turned");
  }
  return p;
}

sc::GameObject* PointerHandler::target() const {
  return directorCount() == 1 ? DestinationObject.get() : Points.get();
}

void PointerHandler::onUpdate() {
  sc::GameObject* pointer = equippedPointer();
  if (!pointer) return;
  // Nothing here clears it when the count moves on.
  if (directorCount() == 1) isEntered = true;
  if (sc::GameObject* aim = target())
    pointer->transform().lookAt(aim->transform().position(), {0.0f, 1.0f, 0.0f});
}

SC_REGISTER_COMPONENT(PointerHandler)

}  // namespace game
