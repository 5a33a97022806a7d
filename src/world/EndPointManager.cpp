/*
 * Detects that the equipped vehicle has stopped at this object by counting consecutive frames
 * within the radius, then ends the mission. onUpdate finds the vehicle through the stored index,
 * drives the counter and slider, and at the threshold starts GameCompleteWait for the delayed
 * completion.
 */
#include "world/EndPointManager.h"

#include "core/ProgressKeys.h"
#include "core/StoredIndex.h"
#include "platform/motion/VehicleController.h"
#include "platform/scene/World.h"
#include "platform/ui/Widgets.h"
#include "world/WorldLinks.h"

#include <glm/geometric.hpp>

namespace game {
namespace {

constexpr const char* kOwner = "EndPointManager";

}  // namespace

void EndPointManager::describe(sc::TypeBuilder<EndPointManager>& t) {
  t.field("DisableObjOnEnter", &EndPointManager::DisableObjOnEnter)
      .field("TruckController", &EndPointManager::TruckController)
      .field("ProgressSlider", &EndPointManager::ProgressSlider)
      .field("counter", &EndPointManager::counter)
      .field("distance", &EndPointManager::distance)
      .field("isEntered", &EndPointManager::isEntered)
      .op("GameCompleteWait", &EndPointManager::GameCompleteWait);
}

void EndPointManager::onUpdate() {
  sc::VehicleController* vehicle = equippedController();
  // Without a vehicle the counter and slider stay as they were.
  if (!vehicle) return;

  distance = glm::distance(transform().position(), vehicle->transform().position());
  sc::Slider* slider = ProgressSlider.get();
  // Once isEntered is set, later frames with a vehicle end here, which keeps the counter at 0 and
  // the slider hidden.
  if (distance > kRadius || isEntered) {
    counter = 0;
    if (slider) slider->setValue(0);
    showSlider(false);
    return;
  }
  showSlider(true);
  // Counts frames, not seconds: eight frames last about 0.13 s at 60 frames a second and twice
  // that at 30.
  counter += kStep;
  if (slider) slider->setValue(counter);

  if (counter >= kFireAt && !isEntered) {
    // Set before the sequence starts, so that the frames during its delay cannot start another.
    isEntered = true;
    sc::setActive(DisableObjOnEnter, false);
    vehicle->setEnabled(false);
    showSlider(false);
    startSequence(GameCompleteWait());
  }
}

sc::Sequence EndPointManager::GameCompleteWait() {
  co_await sc::seconds(kCompleteDelay);
  links::completeMission(world(), kOwner);
}

sc::VehicleController* EndPointManager::equippedController() {
  const int stored = keys::Equiped.get();
  if (stored >= 0 && static_cast<std::size_t>(stored) < TruckController.size())
    return TruckController[stored].get();
  // Checked every frame, so the bad stored value is reported once, not sixty times a second.
  if (!warned_)
    StoredIndex::entry(TruckController, stored,
                       {kOwner, "TruckController", keys::Equiped.name, stored});
  warned_ = true;
  return nullptr;
}

void EndPointManager::showSlider(bool on) {
  if (sc::Slider* slider = ProgressSlider.get()) slider->gameObject().setActive(on);
}

SC_REGISTER_COMPONENT(EndPointManager)

}  // namespace game
