#pragma once
// How the director reaches the boarding zone of the gameplay scene (the zone that swaps the
// character objects for vehicle objects behind a fade): when the cut scene ends, the director
// activates the zone's vehicle objects. It reaches the zone only through the seam
// sc::Seam<BoardingZoneLink>, so that mission code never includes the zones above it; the
// session installs the lookup of the live zone (app/GameSeams).
#include "platform/scene/Handle.h"
#include "platform/services/Seam.h"

#include <vector>

namespace sc {
class GameObject;
}

namespace game {

class BoardingZoneLink {
public:
  virtual ~BoardingZoneLink() = default;
  // The zone's vehicle objects, first to last.
  virtual std::vector<sc::Ref<sc::GameObject>>& vehicleObjects() = 0;
};

}  // namespace game
