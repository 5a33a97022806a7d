// Per-frame cost of the engine loop: N components, each with an every-frame hook and one timed
// sequence that waits a frame at a time; a city-shaped tree (blocks of props that have no
// every-frame hook, a few spinners among them); and switching a block of it off and on.
#include "platform/scene/World.h"
#include "platform/time/Sequence.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

class Spinner : public sc::Component {
public:
  static void describe(sc::TypeBuilder<Spinner>&) {}
  float angle = 0.0f;
  int ticks = 0;
  void onStart() override { startSequence(Tick()); }
  void onUpdate() override { angle += static_cast<float>(sc::Time::deltaTime()) * 90.0f; }
  sc::Sequence Tick() {
    for (;;) {
      ++ticks;
      co_await sc::nextFrame();
    }
  }
};
SC_REGISTER_COMPONENT(Spinner)

void BM_Frame(benchmark::State& state) {
  sc::World world;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) world.createObject("spinner").addComponent<Spinner>();
  world.step(0.02);  // starts every component and its sequence
  for (auto _ : state) world.step(0.02);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A mesh or collider stand-in: no hook runs every frame.
class Prop : public sc::Component {
public:
  static void describe(sc::TypeBuilder<Prop>&) {}
  int size = 1;
};
SC_REGISTER_COMPONENT(Prop)

// City > blocks > buildings > parts, about 3,000 objects like the gameplay scene, two props an
// object; one object in fifty spins. Returns the blocks.
std::vector<sc::GameObject*> buildCity(sc::World& world) {
  sc::GameObject& city = world.createObject("City");
  std::vector<sc::GameObject*> blocks;
  int made = 0;
  for (int b = 0; b < 60; ++b) {
    sc::GameObject& block = world.createObject("Block", &city);
    blocks.push_back(&block);
    for (int h = 0; h < 10; ++h) {
      sc::GameObject& building = world.createObject("Building", &block);
      for (int p = 0; p < 4; ++p) {
        sc::GameObject& part = world.createObject("Part", &building);
        part.addComponent<Prop>();
        part.addComponent<Prop>();
        if (++made % 50 == 0) part.addComponent<Spinner>();
      }
    }
  }
  return blocks;
}

void BM_CityFrame(benchmark::State& state) {
  sc::World world;
  buildCity(world);
  world.step(0.02);
  for (auto _ : state) world.step(0.02);
  state.counters["components"] = static_cast<double>(world.componentCount());
}
BENCHMARK(BM_CityFrame)->Unit(benchmark::kMicrosecond);

// One block (about 50 objects) off and on again, hooks included.
void BM_CityBlockToggle(benchmark::State& state) {
  sc::World world;
  const std::vector<sc::GameObject*> blocks = buildCity(world);
  world.step(0.02);
  std::size_t i = 0;
  for (auto _ : state) {
    sc::GameObject& block = *blocks[i++ % blocks.size()];
    block.setActive(false);
    block.setActive(true);
  }
}
BENCHMARK(BM_CityBlockToggle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
