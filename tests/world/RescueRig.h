#pragma once
// The staged rescue's cast on top of the zone rig: an officer walking a five-point path along
// +x (points 0, 2, 4, 6, 8) with three levels' road and start objects, and the stretcher
// sequence with its rescue team and camera.
#include "ZoneRig.h"

namespace sc {
class PathFollower;
}
namespace game {
class RescueStrether;
class policeRescuecontroller;
}  // namespace game

namespace wtest {

class RescueRig : public ZoneRig {
protected:
  // The mission scene for this level, with the officer walking (its first frame run).
  void setUp(int levelno = 3);
  // Runs frames until t real seconds have passed since mark().
  void mark();
  void runUntil(double t);

  game::policeRescuecontroller* officer = nullptr;
  sc::PathFollower* follower = nullptr;
  game::RescueStrether* stretcher = nullptr;

private:
  double mark_ = 0.0;
};

}  // namespace wtest
