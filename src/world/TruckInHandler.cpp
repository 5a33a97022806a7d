/*
 * Covers the screen when a "Player" collider enters, exchanges the character's objects for the
 * truck's behind the cover, then uncovers it and sets siren, siren buttons and pause button. The
 * zone hides only its mesh midway and deactivates its whole object as the last step, after the
 * sequence has done its work.
 */
#include "world/TruckInHandler.h"

#include "core/ProgressKeys.h"
#include "mission/GameManager.h"
#include "mission/UIManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/World.h"
#include "platform/ui/Widgets.h"
#include "world/WorldLinks.h"

namespace game {
void TruckInHandler::describe(sc::TypeBuilder<TruckInHandler>& t) {
  t.field("CharacterObjs", &TruckInHandler::CharacterObjs)
      .field("TruckObjs", &TruckInHandler::TruckObjs)
      .field("FadeInFadeOutImage", &TruckInHandler::FadeInFadeOutImage)
      .field("SirenSource", &TruckInHandler::SirenSource)
      .op("FadeInOut", &TruckInHandler::FadeInOut);
}

// Assigned without a test, so the zone that started last holds the reference.
void TruckInHandler::onStart() { instance = this; }

void TruckInHandler::onTriggerEnter(sc::Collider& other) {
  if (other.gameObject().compareTag("Player")) startSequence(FadeInOut());
}

// Without an image the sequence ends here, and the exchange of objects does not happen either.
sc::Sequence TruckInHandler::FadeInOut() {
  sc::Image* image = FadeInFadeOutImage.get();
  if (!image) co_return;
  image->gameObject().setActive(true);
  sc::Color color = image->color;
  // Looks the image up on each call, since it may vanish during a wait; only alpha changes, the
  // other channels stay as first read.
  auto apply = [&](float alpha) {
    color.a = alpha;
    if (sc::Image* img = FadeInFadeOutImage.get()) img->color = color;
  };
  apply(0);
  float i = 0;
  co_await sc::nextFrame();

  // With frames of 0.25 seconds alpha goes 0.25, 0.5, 0.75, 1, and the next sum, 1.25, ends the
  // loop. Uneven frames can overshoot earlier, so the apply(1) below guarantees full cover before
  // the exchange.
  for (;;) {
    i += static_cast<float>(sc::Time::deltaTime());
    if (i > 1) break;
    apply(i);
    co_await sc::nextFrame();
  }
  apply(1);
  if (auto* renderer = gameObject().getComponent<sc::MeshRenderer>()) renderer->setEnabled(false);
  for (const auto& o : CharacterObjs) sc::setActive(o, false);
  for (const auto& o : TruckObjs) sc::setActive(o, true);
  co_await sc::seconds(kHold);

  i = 1;
  apply(1);
  co_await sc::nextFrame();
  for (;;) {
    i -= static_cast<float>(sc::Time::deltaTime());
    if (i <= 0) break;
    apply(i);
    co_await sc::nextFrame();
  }
  apply(0);
  if (sc::Image* img = FadeInFadeOutImage.get()) img->gameObject().setActive(false);

  GameManager* director = GameManager::instance.get();
  const bool sound = keys::Sound.get() != 0;
  // Must follow the activation of TruckObjs: siren() may search by name among active objects, and
  // the truck's siren may only just have become one.
  if (sc::AudioSource* s = siren()) sound ? s->Play() : s->Stop();
  if (director) {
    sc::setActive(director->siranBtnOn, sound);
    sc::setActive(director->siranBtn0ff, !sound);
  }
  if (UIManager* results = UIManager::instance.get()) sc::setActive(results->pausebutton, true);
  gameObject().setActive(false);
}

sc::AudioSource* TruckInHandler::siren() {
  if (sc::AudioSource* set = SirenSource.get()) return set;
  // Left empty, the zone sounds whichever vehicle is boarded: the one "SirenSource" that is
  // active, as the director's siren buttons find it, so those buttons stop what it started.
  sc::GameObject* named = world().find("SirenSource");
  return named ? named->getComponent<sc::AudioSource>() : nullptr;
}

SC_REGISTER_COMPONENT(TruckInHandler)

}  // namespace game
