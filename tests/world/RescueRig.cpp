/*
 * Builds the officer and stretcher on top of the zone scene and runs frames against a real-time
 * mark.
 */
#include "RescueRig.h"

#include "platform/motion/PathFollower.h"
#include "platform/scene/World.h"
#include "platform/store/Prefs.h"
#include "world/RescueStrether.h"
#include "world/policeRescuecontroller.h"

namespace wtest {

void RescueRig::setUp(int levelno) {
  play(levelno, 0);
  // Stays inactive until its path, road and start objects are set, so its first frame finds them
  // in place.
  sc::GameObject& o = make("Officer", false);
  o.transform().setPosition({-2, 0, 0});
  follower = &o.addComponent<sc::PathFollower>();
  follower->points = {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {6, 0, 0}, {8, 0, 0}};
  follower->speed = 2;
  officer = &o.addComponent<game::policeRescuecontroller>();
  officer->sp = follower;
  officer->roadpa = many("Road", 3, true);
  officer->starturpa = many("Start", 3, false);
  officer->fadeinout = make("OfficerFade", false);

  sc::GameObject& s = make("Stretcher");
  stretcher = &s.addComponent<game::RescueStrether>();
  stretcher->resuceSoldiers = make("RescueTeam", false);
  stretcher->cutSceneCam = make("CutSceneCam", false);

  o.setActive(true);
  frames(1);
}

void RescueRig::mark() { mark_ = sc::Time::realTime(); }

// Measures from the last mark(), not the previous call, and in real time, so it still ends with
// the time scale at 0.
void RescueRig::runUntil(double t) {
  while (sc::Time::realTime() - mark_ < t) frames(1);
}

}  // namespace wtest
