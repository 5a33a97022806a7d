// Cost of one fixed step of the physics world (bodies, triggers, raycasts) and of the Detour
// crowd. Each iteration is one frame of 0.02 s, which runs exactly one fixed step.
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/World.h"
#include "platform/services/Log.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

// Counts trigger hooks, so that delivering them is part of the cost.
class HookCounter : public sc::Component {
public:
  static void describe(sc::TypeBuilder<HookCounter>&) {}
  void onTriggerEnter(sc::Collider&) override { ++hooks; }
  void onTriggerStay(sc::Collider&) override { ++hooks; }
  void onTriggerExit(sc::Collider&) override { ++hooks; }
  static inline long hooks = 0;
};
SC_REGISTER_COMPONENT(HookCounter)

void box(sc::World& w, glm::vec3 at, glm::vec3 size, bool trigger = false,
         sc::GameObject* parent = nullptr) {
  sc::GameObject& o = w.createObject(trigger ? "Zone" : "Wall", parent);
  o.transform().setPosition(at);
  auto& c = o.addComponent<sc::BoxCollider>();
  c.size = size;
  c.isTrigger = trigger;
  if (trigger) o.addComponent<HookCounter>();
}

// Bodies flying about a closed 60 x 20 x 60 hall without gravity or losses, so they never
// settle; trigger zones stand in their way.
void BM_PhysicsFixedStep(benchmark::State& state) {
  const int bodies = static_cast<int>(state.range(0));
  const int triggers = static_cast<int>(state.range(1));
  const int rays = static_cast<int>(state.range(2));
  const int statics = static_cast<int>(state.range(3));
  const bool nested = state.range(4) != 0;
  sc::Log::setEcho(false);
  sc::World w;
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  box(w, {0, -0.5f, 0}, {62, 1, 62});
  box(w, {0, 20.5f, 0}, {62, 1, 62});
  box(w, {-30.5f, 10, 0}, {1, 20, 62});
  box(w, {30.5f, 10, 0}, {1, 20, 62});
  box(w, {0, 10, -30.5f}, {62, 20, 1});
  box(w, {0, 10, 30.5f}, {62, 20, 1});
  // A city's worth of buildings outside the hall: they cost the per-step check of static poses.
  // Nested, they stand in blocks of ten under one city object, as the game's scenes have them.
  sc::GameObject* city = nested ? &w.createObject("City") : nullptr;
  sc::GameObject* block = nullptr;
  for (int i = 0; i < statics; ++i) {
    if (nested && i % 10 == 0) block = &w.createObject("Block", city);
    box(w, {100.0f + (i % 40) * 12.0f, 5, (i / 40) * 12.0f}, {8, 10, 8}, false, block);
  }
  for (int i = 0; i < triggers; ++i)
    box(w, {u(rng) * 25, 10 + u(rng) * 8, u(rng) * 25}, {4, 4, 4}, true);
  for (int i = 0; i < bodies; ++i) {
    sc::GameObject& o = w.createObject("Crate");
    o.transform().setPosition({u(rng) * 27, 10 + u(rng) * 8, u(rng) * 27});
    auto& c = o.addComponent<sc::SphereCollider>();
    c.radius = 0.5f;
    c.bounciness = 1.0f;
    c.friction = 0.0f;
    auto& rb = o.addComponent<sc::Rigidbody>();
    rb.useGravity = false;
    rb.angularDrag = 0;
    rb.velocity = glm::vec3(u(rng), u(rng), u(rng)) * 8.0f;
  }
  std::vector<std::pair<glm::vec3, glm::vec3>> casts;
  for (int i = 0; i < rays; ++i)
    casts.push_back({{u(rng) * 25, 10 + u(rng) * 8, u(rng) * 25}, {u(rng), u(rng) * 0.3f, u(rng)}});
  auto& physics = w.system<sc::PhysicsWorld>();
  for (int i = 0; i < 50; ++i) w.step(0.02);  // past the first contacts
  HookCounter::hooks = 0;
  long hits = 0;
  for (auto _ : state) {
    w.step(0.02);
    for (const auto& [from, dir] : casts) {
      sc::RaycastHit hit;
      hits += physics.raycast(from, dir, 20.0f, hit);
    }
  }
  state.counters["hooks/step"] = benchmark::Counter(static_cast<double>(HookCounter::hooks),
                                                    benchmark::Counter::kAvgIterations);
  state.counters["hits/step"] =
      benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsFixedStep)
    ->ArgNames({"bodies", "triggers", "rays", "statics", "nested"})
    ->Args({50, 20, 50, 0, 0})
    ->Args({300, 60, 50, 0, 0})
    ->Args({50, 20, 50, 1000, 0})
    ->Args({5, 2, 10, 5000, 0})  // a city: thousands of buildings that never move, a few cars
    ->Args({5, 2, 10, 5000, 1})
    ->Unit(benchmark::kMicrosecond);

// A crowd crossing a 100 x 100 yard with a grid of blocks; each agent picks a new destination
// when it arrives.
void BM_CrowdStep(benchmark::State& state) {
  const int agents = static_cast<int>(state.range(0));
  sc::Log::setEcho(false);
  sc::World w;
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> u(-45.0f, 45.0f);
  sc::GameObject& yard = w.createObject("Yard");
  yard.transform().setPosition({0, -0.5f, 0});
  yard.addComponent<sc::BoxCollider>().size = {100, 1, 100};
  yard.addComponent<sc::NavSurface>();
  for (int x = -3; x <= 3; ++x)
    for (int z = -3; z <= 3; ++z) box(w, {x * 13.0f + 6, 1, z * 13.0f + 6}, {6, 2, 6});
  std::vector<sc::NavAgent*> crowd;
  for (int i = 0; i < agents; ++i) {
    sc::GameObject& o = w.createObject("Car");
    o.transform().setPosition({u(rng), 0, u(rng)});
    auto& a = o.addComponent<sc::NavAgent>();
    a.setDestination({u(rng), 0, u(rng)});
    crowd.push_back(&a);
  }
  for (int i = 0; i < 5; ++i) w.step(0.02);  // the mesh is built in the first frame
  for (auto _ : state) {
    for (sc::NavAgent* a : crowd)
      if (a->hasArrived()) a->setDestination({u(rng), 0, u(rng)});
    w.step(0.02);
  }
  state.counters["polygons"] = w.system<sc::NavMeshSystem>().polygonCount();
}
BENCHMARK(BM_CrowdStep)->ArgName("agents")->Arg(40)->Unit(benchmark::kMicrosecond);

// Building the mesh of a district: a square of streets between blocks of buildings.
void BM_NavMeshBuild(benchmark::State& state) {
  const float side = static_cast<float>(state.range(0));
  sc::Log::setEcho(false);
  sc::World w;
  sc::GameObject& streets = w.createObject("Streets");
  streets.transform().setPosition({0, -0.5f, 0});
  streets.addComponent<sc::BoxCollider>().size = {side, 1, side};
  streets.addComponent<sc::NavSurface>();
  const int blocks = static_cast<int>(side / 25.0f);
  for (int x = 0; x < blocks; ++x)
    for (int z = 0; z < blocks; ++z)
      box(w, {(x + 0.5f) * 25.0f - side / 2, 5, (z + 0.5f) * 25.0f - side / 2}, {15, 10, 15});
  auto& nav = w.system<sc::NavMeshSystem>();
  for (auto _ : state) benchmark::DoNotOptimize(nav.rebuild());
  state.counters["polygons"] = nav.polygonCount();
}
BENCHMARK(BM_NavMeshBuild)->ArgName("side")->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
