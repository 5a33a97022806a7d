#pragma once
// The end point of a rescue mission. Every frame it measures how far the equipped vehicle is;
// within 1.5 units the stop counter grows by 0.5 a frame and the slider shows it, and on the
// eighth frame in a row (counter 4) driving is switched off and, 0.1 scaled seconds later, the
// results flow on "Canvas" completes the mission. One frame outside starts again from 0. It
// fires once per scene load.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <vector>

namespace sc {
class Slider;
class VehicleController;
}  // namespace sc

namespace game {

class EndPointManager : public sc::Component {
public:
  sc::Ref<sc::GameObject> DisableObjOnEnter;  // deactivated when the end point fires
  // One per vehicle, indexed by "Equiped"; its object's position is the vehicle's.
  std::vector<sc::Ref<sc::VehicleController>> TruckController;
  sc::Ref<sc::Slider> ProgressSlider;  // shows counter

  static constexpr float kRadius = 1.5f;         // world units
  static constexpr float kStep = 0.5f;           // counter per frame inside
  static constexpr float kFireAt = 4.0f;         // counter value that fires
  static constexpr double kCompleteDelay = 0.1;  // scaled seconds

  static void describe(sc::TypeBuilder<EndPointManager>& t);

  void onUpdate() override;
  // Waits kCompleteDelay, then completes the mission through "Canvas".
  sc::Sequence GameCompleteWait();

private:
  float counter = 0.0f;    // stop progress
  float distance = 0.0f;   // as measured in the latest frame
  bool isEntered = false;  // fired; never cleared
  bool warned_ = false;    // a stored "Equiped" outside TruckController has been reported

  sc::VehicleController* equippedController();

  void showSlider(bool on);
};

}  // namespace game
