#pragma once
// The autoplays' finger on the buttons: it taps only visible, interactable buttons, a short human
// pause after they showed, choosing them by what they are bound to. A road is the list of
// bindings a player would tap, in order of preference; each entry is tapped once per scene unless
// it may repeat (closing an ad).
#include "platform/scene/World.h"

#include <span>
#include <string>
#include <vector>

namespace sc {
class Button;
}

namespace app {

struct TapStep {
  const char* type;  // the component the binding calls
  const char* op;
  int arg;           // -1: no argument; 0: the number the autoplay plays (mission or level)
  const char* arg2;  // a string argument the binding must have, or nullptr
  bool repeat;       // may be tapped again in the same scene
};

class AutoplayTaps {
public:
  static constexpr double kPause = 0.6;  // real seconds a button is on screen before the tap

  explicit AutoplayTaps(sc::World& world) : world_(world) {}

  // Notes which buttons are showing; call once a frame before tapping or holding.
  void look();
  // Taps the first button on the road that has been showing long enough; true if it tapped.
  bool tapNext(std::span<const TapStep> road, int number);
  // Real seconds the button has been showing (0 if it is not).
  double shownFor(const sc::Button& button) const;
  // Forgets what was tapped (a new scene).
  void newScene();

private:
  struct Seen {
    sc::Handle button;
    double since;
  };
  sc::World& world_;
  std::vector<sc::Button*> visible_;
  std::vector<Seen> seen_;
  std::vector<std::string> tapped_;  // road entries tapped in the current scene
};

}  // namespace app
