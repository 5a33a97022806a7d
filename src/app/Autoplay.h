#pragma once
// The autoplay driver: plays one mission through the real game, from the boot splash, using only
// what a player has — taps on visible buttons (after a short, human pause) and the driving input.
// It is a test driver, not a cheat: it never calls game code directly and never moves objects.
//
// Each frame, before the game's own hooks, it taps the first visible, interactable button whose
// binding is next on the road (tap to continue, play, select the vehicle, mission N, ok, ...),
// and in the gameplay scene it drives the equipped vehicle along the navigation mesh: to the
// activity point first, then, once the pick-up has revealed it, to the end point, where it stops.
// Where the crew starts on foot it first walks the crew to the boarding zone with the stick; with
// the ambulance it finishes by backing into the hospital's ambulance bay (AutoplayBay).
// The driving itself is AutoplayDriver's: it steers at a point a little way further along the
// path, slows for sharp corners and for whatever stands in the road ahead (traffic, wrecks), and
// passes it where the road is clear.
// With keys the driver's wish goes through KeyboardHands, so the vehicle gets only what a keyboard
// gives, at a person's pace; a KeyWatch checks every frame that it does.
// It keeps a timeline of the phases it saw and ends the run when the mission is complete, when it
// fails, or when a phase has taken too long.
#include "app/AutoplayBay.h"
#include "app/AutoplayDriver.h"
#include "app/AutoplayRun.h"
#include "app/AutoplayTaps.h"
#include "app/KeyWatch.h"
#include "app/KeyboardHands.h"

#include <string>
#include <vector>

namespace app {

class Autoplay : public AutoplayRun {
public:
  Autoplay(sc::World& world, int mission, bool keys = false);
  ~Autoplay() override;

  void beginFrame() override;

private:
  void drive();
  // Walks the crew on foot to the boarding zone by the stick, as a player would; true while
  // the crew is on foot or boarding (nothing is driven then).
  bool walkCrew();
  // The ambulance bay, when it is out and the equipped vehicle has the back doors it listens
  // for; the autoplay then finishes by backing into it rather than at the end point.
  sc::GameObject* ambulanceBay(const sc::VehicleController& car) const;
  bool chooseTarget(glm::vec3& target, bool& stopThere);
  void checkOutcome();
  // Writes the driving input: the wish as it is, or with keys as the hands press it.
  void write(const sc::DriveState& wish, float wheel = 0.0f);

  int mission_;
  int cashBefore_ = -1;
  int unlockBefore_ = -1;

  AutoplayTaps taps_;
  std::string scene_;

  AutoplayDriver driver_;
  AutoplayBay bay_;
  bool backingIn_ = false;
  float barSeen_ = 0.0f;     // the bay's bar as last seen
  double barGrewAt_ = -1.0;  // real time it last grew
  bool keys_;
  KeyboardHands hands_;
  KeyWatch watch_{KeyboardHands::kReaction};
  double lastStep_ = -1.0;  // real time the stick last changed, with keys
};

}  // namespace app
