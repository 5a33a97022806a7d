/*
 * Emits, ages and moves the particles of each effect in the world. Every update matches effects to
 * emitters by handle, creates missing emitters, adds the particles due, steps them all and then
 * drops emitters whose effect was not found. Each emitter carries its own random state and its
 * fraction of an unemitted particle from one update to the next.
 */
#include "platform/render/ParticleSim.h"

#include "platform/render/ParticleEffect.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <cmath>

namespace sc {
namespace {

// A xorshift step that advances the caller's state, which must not be zero, as zero would only
// yield zero. The low 24 bits fit a float exactly, and the result runs from 0 to 1 with both ends
// included.
float rand01(std::uint32_t& s) {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return float(s & 0xFFFFFF) / float(0xFFFFFF);
}
float randRange(std::uint32_t& s, float lo, float hi) { return lo + (hi - lo) * rand01(s); }
// Even over the sphere: a uniform height z with a uniform angle does not crowd the poles.
glm::vec3 randUnit(std::uint32_t& s) {
  const float z = randRange(s, -1, 1), a = randRange(s, 0, 6.2831853f), r = std::sqrt(1 - z * z);
  return {r * std::cos(a), z, r * std::sin(a)};
}
glm::vec4 tint(glm::vec3 c, float a, const Color& t) {
  return {c.r * t.r, c.g * t.g, c.b * t.b, a * t.a};
}

const glm::vec3 kConfetti[] = {{0.95f, 0.25f, 0.3f}, {0.2f, 0.6f, 0.95f},  {0.98f, 0.85f, 0.2f},
                               {0.3f, 0.85f, 0.4f},  {0.85f, 0.4f, 0.95f}, {1.0f, 0.55f, 0.15f}};

}  // namespace

// Any other name, an empty one included, counts as smoke.
ParticleSim::Kind ParticleSim::kindOf(const std::string& e) {
  if (e == "fire") return Kind::Fire;
  if (e == "rain") return Kind::Rain;
  if (e == "sparks") return Kind::Sparks;
  if (e == "confetti") return Kind::Confetti;
  if (e == "water") return Kind::Water;
  return Kind::Smoke;
}

std::size_t ParticleSim::count() const {
  std::size_t n = 0;
  for (const Emitter& e : emitters_) n += e.particles.size();
  return n;
}

void ParticleSim::emit(Emitter& e, const ParticleEffect& fx, int n) {
  const Transform& t = fx.transform();
  const glm::mat4 m = t.localToWorld();
  // Normalised so that the object's scale does not change the particles' speed. The spawn box does
  // scale and turn with the object, since its points go through the full matrix.
  const glm::vec3 up = glm::normalize(t.up()), fwd = glm::normalize(t.forward());
  // At the ceiling the rest of this batch is dropped, not owed to a later update.
  for (int i = 0; i < n && e.particles.size() < kMaxParticles; ++i) {
    Particle p;
    const glm::vec3 local(randRange(e.rng, -0.5f, 0.5f) * fx.area.x,
                          randRange(e.rng, -0.5f, 0.5f) * fx.area.y,
                          randRange(e.rng, -0.5f, 0.5f) * fx.area.z);
    p.position = glm::vec3(m * glm::vec4(local, 1.0f));
    // The floor keeps the age / life division in step valid even for a lifetime of 0.
    p.life = std::max(0.05f, fx.lifetime * randRange(e.rng, 0.6f, 1.0f));
    p.size = fx.size * randRange(e.rng, 0.7f, 1.3f);
    p.spin = randRange(e.rng, -6.0f, 6.0f);
    switch (e.kind) {
      case Kind::Fire:
        p.velocity =
            up * fx.speed * randRange(e.rng, 0.6f, 1.0f) + randUnit(e.rng) * 0.25f * fx.speed;
        break;
      case Kind::Smoke:
        p.velocity = up * fx.speed * 0.5f + randUnit(e.rng) * 0.15f * fx.speed;
        break;
      case Kind::Rain: p.velocity = {0.0f, -fx.speed * randRange(e.rng, 0.9f, 1.1f), 0.0f}; break;
      case Kind::Sparks: {
        glm::vec3 d = randUnit(e.rng);
        // Directions pointing below the emitter are mirrored, so sparks fill only the upper half.
        if (glm::dot(d, up) < 0) d = glm::reflect(d, up);
        p.velocity = d * fx.speed * randRange(e.rng, 0.5f, 1.5f);
        break;
      }
      case Kind::Confetti:
        p.velocity =
            up * fx.speed * randRange(e.rng, 0.7f, 1.2f) + randUnit(e.rng) * 0.4f * fx.speed;
        // The factor stays below 6 because rand01 can return exactly 1: 5.99 still cuts down to
        // index 5, the last colour.
        p.color = glm::vec4(kConfetti[std::size_t(rand01(e.rng) * 5.99f)], 1.0f);
        break;
      case Kind::Water:
        p.velocity =
            fwd * fx.speed * randRange(e.rng, 0.92f, 1.05f) + randUnit(e.rng) * 0.04f * fx.speed;
        break;
    }
    e.particles.push_back(p);
  }
}

// Ages each particle, sets its colour and velocity by kind, then moves it with the new velocity.
// The expired are removed only after the loop, so it never walks a list that is changing.
void ParticleSim::step(Emitter& e, const ParticleEffect& fx, float dt) {
  const Color& c = fx.color;
  for (Particle& p : e.particles) {
    p.age += dt;
    const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
    switch (e.kind) {
      case Kind::Fire: {
        // Exponential drag slows particles by the same share per second whatever the frame rate.
        p.velocity *= std::exp(-1.2f * dt);
        const glm::vec3 hot(1.0f, 0.9f, 0.45f), warm(1.0f, 0.45f, 0.08f), cool(0.6f, 0.12f, 0.05f);
        // Two blends that meet at t = 0.4; at t = 0.7 the colour is halfway from warm to cool.
        const glm::vec3 col =
            t < 0.4f ? glm::mix(hot, warm, t / 0.4f) : glm::mix(warm, cool, (t - 0.4f) / 0.6f);
        p.color = tint(col, (1.0f - t) * 0.9f, c);
        break;
      }
      case Kind::Smoke:
        p.velocity *= std::exp(-0.6f * dt);
        // Smoke fades in over the first sixth of its life while also thinning out towards the end.
        p.color =
            tint(glm::vec3(0.45f + 0.2f * t), 0.55f * (1.0f - t) * std::min(1.0f, t * 6.0f), c);
        break;
      case Kind::Rain: p.color = tint({0.75f, 0.82f, 0.95f}, 0.55f, c); break;
      case Kind::Sparks:
        p.velocity.y -= 9.8f * dt;
        p.color = tint(glm::mix(glm::vec3(1.0f, 0.95f, 0.7f), glm::vec3(1.0f, 0.5f, 0.1f), t),
                       1.0f - t, c);
        break;
      case Kind::Confetti:
        p.velocity.y -= 4.0f * dt;
        p.velocity *= std::exp(-1.5f * dt);
        p.velocity.x += std::sin(p.age * 5.0f + p.spin) * 2.0f * dt;
        // Only alpha changes, so the piece keeps the colour picked in emit. It holds full alpha
        // until t = 0.75, then fades.
        p.color.a = c.a * std::min(1.0f, (1.0f - t) * 4.0f);
        break;
      case Kind::Water:
        p.velocity.y -= 9.8f * dt;
        p.color = tint({0.8f, 0.9f, 1.0f}, 0.75f * (1.0f - t * t), c);
        break;
    }
    p.position += p.velocity * dt;
  }
  std::erase_if(e.particles, [](const Particle& p) { return p.age >= p.life; });
}

void ParticleSim::update(World& world, double dt) {
  // Marks are cleared first; an emitter left unmarked after the loop has lost its effect.
  for (Emitter& e : emitters_) e.seen = false;
  const double now = world.clock().time();
  for (ParticleEffect* fx : world.findComponents<ParticleEffect>()) {
    auto it = std::find_if(emitters_.begin(), emitters_.end(),
                           [&](const Emitter& e) { return e.effect == fx->handle(); });
    if (it == emitters_.end()) {
      Emitter e;
      e.effect = fx->handle();
      // Mixing in the handle's index gives effects with different indices different random
      // sequences.
      e.rng = 0x9E3779B9u ^ (fx->handle().index * 2654435761u);
      emitters_.push_back(e);
      // push_back may move the whole list, so the iterator is taken again.
      it = emitters_.end() - 1;
    }
    Emitter& e = *it;
    e.seen = true;
    e.kind = kindOf(fx->effect);
    const bool emitting = fx->isPlaying() && (fx->looping || now - fx->playedAt() < fx->lifetime);
    if (emitting && fx->rate > 0.0f) {
      // Whole particles are emitted and the fraction is kept: a rate of 30 at 1/60 s adds 0.5 per
      // update, so one appears every second update.
      e.carry += double(fx->rate) * dt;
      const int n = int(e.carry);
      e.carry -= n;
      emit(e, *fx, n);
    }
    // Runs for stopped effects too, so particles already in the air live out their time.
    step(e, *fx, float(dt));
  }
  // An effect that is gone or hidden takes its particles with it.
  std::erase_if(emitters_, [](const Emitter& e) { return !e.seen; });
}

}  // namespace sc
