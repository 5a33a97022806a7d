#pragma once
// A gun prop: while the primary pointer button (or Space, see FireControl) is held it fires every
// time more than `delay` seconds of game time have passed since the last shot, with a one-shot
// sound, the muzzle effect and the muzzle light; the effect and light go off again once
// effectsDisplayTime of the delay has passed. It does not look at where the pointer is. Missing
// scene references are skipped.
#include "platform/scene/Component.h"

namespace sc {
class AudioSource;
class Light;
}  // namespace sc

namespace game {

class GunController : public sc::Component {
public:
  sc::Ref<sc::AudioSource> audio;
  sc::AudioClip shoot;
  sc::Ref<sc::GameObject> FireParticle;  // active while a shot shows
  sc::Ref<sc::Light> fireLight;          // enabled while a shot shows
  float delay = 0.0f;                    // seconds between shots

  static void describe(sc::TypeBuilder<GunController>& t);
  void onUpdate() override;

private:
  float fireTime = 0.0f;            // seconds since the last shot
  float effectsDisplayTime = 0.2f;  // fraction of delay the effects stay on

  void Shoot();
  // Switches the muzzle effect and light off.
  void Enabled();
};

}  // namespace game
