/*
 * Runs a timer and a spawn index that together decide when and where the next rocket appears.
 * onUpdate advances the timer and wraps the index, then Shoot resets the timer, clones the
 * template and moves the index on.
 */
#include "ambient/TurretController.h"

#include "ambient/FireControl.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/services/Log.h"

#include <string>

namespace game {
namespace {

constexpr int kSpawnCycle = 16;  // spawn points a full round of shots uses

}  // namespace

void TurretController::describe(sc::TypeBuilder<TurretController>& t) {
  t.field("rocket", &TurretController::rocket);
  t.field("rocketSpawn", &TurretController::rocketSpawn);
  t.field("rocketSpeed", &TurretController::rocketSpeed);
  t.field("delay", &TurretController::delay);
  t.field("nextFire", &TurretController::nextFire);
  t.field("rocketIndex", &TurretController::rocketIndex);
}

void TurretController::onUpdate() {
  // Time builds up while the trigger is released too, so a press after a long pause fires at once.
  nextFire += static_cast<float>(sc::Time::deltaTime());
  if (!fireHeld() || !(nextFire > delay)) return;
  // The wrap waits for the next shot, so the index can rest at 16 and the log shows 16 before 0 is
  // used again.
  if (rocketIndex == kSpawnCycle) rocketIndex = 0;
  Shoot();
  sc::log(std::to_string(rocketIndex));
}

sc::GameObject* TurretController::spawnPoint(int index) const {
  if (rocketSpawn.empty() || index < 0) return nullptr;
  // With 3 spawn points, index 7 uses entry 1. The empty test also keeps the modulo from dividing
  // by zero.
  return rocketSpawn[static_cast<std::size_t>(index) % rocketSpawn.size()].get();
}

void TurretController::Shoot() {
  // Reset even when no rocket can be made, so a failed shot still waits out the delay.
  nextFire = 0.0f;
  sc::Rigidbody* tmpl = rocket.get();
  sc::GameObject* spawn = spawnPoint(rocketIndex);
  if (tmpl && spawn) {
    sc::GameObject& copy = sc::cloneObject(tmpl->gameObject(), nullptr);
    copy.transform().setPosition(spawn->transform().position());
    copy.transform().setRotation(tmpl->transform().rotation());
    copy.setActive(true);
    if (auto* body = copy.getComponent<sc::Rigidbody>()) {
      const float push = rocketSpeed * static_cast<float>(sc::Time::deltaTime());
      body->addForce(glm::vec3(-1.0f, 0.0f, 0.0f) * push, sc::ForceMode::Force);
    }
  } else if (!warned_) {
    warned_ = true;
    sc::log("TurretController: " + gameObject().name() +
            (tmpl ? " has no spawn point " + std::to_string(rocketIndex) : " has no rocket") +
            ", the shot fires nothing");
  }
  ++rocketIndex;
}

SC_REGISTER_COMPONENT(TurretController)

}  // namespace game
