#pragma once
// How the director reaches the boarding zone of the gameplay scene (the zone that swaps the
// character objects for vehicle objects behind a fade): when the cut scene ends, the director
// activates the zone's vehicle objects. The zone implements vehicleObjects() (its TruckObjs) and,
// in its .cpp, installs a lookup of its static instance:
//   BoardingZoneLink::setLookup([]() -> BoardingZoneLink* { return TruckInHandler::instance.get();
//   });
#include "platform/scene/Handle.h"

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

  using Lookup = BoardingZoneLink* (*)();
  static void setLookup(Lookup lookup) { lookup_ = lookup; }
  // The live zone, or null (no lookup installed, or no zone has had its first frame).
  static BoardingZoneLink* current() { return lookup_ ? lookup_() : nullptr; }

private:
  static inline Lookup lookup_ = nullptr;
};

}  // namespace game
