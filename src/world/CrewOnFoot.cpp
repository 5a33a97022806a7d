#include "world/CrewOnFoot.h"

#include "core/ProgressKeys.h"
#include "mission/GameManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"

namespace game {
namespace {

// The equipped vehicle while it is out; a stored index outside Trucks is the director's to
// report, so here it only means there is nothing to hold.
sc::GameObject* equippedVehicle(const GameManager& director) {
  const int stored = keys::Equiped.get();
  if (stored < 0 || static_cast<std::size_t>(stored) >= director.Trucks.size()) return nullptr;
  sc::GameObject* v = director.Trucks[static_cast<std::size_t>(stored)].get();
  return v && v->activeInHierarchy() ? v : nullptr;
}

}  // namespace

void CrewOnFoot::describe(sc::TypeBuilder<CrewOnFoot>&) {}

void CrewOnFoot::hold() {
  GameManager* director = GameManager::instance.get();
  if (!director) return;
  if (sc::GameObject* vehicle = equippedVehicle(*director))
    if (sc::Rigidbody* body = vehicle->getComponent<sc::Rigidbody>()) {
      if (!body->isKinematic) body->setKinematic(true);
      held_ = body;
    }
  if (sc::GameObject* controls = director->drvCanvas.get(); controls && controls->activeSelf()) {
    controls->setActive(false);
    hidControls_ = true;
  }
}

// Before the physics step, so the vehicle brought out at the end of the cut scene never rolls.
void CrewOnFoot::onFixedUpdate() { hold(); }

// The cut scene's hand-over shows the driving controls after the fixed steps of its frame.
void CrewOnFoot::onUpdate() { hold(); }

void CrewOnFoot::onDisable() {
  if (sc::Rigidbody* body = held_.get()) body->setKinematic(false);
  held_ = nullptr;
  if (hidControls_)
    if (GameManager* director = GameManager::instance.get())
      sc::setActive(director->drvCanvas, true);
  hidControls_ = false;
}

SC_REGISTER_COMPONENT(CrewOnFoot)

}  // namespace game
