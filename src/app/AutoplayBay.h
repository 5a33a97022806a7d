#pragma once
// Backing into the hospital's ambulance bay, for the mission autoplay. The driver first brings
// the vehicle to a stop on the forecourt before the bay's mouth (approach()); from there a turn,
// planned as forward arcs over the sampled forecourt (YardPlanner), brings it to the mouth facing
// out of the bay, and it reverses in, steering the back of the vehicle down the bay's middle,
// until the bay's bar starts to fill, where it brakes and holds. It returns the wish, which the
// autoplay writes as it is or through the keyboard's hands, as the rest of its driving.
#include "app/YardPlanner.h"
#include "platform/motion/DriveInput.h"
#include "platform/scene/World.h"

#include <string>
#include <vector>

namespace sc {
class VehicleController;
}

namespace app {

class AutoplayBay {
public:
  explicit AutoplayBay(sc::World& world) : world_(world) {}

  // Where to stop before the manoeuvre: on the forecourt, well out from the bay's mouth.
  static glm::vec3 approach(const sc::GameObject& bay);

  // One frame of backing `car` into `bay` (its object faces the way a parked vehicle does);
  // `filling` is whether the bay's bar is filling now. The turn keeps the vehicle's centre well
  // off `keepOff` (another goal that would end the drive there). Names what it does in `phase`.
  sc::DriveState drive(sc::VehicleController& car, const sc::GameObject& bay, bool filling,
                       glm::vec3 keepOff, std::string& phase);

private:
  sc::DriveState turn(sc::VehicleController& car, glm::vec2 at, float heading, float speed);
  sc::DriveState reverse(sc::VehicleController& car, const sc::GameObject& bay, glm::vec2 at,
                         float heading, float speed);

  sc::World& world_;
  YardPlanner planner_;
  std::vector<glm::vec2> way_;
  std::size_t next_ = 0;
  bool planned_ = false;
  bool reversing_ = false;
  double progressSince_ = -1.0;
};

}  // namespace app
