/*
 * Gives each seam a function instead of a pointer, so the current instance is looked up whenever
 * the seam calls it.
 */
#include "app/GameSeams.h"

#include "frontend/VehicleSelectionController.h"
#include "world/TruckInHandler.h"

namespace app {
namespace {

game::RewardRecipient* liveGarage() { return game::VehicleSelectionController::instance.get(); }
game::BoardingZoneLink* liveZone() { return game::TruckInHandler::instance.get(); }

}  // namespace

GameSeams::GameSeams() : reward_(&liveGarage), boardingZone_(&liveZone) {}

}  // namespace app
