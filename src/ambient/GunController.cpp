/*
 * Fires a gun prop repeatedly from one timer, fireTime, which both spaces the shots and times
 * their effects. Each update advances the timer, then tries a shot, then darkens the effects, and
 * a shot restarts the timer.
 */
#include "ambient/GunController.h"

#include "ambient/FireControl.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"

namespace game {

void GunController::describe(sc::TypeBuilder<GunController>& t) {
  t.field("audio", &GunController::audio);
  t.field("shoot", &GunController::shoot);
  t.field("FireParticle", &GunController::FireParticle);
  t.field("fireLight", &GunController::fireLight);
  t.field("delay", &GunController::delay);
  t.field("fireTime", &GunController::fireTime);
  t.field("effectsDisplayTime", &GunController::effectsDisplayTime);
}

void GunController::onUpdate() {
  fireTime += static_cast<float>(sc::Time::deltaTime());
  if (fireHeld()) Shoot();
  // Every frame past the display time, not once: a shot in this very frame (delay 0) goes dark
  // again at once.
  if (fireTime >= delay * effectsDisplayTime) Enabled();
}

void GunController::Shoot() {
  // The comparison is strict, so with delay 0 a frame of zero game time fires nothing.
  if (!(fireTime > delay)) return;
  fireTime = 0.0f;
  if (sc::AudioSource* a = audio.get()) a->PlayOneShot(shoot);
  sc::setActive(FireParticle, true);
  if (sc::Light* l = fireLight.get()) l->setEnabled(true);
}

void GunController::Enabled() {
  sc::setActive(FireParticle, false);
  if (sc::Light* l = fireLight.get()) l->setEnabled(false);
}

SC_REGISTER_COMPONENT(GunController)

}  // namespace game
