/*
 * Targets are looked up afresh on every call and nothing is cached. A missing target ends the step
 * without an effect, so the nullptr that equippedTruck may return can go straight into
 * setKinematic.
 */
#include "world/WorldLinks.h"

#include "core/ProgressKeys.h"
#include "core/StoredIndex.h"
#include "mission/GameManager.h"
#include "mission/UIManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"
#include "platform/services/Log.h"

#include <string>

namespace game::links {

sc::GameObject* equippedTruck(std::string_view owner) {
  GameManager* director = GameManager::instance.get();
  if (!director) return nullptr;
  const int stored = keys::Equiped.get();
  auto* entry =
      StoredIndex::entry(director->Trucks, stored, {owner, "Trucks", keys::Equiped.name, stored});
  // Null has two sources here: no entry at the stored index, or an entry whose reference holds no
  // live object.
  return entry ? entry->get() : nullptr;
}

void setKinematic(sc::GameObject* vehicle, bool on) {
  if (!vehicle) return;
  if (auto* body = vehicle->getComponent<sc::Rigidbody>()) body->setKinematic(on);
}

void completeMission(sc::World& world, std::string_view owner) {
  sc::GameObject* canvas = world.find("Canvas");
  UIManager* results = canvas ? canvas->getComponent<UIManager>() : nullptr;
  if (!results) {
    sc::log(std::string(owner) + ": no active \"Canvas\" with a UIManager; mission not completed");
    return;
  }
  results->GameComplete();
}

}  // namespace game::links
