/*
 * Records which phase an autoplay is in and ends the run once. enter() stamps the start time that
 * overran() measures against, and overran() ends the run through finish(), where the first call
 * settles status and last line.
 */
#include "app/AutoplayRun.h"

#include "platform/motion/DriveInput.h"
#include "platform/motion/WalkInput.h"
#include "platform/services/App.h"

#include <cstdio>

namespace app {

void AutoplayRun::enter(const std::string& phase) {
  if (phase == phase_) return;
  phase_ = phase;
  phaseStart_ = world_.clock().realTime();
  char line[200];
  std::snprintf(line, sizeof line, "%8.2f s  %s", phaseStart_, phase.c_str());
  timeline_.push_back(line);
}

void AutoplayRun::finish(int status, const std::string& why) {
  if (finished_) return;
  finished_ = true;
  status_ = status;
  char line[300];
  std::snprintf(line, sizeof line, "%8.2f s  %s", world_.clock().realTime(), why.c_str());
  timeline_.push_back(line);
  sc::DriveInput::reset();
  sc::WalkInput::reset();
  sc::App::quit();
}

bool AutoplayRun::overran(double limit) {
  // Exactly limit seconds still passes. The message drops fractions: a limit of 2.5 reads "2 s".
  if (world_.clock().realTime() - phaseStart_ <= limit) return false;
  finish(1, "stuck: " + phase_ + " took longer than " + std::to_string(static_cast<int>(limit)) +
                " s");
  return true;
}

}  // namespace app
