#pragma once
// The autoplay driver: plays one mission through the real game, from the boot splash, using only
// what a player has — taps on visible buttons (after a short, human pause) and the driving input.
// It is a test driver, not a cheat: it never calls game code directly and never moves objects.
//
// Each frame, before the game's own hooks, it taps the first visible, interactable button whose
// binding is next on the road (tap to continue, play, select the vehicle, mission N, ok, ...),
// and in the gameplay scene it drives the equipped vehicle along the navigation mesh: to the
// activity point first, then, once the pick-up has revealed it, to the end point, where it stops.
// The driving itself is AutoplayDriver's: it steers at a point a little way further along the
// path, slows for sharp corners and for whatever stands in the road ahead (traffic, wrecks), and
// passes it where the road is clear.
// It keeps a timeline of the phases it saw and ends the run when the mission is complete, when it
// fails, or when a phase has taken too long.
#include "app/AutoplayDriver.h"
#include "platform/scene/World.h"

#include <string>
#include <vector>

namespace app {

class Autoplay : public sc::WorldSystem {
public:
  Autoplay(sc::World& world, int mission);
  ~Autoplay() override;

  void beginFrame() override;

  bool finished() const { return finished_; }
  // 0 when the mission was completed and the store holds the payout and the unlock; else 1.
  int exitStatus() const { return status_; }
  // One line per phase: "  12.34 s  driving to the activity point".
  const std::vector<std::string>& timeline() const { return timeline_; }
  const std::string& phase() const { return phase_; }

private:
  void enter(const std::string& phase);
  void finish(int status, const std::string& why);
  bool tapNext();
  void drive();
  bool chooseTarget(glm::vec3& target, bool& stopThere);
  void checkOutcome();

  sc::World& world_;
  int mission_;
  std::string phase_;
  double phaseStart_ = 0.0;
  std::vector<std::string> timeline_;
  bool finished_ = false;
  int status_ = 1;
  int cashBefore_ = -1;
  int unlockBefore_ = -1;

  // Buttons seen, with the real time they first showed, so taps come after a human pause.
  struct Seen {
    sc::Handle button;
    double since;
  };
  std::vector<Seen> seen_;
  std::vector<std::string> tapped_;  // road entries tapped in the current scene
  std::string scene_;

  AutoplayDriver driver_;
};

}  // namespace app
