/*
 * Carries the vehicle through one stop: entry places it, holds it and starts the staged rescue,
 * the stay steps fill the slider, and complete() closes the point. What entry freezes or hides,
 * namely the vehicle, the map camera and the pause button, is given back by RescueStrether's
 * sequence and not here, so the two must be changed together.
 */
#include "world/PointActivityController.h"

#include "core/ProgressKeys.h"
#include "mission/GameManager.h"
#include "mission/UIManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Widgets.h"
#include "world/RescueStrether.h"
#include "world/WorldLinks.h"

namespace game {
namespace {

constexpr const char* kOwner = "PointActivityController";
constexpr const char* kVehicleTag = "Main";
// Compared in double precision: a slider that tops out at 0.9f (just under 0.9) never completes.
constexpr double kDone = 0.9;

}  // namespace

void PointActivityController::describe(sc::TypeBuilder<PointActivityController>& t) {
  t.field("ObjectsRemoveOnExit", &PointActivityController::ObjectsRemoveOnExit)
      .field("ProgressSlider", &PointActivityController::ProgressSlider)
      .field("parkPoint", &PointActivityController::parkPoint)
      .field("GarbageCollectedSource", &PointActivityController::GarbageCollectedSource)
      .field("vanEnter", &PointActivityController::vanEnter);
}

// The flag lets the placing and the rescue start just once, even if the vehicle has several "Main"
// colliders or comes back; each call of CutScenePickFunc would start another sequence.
void PointActivityController::onTriggerEnter(sc::Collider& other) {
  if (!other.gameObject().compareTag(kVehicleTag) || vanEnter) return;
  vanEnter = true;
  if (sc::Slider* slider = ProgressSlider.get()) slider->setValue(0);
  showSlider(true);

  // Made kinematic before it is moved, so that forces do not shift it from the pose written next.
  if (sc::GameObject* vehicle = links::equippedTruck(kOwner)) {
    links::setKinematic(vehicle, true);
    if (sc::GameObject* park = parkPoint.get()) {
      sc::Transform& v = vehicle->transform();
      const glm::vec3 at = park->transform().position();
      // Height stays the vehicle's own, so it stands on its wheels wherever the marker is.
      v.setLocalPosition({at.x, v.localPosition().y, at.z});
      v.setLocalRotation(park->transform().rotation());
    }
  }
  if (GameManager* director = GameManager::instance.get()) sc::setActive(director->mapCam, false);
  if (UIManager* results = UIManager::instance.get()) sc::setActive(results->pausebutton, false);
  if (RescueStrether* rescue = RescueStrether::instance.get()) rescue->CutScenePickFunc();
}

// The value is read back after the slider has applied its own range. From 0 to 1 it reads 0.5 and
// then 1.0, which passes 0.9 on the second step.
void PointActivityController::onTriggerStay(sc::Collider& other) {
  if (!other.gameObject().compareTag(kVehicleTag)) return;
  sc::Slider* slider = ProgressSlider.get();
  if (!slider) return;
  slider->setValue(slider->value() + 0.5f);
  if (static_cast<double>(slider->value()) >= kDone) complete();
}

void PointActivityController::onTriggerExit(sc::Collider&) {
  if (sc::Slider* slider = ProgressSlider.get()) slider->setValue(0);
  showSlider(false);
}

void PointActivityController::complete() {
  if (keys::Sound.get() == 1)
    if (sc::AudioSource* done = GarbageCollectedSource.get()) done->Play();
  showSlider(false);
  for (const auto& o : ObjectsRemoveOnExit) sc::setActive(o, false);
  if (GameManager* director = GameManager::instance.get()) director->PointsIncrement();
  showSlider(false);
  // Comes last: once the object is inactive its trigger steps stop, so a full slider does not go
  // on counting pick-ups.
  gameObject().setActive(false);
}

void PointActivityController::showSlider(bool on) {
  if (sc::Slider* slider = ProgressSlider.get()) slider->gameObject().setActive(on);
}

SC_REGISTER_COMPONENT(PointActivityController)

}  // namespace game
