#pragma once
// The robot autoplay: plays one robot-and-truck level through the real game from the boot splash,
// as a player does. It taps through the menus to the level selection's ROBOT RESCUE panel and
// the level, then in the yard it walks the robot with the stick (WalkInput, read in the robot
// camera's heading) to the bay that is lit, drives the truck (or the ambulance) into its bay with
// DriveInput, holds the turn buttons to aim the water robot at the nearest fire while it holds
// Space to spray, and walks the second robot on, until the completion panel is up. The level's
// switch volume (a gate, a car, the cones) must have swapped its pair on the way: a completion
// with the switch never tripped fails, since the way through the level missed it. It only reads the
// scene to decide (where the bays, the fires and the vehicle are, what shows); it never moves
// objects or calls game code.
//
// With keys, the stick is -1, 0 or +1 per axis and the driving all or nothing, and it decides at
// most every 0.15 s, as fingers on keys would.
#include "app/AutoplayRun.h"
#include "app/AutoplayTaps.h"
#include "app/YardPlanner.h"

#include <string>
#include <vector>

namespace sc {
class CharacterController;
class GameObject;
class VehicleController;
}  // namespace sc

namespace app {

class RobotAutoplay : public AutoplayRun {
public:
  RobotAutoplay(sc::World& world, int level, bool keys);
  ~RobotAutoplay() override;

  void beginFrame() override;

private:
  void inYard();
  void walk(sc::CharacterController& walker, sc::GameObject& bay);
  void drive(sc::VehicleController& car, sc::GameObject& bay);
  void aim();
  bool checkOutcome();
  // Says once when the level's switch volume has swapped its pair; the names of the pair, or
  // an empty string when the level has none.
  void watchSwitch();
  std::string switchProblem() const;
  void spray(bool on);
  // The first active bay, of those tagged in tags, in the level being played.
  sc::GameObject* litBay(std::initializer_list<const char*> tags) const;
  std::string walkPhase(const sc::GameObject& bay, bool second) const;
  bool decide();  // keys: true at most every 0.15 s

  int level_;
  bool keys_;
  int cashBefore_ = 0;
  int unlockBefore_ = 1;
  AutoplayTaps taps_;
  std::string scene_;
  double lastDecision_ = -1.0;

  // The way being walked or driven, and what it leads to.
  YardPlanner planner_;
  sc::Handle wayFor_;  // the bay the way leads to
  sc::Handle wayOf_;   // the walker or vehicle it was planned for
  std::vector<glm::vec2> way_;
  std::size_t next_ = 0;  // index of the way point being made for
  glm::vec2 progressAt_{0.0f};
  double progressSince_ = 0.0;
  double reverseUntil_ = -1.0;
  float lastSteer_ = 0.0f;
  bool parking_ = false;   // the truck-bay bar is filling: hold still
  int aims_ = 0;           // water-robot turns finished
  bool aiming_ = false;    // the water robot is out
  bool spraying_ = false;  // Space held down for the water
  bool switched_ = false;  // the level's switch volume has been seen swapped
};

}  // namespace app
