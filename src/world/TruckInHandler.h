#pragma once
// The boarding zone: when an object tagged "Player" walks in, the screen fades to the fade image
// (about a second of game time), the character objects are swapped for the vehicle objects, and
// a second later the screen fades back, the siren starts (or stays silent with "Sound" 0), the
// pause button returns and the zone switches itself off. Every entry starts a fade of its own.
// `instance` is the zone whose first frame ran last; the director brings out its TruckObjs.
// With SirenSource left empty the siren is the active object named "SirenSource" (the boarded
// vehicle's, whichever the garage gave), the one the director's siren buttons switch.
#include "mission/BoardingZoneLink.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <vector>

namespace sc {
class AudioSource;
class Image;
}  // namespace sc

namespace game {

class TruckInHandler : public sc::Component, public BoardingZoneLink {
public:
  std::vector<sc::Ref<sc::GameObject>> CharacterObjs;  // deactivated at the swap
  std::vector<sc::Ref<sc::GameObject>> TruckObjs;      // activated at the swap
  // Only its colour's alpha changes; red, green and blue stay as the scene set them.
  sc::Ref<sc::Image> FadeInFadeOutImage;
  sc::Ref<sc::AudioSource> SirenSource;

  static inline sc::Ref<TruckInHandler> instance;

  static constexpr double kHold = 1.0;  // scaled seconds on the full fade, between the two fades

  static void describe(sc::TypeBuilder<TruckInHandler>& t);

  void onStart() override;
  void onTriggerEnter(sc::Collider& other) override;
  sc::Sequence FadeInOut();

  std::vector<sc::Ref<sc::GameObject>>& vehicleObjects() override { return TruckObjs; }

private:
  sc::AudioSource* siren();
};

}  // namespace game
