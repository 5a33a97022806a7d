#pragma once
// The activity point of a rescue mission. The player's vehicle (a collider tagged "Main") drives
// in, is set down on parkPoint and held still, and the staged rescue starts; every trigger-stay
// step of a "Main" collider adds 0.5 to the progress slider, and when it reads 0.9 or more the
// point is done: its objects go, the director counts a pick-up (the first reveals the end point)
// and the point switches itself off for good. Leaving only empties and hides the slider.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <vector>

namespace sc {
class AudioSource;
class Slider;
}  // namespace sc

namespace game {

class PointActivityController : public sc::Component {
public:
  std::vector<sc::Ref<sc::GameObject>> ObjectsRemoveOnExit;  // deactivated, in order, when done
  // Its object shows while the vehicle is being loaded; its range sets how many steps it takes.
  sc::Ref<sc::Slider> ProgressSlider;
  sc::Ref<sc::GameObject> parkPoint;                // where the vehicle is set down
  sc::Ref<sc::AudioSource> GarbageCollectedSource;  // may be empty; played once when done

  static void describe(sc::TypeBuilder<PointActivityController>& t);

  void onTriggerEnter(sc::Collider& other) override;
  void onTriggerStay(sc::Collider& other) override;
  void onTriggerExit(sc::Collider& other) override;

private:
  bool vanEnter = false;  // the vehicle has been placed; never cleared

  void complete();
  void showSlider(bool on);
};

}  // namespace game
