#pragma once
// The mission countdown. On its first frame it takes the mission's allowance (whole minutes
// from a table, 30 seconds); every frame it counts down by the scaled frame time, keeps four
// labels up to date and, when the last second runs out, fails the mission once through
// `GameOver` of the UIManager on "Canvas". Every minute after the first lasts 58 seconds: a
// minute ends as soon as fewer than 1 second is left, and the next starts at exactly 59.
// If time runs on after the time-up, the labels stay at zero rather than going negative.
// It runs from the gameplay scene's start, so it sits on an object active from the start.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace sc {
class Text;
}

namespace game {

class Timer : public sc::Component {
public:
  int min = 0;                     // whole minutes left
  float sec = 0.0f;                // scaled seconds left within the current minute
  sc::Ref<sc::Text> level;         // "Level N"
  sc::Ref<sc::GameObject> time;    // carries the running display's label, "05 : 30"
  sc::Ref<sc::Text> completeTime;  // "4 : 9", for the completion panel
  sc::Ref<sc::Text> FailTme;       // the same, for the failure panel
  sc::Ref<sc::Text> timeUp;        // the time left at the latest minute change

  static void describe(sc::TypeBuilder<Timer>& t);

  void onStart() override;
  void onUpdate() override;

private:
  int levelno = 0;
  bool onetime = false;  // armed on the first frame, cleared when the time-up fires

  void settime();
};

}  // namespace game
