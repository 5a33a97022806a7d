#pragma once
// A robot-and-truck level in miniature, built in code: a yard with the markers "Robotpos",
// "Truckpos" and "SecRobopos", the staging camera tagged "cam", the results flow on "Canvas", the
// level staging, and every object Parking refers to, each named after its field (the robot is
// "Idle"). The level's bays are trigger boxes tagged "park1" to "park6" laid out on the yard:
//
//   robot marker (0,0,0)   boarding bay (0,0,4)   truck marker (6,0,0)   truck bay (12,0,0)
//   second marker (20,0,0) and, walking on along +z, the third to sixth bays at z = 4, 8, 12, 16.
//
// The robot, the truck and the second robot carry Parking; both robots walk with a character
// controller under the joystick, the truck is a kinematic box that tests put in place.
#include "support/TestWorld.h"
#include "world/LevelManager.h"
#include "world/Parking.h"

#include <glm/glm.hpp>

#include <string>

namespace sc {
class Slider;
}

namespace game {
class UIManager;
}

namespace wtest {

inline constexpr glm::vec3 kRobotMarker{0, 0, 0};
inline constexpr glm::vec3 kTruckMarker{6, 0, 0};
inline constexpr glm::vec3 kBoardingBay{0, 0, 4};
inline constexpr glm::vec3 kTruckBay{12, 0, 0};
inline constexpr glm::vec3 kSecondMarker{20, 0, 0};
// The bays after the truck bay: "park3" to "park6".
inline glm::vec3 laterBay(int n) { return {20, 0, 4.0f * (n - 2)}; }

// The names of a level's bays and truck models, as the level's Parking fields call them.
struct LevelNames {
  int level;
  const char* boarding;
  const char* truckBay;
  const char* third;
  const char* modelBefore;
  const char* modelParked;
  bool doors;  // the doors are swapped at boarding
};
// Levels 1, 2, 4, 5, 6, 7, 9, 10, or nullptr.
const LevelNames* namesOf(int level);

class RobotLevelRig : public sctest::TestWorld {
protected:
  RobotLevelRig();
  ~RobotLevelRig() override;

  // Stores "levelno" = level (none when level is 0) and builds the scene with the bays of
  // layout (default: level; a level without bays of its own gets level 1's). The first frame
  // has not run yet.
  void build(int level, int layout = 0);
  // Runs until the staging has handed the robot over (its joystick shown).
  void untilHandOver();

  sc::GameObject& obj(const std::string& name) { return *world.findAny(name); }
  bool active(const std::string& name) { return world.findAny(name)->activeSelf(); }
  sc::GameObject& robot() { return *robot_; }
  sc::GameObject& truck() { return *truck_; }

  // Walks w under the joystick towards target until it is hidden, is within 0.1 of target or
  // timeout seconds have passed. Returns the seconds walked.
  double walk(sc::GameObject& w, glm::vec3 target, double timeout = 15.0);
  // Puts the (kinematic) truck at p; the next physics step sees it there.
  void putTruck(glm::vec3 p);
  // Steps one frame at a time until the truck is hidden or maxFrames have run; returns frames.
  int holdTruckInBay(int maxFrames = 300);
  // Walks the robot from the hand-over into the boarding bay, then parks the truck.
  void boardAndPark();
  // The completion panel of the results flow is up.
  bool completed();

  game::LevelManager* staging = nullptr;
  game::Parking* robotParking = nullptr;
  game::Parking* truckParking = nullptr;
  game::Parking* secondParking = nullptr;
  game::UIManager* results = nullptr;
  sc::Slider* slider = nullptr;

private:
  sc::Ref<sc::GameObject> robot_;
  sc::Ref<sc::GameObject> truck_;

  void wire(game::Parking& p);
  sc::GameObject& make(const std::string& name, bool active, sc::GameObject* parent = nullptr);
  sc::GameObject& walker(const std::string& name);
  void bay(const std::string& name, const std::string& tag, glm::vec3 at);
};

}  // namespace wtest
