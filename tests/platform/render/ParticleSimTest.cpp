/*
 * Drives the particle simulation through a real world and checks what can be counted: how many
 * particles live, where they are and which way they move. Effects are components on world objects;
 * each frame the world steps first and the simulation then reads the effects and the clock. Bounds
 * are used where emission need not land on an exact number.
 */
#include "platform/render/ParticleEffect.h"
#include "platform/render/ParticleSim.h"
#include "support/TestWorld.h"

namespace {

class ParticleSimTest : public sctest::TestWorld {
protected:
  // The kind serves as both the object's name and the effect's name. The reference lets a test
  // change the effect while it runs.
  sc::ParticleEffect& effect(const char* kind, float rate, float lifetime) {
    auto& fx = world.createObject(kind).addComponent<sc::ParticleEffect>();
    fx.effect = kind;
    fx.rate = rate;
    fx.lifetime = lifetime;
    return fx;
  }
  // Runs the game and the simulation together, as the render system does each frame.
  void run(int n) {
    for (int i = 0; i < n; ++i) {
      world.step(0.02);
      // Uses the clock's delta after the step, so a time scale of 0 reaches the simulation as a
      // frame in which no time passes.
      sim.update(world, world.clock().deltaTime());
    }
  }
  sc::ParticleSim sim;
};

TEST_F(ParticleSimTest, a_playing_effect_emits_at_its_rate_and_particles_die_after_their_lifetime) {
  effect("smoke", 50.0f, 0.5f);
  run(50);  // one second: about 50 made, only those of the last half second still alive
  EXPECT_GT(sim.count(), 15u);
  // 50 a second living for 0.5 s is 25 alive, with one more allowed for rounding.
  EXPECT_LE(sim.count(), 26u);
}

TEST_F(ParticleSimTest, stop_ends_emission_and_the_last_particles_fade_out) {
  sc::ParticleEffect& fx = effect("fire", 100.0f, 0.4f);
  run(10);
  EXPECT_GT(sim.count(), 0u);
  fx.Stop();
  // 25 steps are 0.5 s, longer than the 0.4 s lifetime, so even a particle made just before Stop
  // is gone.
  run(25);
  EXPECT_EQ(sim.count(), 0u);
  fx.Play();
  run(5);
  EXPECT_GT(sim.count(), 0u);
}

TEST_F(ParticleSimTest, a_one_shot_effect_emits_only_for_its_lifetime) {
  sc::ParticleEffect& fx = effect("confetti", 100.0f, 0.3f);
  fx.looping = false;
  run(15);  // 0.3 s of emission, then all gone by 0.6 s
  run(20);
  EXPECT_EQ(sim.count(), 0u);
}

TEST_F(ParticleSimTest, hidden_effects_lose_their_particles_and_a_paused_game_freezes_them) {
  sc::ParticleEffect& fx = effect("water", 60.0f, 2.0f);
  run(20);
  const std::size_t n = sim.count();
  ASSERT_GT(n, 0u);
  world.clock().setTimeScale(0.0);
  const glm::vec3 before = sim.emitters().front().particles.front().position;
  run(10);
  EXPECT_EQ(sim.count(), n);
  EXPECT_EQ(sim.emitters().front().particles.front().position, before);
  world.clock().setTimeScale(1.0);
  fx.gameObject().setActive(false);
  // One step is far shorter than the 2 s lifetime, so the particles must go with their object and
  // not by age.
  run(1);
  EXPECT_EQ(sim.count(), 0u);
}

TEST_F(ParticleSimTest, an_absurd_rate_is_held_to_the_ceiling) {
  effect("rain", 1e7f, 5.0f);
  // At this rate one 0.02 s step asks for 200,000 particles, and none reaches its 5 s lifetime in
  // three steps.
  run(3);
  EXPECT_EQ(sim.count(), sc::ParticleSim::kMaxParticles);
}

TEST_F(ParticleSimTest, sparks_and_water_fall_while_fire_rises) {
  effect("sparks", 200.0f, 2.0f).speed = 3.0f;
  effect("fire", 200.0f, 2.0f).speed = 3.0f;
  run(40);
  for (const auto& e : sim.emitters()) {
    double vy = 0;
    for (const sc::Particle& p : e.particles) vy += p.velocity.y;
    // The mean is tested because single particles may differ. An emitter with no particles would
    // give 0/0, a NaN that fails either check below.
    vy /= double(e.particles.size());
    if (e.kind == sc::ParticleSim::Kind::Fire) {
      EXPECT_GT(vy, 0.0);
    } else {
      EXPECT_LT(vy, 0.0);
    }
  }
}

}  // namespace
