/*
 * Holds the play state of particle effects and runs the simple animation clips. ParticleEffect
 * only records whether and since when it plays; Animator moves, turns, scales or fades its object
 * in the late update.
 */
#include "platform/render/ParticleEffect.h"

#include "platform/scene/World.h"

#include <cmath>

namespace sc {

void ParticleEffect::describe(TypeBuilder<ParticleEffect>& t) {
  t.field("effect", &ParticleEffect::effect)
      .field("color", &ParticleEffect::color)
      .field("rate", &ParticleEffect::rate)
      .field("lifetime", &ParticleEffect::lifetime)
      .field("speed", &ParticleEffect::speed)
      .field("size", &ParticleEffect::size)
      .field("area", &ParticleEffect::area)
      .field("playOnAwake", &ParticleEffect::playOnAwake)
      .field("looping", &ParticleEffect::looping)
      .field("playing", &ParticleEffect::playing_)
      .op("Play", &ParticleEffect::Play)
      .op("Stop", &ParticleEffect::Stop);
}

void ParticleEffect::Play() {
  playing_ = true;
  // A non-looping effect measures its emission time from here, so playing again restarts it.
  playedAt_ = world().clock().time();
}

void ParticleEffect::Stop() { playing_ = false; }

void ParticleEffect::onEnable() {
  if (playOnAwake) Play();
}

void Animator::describe(TypeBuilder<Animator>& t) {
  t.field("clip", &Animator::clip)
      .field("speed", &Animator::speed)
      .field("amount", &Animator::amount)
      .field("alpha", &Animator::alpha);
}

void Animator::onLateUpdate() {
  // A disabled animator leaves the object where it stopped, as the game expects.
  if (clip.empty()) return;
  // The rest pose is taken once, at the first update with a clip. Bob, slide and pulse are worked
  // out from it each frame, so they do not drift.
  if (!captured_) {
    basePosition_ = transform().localPosition();
    baseScale_ = transform().localScale();
    captured_ = true;
  }
  time_ += Time::deltaTime() * speed;
  // One full wave per second at speed 1: after 0.25 s the sine is 1 and a bob stands at its full
  // amount.
  const float s = static_cast<float>(std::sin(time_ * 2.0 * 3.14159265358979));
  if (clip == "bob" || clip == "slide")
    transform().setLocalPosition(basePosition_ + amount * s);
  else if (clip == "spin")
    transform().rotate({0, 1, 0}, static_cast<float>(Time::deltaTime() * speed * 360.0));
  else if (clip == "pulse")
    transform().setLocalScale(baseScale_ * (1.0f + 0.1f * s));
  else if (clip == "fade")
    alpha = 0.5f + 0.5f * s;
}

SC_REGISTER_COMPONENT(ParticleEffect)
SC_REGISTER_COMPONENT(Animator)

}  // namespace sc
