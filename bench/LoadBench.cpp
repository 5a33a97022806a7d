// Gameplay scene load as the player waits for it: the level selection's loading panel has read
// the gameplay scene behind its gate; the tap opens the gate, and the bench times from there to
// the end of the first full gameplay frame (the scene's objects made, the old scene gone, the
// navigation mesh in place, every component's start, and in a window the draw and the swap).
// Headless always; in a window when there is a display (xvfb-run -a -s "-screen 0 1280x720x24"),
// else that row is skipped with a line.
// The panel stays at its gate for the 1.5 real seconds the game waits after the quickest tap, so
// whatever it gets ready meanwhile (in a window, the meshes, textures and shader code of the
// first frame) is ready, as for a player.
// Counters: gate_ms the whole wait (the time reported), switch_ms the frame that makes the scene,
// first_ms the first gameplay frame; parse_frames the frames the panel needed to reach its gate,
// wait_frames the panel's frames at the gate and wait_max_ms the longest of them, warmup_left the
// pieces of the first frame's work the window had not done when the gate opened.
#include "BenchSupport.h"
#include "app/Session.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/scene/World.h"
#include "platform/scenes/SceneManager.h"
#include "platform/services/Log.h"
#include "platform/services/Reachability.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiInputSystem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

namespace {

constexpr double kStep = 0.02;
constexpr double kTapToGateMs = 1500.0;          // the loading panel's wait after the tap
constexpr double kPanelFrameMs = 1000.0 / 60.0;  // its frames, as a window in step with the display
sc::Window* g_window = nullptr;                  // null: headless only

// With SIRENCITY_BENCH_PERF_CTL naming perf's control fifo (perf record --control
// fifo:FIFO -D -1), only the gate's wait is recorded: perf is switched on as the gate opens and
// off after the first gameplay frame.
void perfControl(const char* command) {
  static const char* fifo = std::getenv("SIRENCITY_BENCH_PERF_CTL");
  if (!fifo) return;
  if (FILE* f = std::fopen(fifo, "w")) {
    std::fputs(command, f);
    std::fclose(f);
  }
}

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

void loadOnce(benchmark::State& state, bool windowed) {
  bench::ScratchDir data("sirencity-load-bench-");
  app::Session session;
  sc::RenderSystem* render = nullptr;
  if (windowed) {
    render = &session.world().system<sc::RenderSystem>();
    if (!render->attach(g_window->pixelSize(), g_window->gles()))
      return state.SkipWithError("the renderer did not attach");
    session.world().system<sc::UiInputSystem>();
  }
  std::string error;
  if (data.path.empty() || !session.readScenes(error)) return state.SkipWithError(error.c_str());
  session.openStore(data.path);
  sc::Prefs::setInt("levelno", 1);
  const sc::SceneEntry* selection = session.resolve("LevelSelection");
  if (!selection || !session.start(data.path, selection, error))
    return state.SkipWithError(error.empty() ? "no level selection" : error.c_str());
  const auto frame = [&] {
    session.world().step(kStep);
    if (windowed) g_window->swap();
  };
  for (int i = 0; i < 3; ++i) frame();  // the level selection is up and drawn

  std::shared_ptr<sc::AsyncLoad> load = session.scenes().loadAsync("gameplay");
  load->setActivationAllowed(false);
  int parseFrames = 0;
  while (load->progress() < 0.9f && !load->failed() && parseFrames < 100) {
    frame();
    ++parseFrames;
  }
  if (load->failed() || load->progress() < 0.9f)
    return state.SkipWithError("the gameplay scene never reached its gate");

  int waitFrames = 0;
  double waitMaxMs = 0.0;
  for (const auto w0 = Clock::now(); msSince(w0) < kTapToGateMs; ++waitFrames) {
    const auto f0 = Clock::now();
    frame();
    const double spent = msSince(f0);
    waitMaxMs = std::max(waitMaxMs, spent);
    if (spent < kPanelFrameMs)
      std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(kPanelFrameMs - spent));
  }

  const std::size_t warmupLeft = render ? render->warmupQueued() : 0;
  perfControl("enable\n");
  const auto t0 = Clock::now();
  load->setActivationAllowed(true);
  double switchMs = 0.0;
  while (session.scenes().currentName() != "gameplay" && switchMs < 60000.0) {
    const auto f0 = Clock::now();
    frame();
    switchMs = msSince(f0);
  }
  const auto f1 = Clock::now();
  frame();
  const double firstMs = msSince(f1);
  const double gateMs = msSince(t0);
  perfControl("disable\n");
  if (session.scenes().currentName() != "gameplay")
    return state.SkipWithError("the gameplay scene did not load");
  state.SetIterationTime(gateMs / 1e3);
  state.counters["gate_ms"] = gateMs;
  state.counters["switch_ms"] = switchMs;
  state.counters["first_ms"] = firstMs;
  state.counters["parse_frames"] = parseFrames;
  state.counters["wait_frames"] = waitFrames;
  state.counters["wait_max_ms"] = waitMaxMs;
  state.counters["warmup_left"] = double(warmupLeft);
  if (render) render->detach();
}

void BM_GameplayLoadHeadless(benchmark::State& state) {
  for (auto _ : state) loadOnce(state, false);
}

void BM_GameplayLoadWindow(benchmark::State& state) {
  for (auto _ : state) loadOnce(state, true);
}

}  // namespace

int main(int argc, char** argv) {
  sc::Log::setEcho(false);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  sc::Reachability::setOverride(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::unique_ptr<sc::Window> window;
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) {
    sc::WindowConfig cfg;
    cfg.title = "Siren City load bench";
    cfg.vsync = false;
    std::string error;
    window = sc::Window::open(cfg, error);
    if (!window) std::printf("load bench: no window (%s), headless only\n", error.c_str());
  } else {
    std::printf("load bench: no display, headless only\n");
  }
  g_window = window.get();
  benchmark::RegisterBenchmark("BM_GameplayLoadHeadless", BM_GameplayLoadHeadless)
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime()
      ->Iterations(1)
      ->Repetitions(5)
      ->ReportAggregatesOnly(true);
  if (g_window)
    benchmark::RegisterBenchmark("BM_GameplayLoadWindow", BM_GameplayLoadWindow)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
