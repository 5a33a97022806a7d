// Windowed start to the first frame, as `sirencity` starts: the scene list read, the window and
// its GL context opened with the renderer's shaders, the store opened, the boot scene made, and
// its first frame drawn and swapped. The process's own start (loading the program) is not in
// it. Cold: the cache folder ($XDG_CACHE_HOME/sirencity) empty, as on a first start; warm: as on
// every later one. Needs a display (xvfb-run -a -s "-screen 0 1280x720x24"); without one it
// prints a line and exits 0.
// Counters: start_ms (the time reported), open_ms the window and renderer, scene_ms the boot
// scene made, frame_ms its first frame.
#include "BenchSupport.h"
#include "app/Caches.h"
#include "app/Session.h"
#include "app/WindowLoop.h"
#include "platform/services/Log.h"
#include "platform/services/Reachability.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
double msBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

bench::ScratchDir* g_cache = nullptr;

bool startOnce(benchmark::State& state) {
  bench::ScratchDir data("sirencity-start-bench-");
  const auto t0 = Clock::now();
  app::turnOnCaches();
  app::Session session;
  std::string error;
  if (data.path.empty() || !session.readScenes(error)) {
    state.SkipWithError(error.c_str());
    return false;
  }
  session.openStore(data.path);
  app::WindowOptions wo;
  wo.vsync = false;
  wo.sound = false;
  wo.maxFrames = 1;
  app::WindowLoop window(session.world(), wo);
  if (!window.open(error)) {
    state.SkipWithError(error.c_str());
    return false;
  }
  const auto t1 = Clock::now();
  if (!session.start(data.path, nullptr, error)) {
    state.SkipWithError(error.c_str());
    return false;
  }
  const auto t2 = Clock::now();
  window.run();
  const auto t3 = Clock::now();
  state.SetIterationTime(msBetween(t0, t3) / 1e3);
  state.counters["start_ms"] = msBetween(t0, t3);
  state.counters["open_ms"] = msBetween(t0, t1);
  state.counters["scene_ms"] = msBetween(t1, t2);
  state.counters["frame_ms"] = msBetween(t2, t3);
  return true;
}

void BM_WindowStartCold(benchmark::State& state) {
  for (auto _ : state) {
    // Only the game's own cache: the GL driver's shader cache beside it stays, as on a machine
    // that has run any GL program before.
    std::error_code ec;
    std::filesystem::remove_all(g_cache->path / "sirencity", ec);
    if (!startOnce(state)) break;
  }
}

void BM_WindowStartWarm(benchmark::State& state) {
  for (auto _ : state)
    if (!startOnce(state)) break;
}

}  // namespace

int main(int argc, char** argv) {
  sc::Log::setEcho(false);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  sc::Reachability::setOverride(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::printf("start-up bench skipped: %s\n", SDL_GetError());
    return 0;
  }
  SDL_Quit();
  bench::ScratchDir cache("sirencity-start-cache-");
  g_cache = &cache;
  setenv("XDG_CACHE_HOME", cache.path.c_str(), 1);
  for (auto* b : {benchmark::RegisterBenchmark("BM_WindowStartCold", BM_WindowStartCold),
                  benchmark::RegisterBenchmark("BM_WindowStartWarm", BM_WindowStartWarm)})
    b->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
