/*
 * Sets the scene up for the stored level, then hands control to the player after a delay. onStart
 * settles the level number, shows the level and picks a row of kStaging; the row chooses which
 * objects are placed at once and which hand-over is scheduled by name. Placing comes before
 * showing, so the robot or ambulance is already on its marker when the hand-over activates it.
 */
#include "world/LevelManager.h"

#include "core/CurrentLevel.h"
#include "core/SaturatedSum.h"
#include "mission/UIManager.h"
#include "platform/scene/VectorText.h"
#include "platform/scene/World.h"
#include "platform/services/Log.h"

#include <algorithm>
#include <string>

namespace game {
namespace {

// Copies the position alone; the object keeps its own rotation. With either side missing it stays
// where it was.
void placeOn(const sc::Ref<sc::GameObject>& object, const sc::GameObject* marker) {
  if (sc::GameObject* o = object.get(); o && marker)
    o->transform().setPosition(marker->transform().position());
}

// How each level is staged: robot levels go through gamestatmanage and hand over in "LevelNo1",
// the ambulance levels place the ambulance and hand over in "Ambulancelevel".
struct Staging {
  bool ambulance;
  double delay;  // scaled seconds from the first frame to the hand-over
};
// Row n - 1 stages level n: level 6 reads row 5 and waits 5.8 seconds. Raising kLastLevel without
// adding rows would leave the new levels as robot levels with no delay.
constexpr Staging kStaging[LevelManager::kLastLevel] = {
    {false, 3.0}, {false, 3.0}, {true, 3.0}, {false, 3.5}, {false, 3.5},
    {false, 5.8}, {false, 5.8}, {true, 3.5}, {false, 3.0}, {false, 3.0},
};

}  // namespace

void LevelManager::describe(sc::TypeBuilder<LevelManager>& t) {
  t.field("truck_position", &LevelManager::truck_position)
      .field("Robotpos", &LevelManager::Robotpos)
      .field("Ambulancepos", &LevelManager::Ambulancepos)
      .field("rob_pos_obj", &LevelManager::rob_pos_obj)
      .field("truck_pos_obj", &LevelManager::truck_pos_obj)
      .field("levels", &LevelManager::levels)
      .field("currentlevel", &LevelManager::currentlevel)
      .field("cam", &LevelManager::cam)
      .field("Drvcam", &LevelManager::Drvcam)
      .field("Drvcan", &LevelManager::Drvcan)
      .field("joy", &LevelManager::joy)
      .field("robocam", &LevelManager::robocam)
      .field("active_level", &LevelManager::active_level)
      .op("gamestatmanage", &LevelManager::gamestatmanage)
      .op("LevelNo1", &LevelManager::LevelNo1)
      .op("Ambulancelevel", &LevelManager::Ambulancelevel);
}

void LevelManager::onStart() {
  // Read before the store is limited. With 12 stored, currentlevel stays 12, the store becomes 10,
  // active_level becomes 9 and staging uses level 10.
  currentlevel = CurrentLevel::get();
  if (CurrentLevel::get() >= kLastLevel) CurrentLevel::set(kLastLevel);
  const int stored = CurrentLevel::get();
  active_level = saturatedSum(stored, -1);
  if (auto* level = CurrentLevel::entryFor(levels, stored, "LevelManager", "levels"))
    sc::setActive(*level, true);
  // The hand-over delay runs in scaled time, so a scale left at 0 would hold it back for good.
  sc::Time::setTimeScale(1);

  // Staged with the level as stored now, so a level above 10 is staged as the level 10 it shows.
  const int staged = std::min(currentlevel, kLastLevel);
  // A level below 1 would index before the start of the table.
  if (staged >= 1) {
    const Staging& s = kStaging[staged - 1];
    if (s.ambulance) {
      placeAmbulance();
      invoke("Ambulancelevel", s.delay);
    } else {
      gamestatmanage();
      invoke("LevelNo1", s.delay);
    }
  }

  sc::logDebug("current level = " + std::to_string(active_level));
  if (const sc::GameObject* marker = truck_pos_obj.get())
    sc::logDebug("truckpos" + sc::toText(marker->transform().position()));
}

// Both lookups come first and may each come back empty; placeOn then skips that object, and the
// robot camera is shown regardless.
void LevelManager::gamestatmanage() {
  rob_pos_obj = marker("Robotpos", "robot not placed");
  truck_pos_obj = marker("Truckpos", "truck not placed");
  placeOn(Robotpos, rob_pos_obj.get());
  placeOn(truck_position, truck_pos_obj.get());
  sc::setActive(robocam, true);
}

void LevelManager::placeAmbulance() {
  truck_pos_obj = marker("Truckpos", "ambulance not placed");
  placeOn(Ambulancepos, truck_pos_obj.get());
}

void LevelManager::LevelNo1() {
  hideStagingCamera();
  sc::setActive(joy, true);
  sc::setActive(Robotpos, true);
}

// Without a results flow the pause button alone is skipped; the player still gets the ambulance,
// camera and controls.
void LevelManager::Ambulancelevel() {
  if (UIManager* results = UIManager::instance.get())
    sc::setActive(results->pausebutton, true);
  else
    sc::log("LevelManager: no results flow has started; pause button not shown");
  hideStagingCamera();
  sc::setActive(Ambulancepos, true);
  sc::setActive(Drvcam, true);
  sc::setActive(Drvcan, true);
}

sc::GameObject* LevelManager::marker(const char* name, const char* skipped) {
  sc::GameObject* found = world().find(name);
  if (!found)
    sc::log(std::string("LevelManager: no active object named \"") + name + "\"; " + skipped);
  return found;
}

// Looks the camera up at hand-over, not at staging, so it hides whichever tagged object is active
// by then.
void LevelManager::hideStagingCamera() {
  cam = world().findWithTag("cam");
  if (cam)
    cam->setActive(false);
  else
    sc::log("LevelManager: no active object tagged \"cam\"; staging camera left as it is");
}

SC_REGISTER_COMPONENT(LevelManager)

}  // namespace game
