#pragma once
// What every autoplay shares: a timeline of the phases it went through, one line each with the
// real time it began, and an end with an exit status (0 only when the store shows the win).
#include "platform/scene/World.h"

#include <string>
#include <vector>

namespace app {

class AutoplayRun : public sc::WorldSystem {
public:
  explicit AutoplayRun(sc::World& world) : world_(world) {}

  bool finished() const { return finished_; }
  int exitStatus() const { return status_; }
  // One line per phase: "  12.34 s  driving to the activity point".
  const std::vector<std::string>& timeline() const { return timeline_; }
  const std::string& phase() const { return phase_; }

protected:
  // A new timeline line, unless the phase is the one already running.
  void enter(const std::string& phase);
  // The last line; quits the program.
  void finish(int status, const std::string& why);
  // Ends the run as stuck when the running phase has taken more than limit real seconds.
  bool overran(double limit);

  sc::World& world_;

private:
  std::string phase_;
  double phaseStart_ = 0.0;
  std::vector<std::string> timeline_;
  bool finished_ = false;
  int status_ = 1;
};

}  // namespace app
