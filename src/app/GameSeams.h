#pragma once
// The game's seams, installed for as long as this object lives: the ad manager's reward reaches
// the live garage, the director reaches the boarding zone whose first frame ran last. The
// session holds one for the run; tests that play those paths hold their own.
#include "ads/RewardRecipient.h"
#include "mission/BoardingZoneLink.h"
#include "platform/services/Installed.h"

namespace app {

class GameSeams {
public:
  GameSeams();

private:
  sc::Installed<sc::Seam<game::RewardRecipient>> reward_;
  sc::Installed<sc::Seam<game::BoardingZoneLink>> boardingZone_;
};

}  // namespace app
