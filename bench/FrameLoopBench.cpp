// Per-frame cost of the engine loop: N components, each with an every-frame hook and one timed
// sequence that waits a frame at a time.
#include "platform/scene/World.h"
#include "platform/time/Sequence.h"

#include <benchmark/benchmark.h>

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

}  // namespace

BENCHMARK_MAIN();
