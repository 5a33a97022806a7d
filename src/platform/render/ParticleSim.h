#pragma once
// Moves the particles of every playing effect; the renderer draws what is here. Particles live
// in world space, so a moving emitter leaves a trail. Each effect reads its fields this way:
//   fire      rises along the object's up at `speed`, yellow to red, glowing
//   smoke     rises slowly at half `speed`, grows and fades, grey
//   rain      falls straight down at `speed` from the emitter box (`area`)
//   sparks    bursts out and falls under gravity, glowing streaks
//   confetti  shoots up, tumbles and flutters down, bright pieces
//   water     a jet along the object's forward at `speed`, falling under gravity
// `color` tints the effect's own palette; a non-looping effect emits for `lifetime` seconds.
#include "platform/scene/Handle.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace sc {

class World;
class ParticleEffect;

struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  glm::vec4 color{1.0f};
  float age = 0, life = 1, size = 0.3f, spin = 0;
};

class ParticleSim {
public:
  enum class Kind { Fire, Smoke, Rain, Sparks, Confetti, Water };

  struct Emitter {
    Handle effect;
    Kind kind = Kind::Smoke;
    std::vector<Particle> particles;
    double carry = 0.0;  // part of a particle owed from the last step
    std::uint32_t rng = 1;
    bool seen = false;
  };

  // A ceiling per effect, so that a scene with an absurd rate cannot stall the frame.
  static constexpr std::size_t kMaxParticles = 3000;

  static Kind kindOf(const std::string& effect);
  static bool additive(Kind k) { return k == Kind::Fire || k == Kind::Sparks; }
  // Streaks are stretched along their motion; confetti are flat pieces.
  static bool streak(Kind k) { return k == Kind::Rain || k == Kind::Sparks || k == Kind::Water; }

  // Advances every effect by dt scaled seconds (nothing moves while the game is paused).
  void update(World& world, double dt);
  const std::vector<Emitter>& emitters() const { return emitters_; }
  std::size_t count() const;

private:
  void emit(Emitter& e, const ParticleEffect& fx, int n);
  void step(Emitter& e, const ParticleEffect& fx, float dt);

  std::vector<Emitter> emitters_;
};

}  // namespace sc
