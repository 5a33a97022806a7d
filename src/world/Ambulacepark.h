#pragma once
// The ambulance bay: every trigger-stay step of a collider tagged "park2" adds 0.5 to the bay's
// progress, which the slider shows (clamped to its range). On the step at which the slider reads
// exactly 50 the results flow on "Canvas" completes the mission, once. Progress is kept across
// exits and re-entries and never reset, so a slider whose range stops short of 50 never fires.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace sc {
class Slider;
}

namespace game {

class Ambulacepark : public sc::Component {
public:
  sc::Ref<sc::Slider> parkingslider;  // shows value

  static constexpr float kStep = 0.5f;     // per trigger-stay step
  static constexpr float kFireAt = 50.0f;  // the slider reading that completes

  static void describe(sc::TypeBuilder<Ambulacepark>& t);

  void onStart() override;
  void onTriggerStay(sc::Collider& other) override;

private:
  float value = 0.0f;    // accumulated stay progress
  bool onetime = false;  // armed on the first frame, cleared when the bay fires
};

}  // namespace game
