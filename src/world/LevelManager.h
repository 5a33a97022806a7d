#pragma once
// Stages a robot-and-truck level when the gameplay scene loads. On its first frame it clamps the
// stored "levelno" to 10, activates that level's object, sets the time scale to 1, puts the robot
// and the truck (or, in the ambulance levels 3 and 8, the ambulance) on the markers named
// "Robotpos" and "Truckpos", and schedules the hand-over to the player: "LevelNo1" (robot under
// the joystick) or "Ambulancelevel" (ambulance under the vehicle camera and canvas), 3 to 5.8
// scaled seconds later, so a pause before then holds it back.
//
// A stored level above 10 is played as level 10 (stored back as 10 and staged as 10), so the
// player who goes on past the last level gets a playable level rather than a still one. A
// level below 1 stages nothing. Missing markers, the "cam" object or the results flow each
// skip their one step with a log line. Acts on its first frame and in the delayed calls only;
// lives as long as its scene.
#include "core/GameCounts.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <vector>

namespace game {

class LevelManager : public sc::Component {
public:
  sc::Ref<sc::GameObject> truck_position;  // the truck, put on "Truckpos"
  sc::Ref<sc::GameObject> Robotpos;        // the robot, put on "Robotpos", shown at hand-over
  sc::Ref<sc::GameObject> Ambulancepos;    // levels 3 and 8: put on "Truckpos", shown at hand-over
  std::vector<sc::Ref<sc::GameObject>> levels;  // one per level, index = level - 1
  sc::Ref<sc::GameObject> Drvcam;               // the vehicle controller's camera
  sc::Ref<sc::GameObject> Drvcan;   // the vehicle controller's canvas (driving controls)
  sc::Ref<sc::GameObject> joy;      // the robot's on-screen joystick
  sc::Ref<sc::GameObject> robocam;  // the camera that follows the robot

  // The highest level; a stored level above it is played as it.
  static constexpr int kLastLevel = kRobotLevelCount;

  static void describe(sc::TypeBuilder<LevelManager>& t);

  void onStart() override;

  // Puts the robot and the truck on their markers and shows the robot camera.
  void gamestatmanage();
  // Hand-over to the robot: the "cam" object goes, the joystick and the robot come.
  void LevelNo1();
  // Hand-over to the ambulance: the pause button comes, the "cam" object goes, the ambulance,
  // the vehicle camera and the driving controls come.
  void Ambulancelevel();

private:
  sc::Ref<sc::GameObject> rob_pos_obj;    // the marker "Robotpos", found at staging
  sc::Ref<sc::GameObject> truck_pos_obj;  // the marker "Truckpos", found at staging
  int currentlevel = 0;                   // "levelno" as read on the first frame
  sc::Ref<sc::GameObject> cam;            // the object tagged "cam", hidden at hand-over
  int active_level = 0;                   // index into levels of the level shown

  void placeAmbulance();
  // The active object of that name, or nullptr after a log line saying what is skipped.
  sc::GameObject* marker(const char* name, const char* skipped);
  void hideStagingCamera();
};

}  // namespace game
