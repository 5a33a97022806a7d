// Frame time of the game as a player runs it: one frame of the window loop (input, world step
// with every game component, draw, buffer swap) of the shipped scenes: the boot splash, the main
// menu, mission 1's cut scene and its ambulance driving through the city. The autoplay driver
// taps and drives as in `sirencity --autoplay`; the network reads as down (as with --network
// off), so no full-screen ad covers the frames. Every frame steps 1/30 s of game time, so each
// run measures the same frames however slow the machine is. Needs a display (run under xvfb-run
// -a -s "-screen 0 1280x720x24"); without one it prints a line and exits 0.
// Each scene is measured at 1280x720 and 1920x1080 (the display must be that large: xvfb-run -a -s
// "-screen 0 1920x1080x24"), with the game's automatic anti-aliasing unless
// SIRENCITY_BENCH_ANTIALIASING (auto, off, edge, 2x, 4x) and SIRENCITY_BENCH_RENDER_SCALE say.
// Counters: median_ms and p95_ms of the frames, cpu_ms the processor time of all the program's
// threads per frame (the software renderer draws on many), main_cpu_ms the main thread's alone
// (game, GL calls, the software renderer's vertex work and binning; less swayed by the machine's
// load than the wall times), step_ms and swap_ms the medians of the
// frame's two parts (up to the swap, and the swap; the software renderer rasterises in both),
// draws, meshes (instanced copies) and vertices of the last frame, merged the meshes drawn from
// merged groups (SIRENCITY_BENCH_BATCHING=1 turns merging on; SIRENCITY_BENCH_CULLING=0 draws
// what is hidden behind the buildings and the empty particle quads too), kmh the car's mean speed,
// scene_px the 3D scene's height. SIRENCITY_BENCH_SWAP=now shows each frame straight after it is
// drawn instead of when the next one starts drawing; SIRENCITY_BENCH_PIPELINE=0 draws each frame's
// scene before its UI instead of showing the scene drawn in the frame before (as the game does).
#include "app/Autoplay.h"
#include "app/Session.h"
#include "platform/input/SdlInput.h"
#include "platform/motion/VehicleController.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/scene/World.h"
#include "platform/services/Log.h"
#include "platform/services/Reachability.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiInputSystem.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double kStep = 1.0 / 30.0;

sc::Window* g_window = nullptr;
sc::GraphicsOptions g_graphics;
bool g_batching = false;
bool g_culling = true;
bool g_swapNow = false;
bool g_pipelined = true;

// Gives the window the benchmark's size (its two arguments); false when the display is smaller.
bool sizeWindow(benchmark::State& state) {
  const glm::ivec2 want{int(state.range(0)), int(state.range(1))};
  SDL_SetWindowSize(g_window->sdlWindow(), want.x, want.y);
  for (int i = 0; i < 50 && g_window->pixelSize() != want; ++i) {
    SDL_PumpEvents();
    SDL_Delay(10);
  }
  if (g_window->pixelSize() == want) return true;
  const glm::ivec2 got = g_window->pixelSize();
  state.SkipWithError(("the window is " + std::to_string(got.x) + "x" + std::to_string(got.y) +
                       ", not the size asked (a smaller display?)")
                          .c_str());
  return false;
}

double cpuMs(int who) {
  rusage u{};
  getrusage(who, &u);
  const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
  return ms(u.ru_utime) + ms(u.ru_stime);
}

// One run of the game in the bench's window on a data folder of its own: the boot scene as the
// program starts it, then for a mission its gameplay scene as the level selection loads it.
class Game {
public:
  explicit Game(int mission = 0) {
    char dir[] = "/tmp/sirencity-bench-XXXXXX";
    if (mkdtemp(dir)) dataDir_ = dir;
    // As the window loop does: the render and UI input systems exist before the scene loads.
    render_ = &session_.world().system<sc::RenderSystem>();
    render_->setGraphics(g_graphics);
    render_->setBatching(g_batching);
    render_->setCulling(g_culling);
    if (!g_swapNow) render_->setPresenter([this] { swap(); });
    render_->setPipelined(g_pipelined);
    ok_ = render_->attach(g_window->pixelSize(), g_window->gles());
    session_.world().system<sc::UiInputSystem>();
    std::string error;
    ok_ = ok_ && !dataDir_.empty() && session_.readScenes(error);
    ok_ = ok_ && session_.start(dataDir_, nullptr, error);
    if (!error.empty()) error_ = error;
    if (ok_ && mission > 0) {
      sc::Prefs::setInt("levelno", mission);
      const sc::SceneEntry* gameplay = session_.resolve("gameplay");
      ok_ = gameplay && session_.scenes().loadNow(*gameplay);
      if (!ok_) error_ = "the gameplay scene did not load";
    }
  }
  ~Game() {
    render_->presentPending();
    render_->setPresenter(nullptr);
    if (autoplay_) session_.world().removeSystem(autoplay_.get());
    autoplay_.reset();
    render_->detach();
    std::error_code ec;
    if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }
  sc::World& world() { return session_.world(); }
  sc::RenderSystem& render() { return *render_; }
  const app::Autoplay* autoplay() const { return autoplay_.get(); }
  std::string scene() { return session_.scenes().currentName(); }

  void startAutoplay(int mission) {
    autoplay_ = std::make_unique<app::Autoplay>(world(), mission);
    world().addSystem(autoplay_.get());
  }

  // One frame; the seconds of the swap (the software renderer finishing its drawing, the copy
  // out) go to swapMs, the rest (game, GL calls, vertex work, binning) to stepMs. As in the game,
  // a frame is shown when the next one starts drawing, after that one's game step, unless
  // SIRENCITY_BENCH_SWAP=now swaps straight after each frame.
  void frame() {
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    swapMs = 0.0;
    input_.poll(g_window->size(), g_window->pixelSize());
    world().step(kStep);
    if (!render_->framePending()) swap();
    stepMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count() - swapMs;
  }
  void swap() {
    const auto t = std::chrono::steady_clock::now();
    g_window->swap();
    swapMs +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
  }
  double stepMs = 0.0, swapMs = 0.0;

  sc::VehicleController* car() {
    for (sc::VehicleController* v : world().findComponents<sc::VehicleController>())
      if (v->isActiveAndEnabled()) return v;
    return nullptr;
  }

private:
  app::Session session_;
  std::unique_ptr<app::Autoplay> autoplay_;
  sc::SdlInput input_;
  sc::RenderSystem* render_ = nullptr;
  std::filesystem::path dataDir_;
  bool ok_ = false;
  std::string error_ = "the game did not start";
};

// Times the state's frames; `still` says after each frame whether the scene is still in the
// state being measured (else the run is reported as an error).
template <typename Still>
void measure(benchmark::State& state, Game& game, Still still, const char* what) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> ms, step, swap;
  double kmh = 0.0;
  const double cpu0 = cpuMs(RUSAGE_SELF), main0 = cpuMs(RUSAGE_THREAD);
  for (auto _ : state) {
    const auto t0 = Clock::now();
    game.frame();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    step.push_back(game.stepMs);
    swap.push_back(game.swapMs);
    if (sc::VehicleController* car = game.car()) kmh += std::abs(car->speed);
    if (!still()) {
      state.SkipWithError((std::string("left ") + what + " while measuring").c_str());
      break;
    }
  }
  if (ms.empty()) return;
  state.counters["cpu_ms"] = (cpuMs(RUSAGE_SELF) - cpu0) / double(ms.size());
  state.counters["main_cpu_ms"] = (cpuMs(RUSAGE_THREAD) - main0) / double(ms.size());
  state.counters["kmh"] = kmh / double(ms.size());
  const auto median = [](std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  state.counters["step_ms"] = median(step);
  state.counters["swap_ms"] = median(swap);
  state.counters["median_ms"] = median(ms);
  // Nearest rank, as the debug overlay counts it.
  const std::size_t rank95 = (ms.size() * 95 + 99) / 100;
  state.counters["p95_ms"] = ms[std::min(ms.size() - 1, rank95 > 0 ? rank95 - 1 : 0)];
  state.counters["draws"] = game.render().drawCalls();
  state.counters["meshes"] = game.render().meshesDrawn();
  state.counters["scene_px"] = game.render().sceneSize().y;
  state.counters["vertices"] = double(game.render().verticesDrawn());
  state.counters["merged"] = game.render().meshesMerged();
}

// Runs frames (untimed) until ready() holds; false after limit frames.
template <typename Ready> bool advance(Game& game, Ready ready, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (ready()) return true;
    game.frame();
  }
  return ready();
}

// The splash, as the game starts; without a network the main menu loads after 3 s, so 80
// frames (2.7 s) are the splash alone.
void BM_BootScene(benchmark::State& state) {
  if (!sizeWindow(state)) return;
  Game game;
  if (!game.ok()) return state.SkipWithError(game.error().c_str());
  for (int i = 0; i < 5; ++i) game.frame();  // meshes, textures and programs are built
  measure(
      state, game, [&] { return game.scene() == "Boot"; }, "the boot scene");
}

// The main menu over the garage's vehicles, where the splash goes.
void BM_MainMenu(benchmark::State& state) {
  if (!sizeWindow(state)) return;
  Game game;
  if (!game.ok()) return state.SkipWithError(game.error().c_str());
  if (!advance(
          game, [&] { return game.scene() == "Main menu"; }, 600))
    return state.SkipWithError("the main menu never loaded");
  for (int i = 0; i < 5; ++i) game.frame();
  measure(
      state, game, [&] { return game.scene() == "Main menu"; }, "the main menu");
}

// Mission 1 straight after the load: the news brief over the crash's cut scene, filmed by its
// orbiting camera. 240 frames are 8 of its 10 seconds.
void BM_GameplayCutScene(benchmark::State& state) {
  if (!sizeWindow(state)) return;
  Game game(1);
  if (!game.ok()) return state.SkipWithError(game.error().c_str());
  sc::GameObject* cut = game.world().findAny("CutScene1");
  if (!cut) return state.SkipWithError("the gameplay scene has no CutScene1");
  for (int i = 0; i < 5; ++i) game.frame();
  measure(
      state, game, [&] { return cut->activeInHierarchy(); }, "the cut scene");
}

// Mission 1 on the road: the autoplay has chosen button steering, closed the panels and drives
// the ambulance from the depot towards the supermarket, chase camera and minimap on.
void BM_GameplayDriving(benchmark::State& state) {
  if (!sizeWindow(state)) return;
  Game game(1);
  if (!game.ok()) return state.SkipWithError(game.error().c_str());
  game.startAutoplay(1);
  const auto driving = [&] {
    sc::VehicleController* car = game.car();
    return game.autoplay()->phase().rfind("driving", 0) == 0 && car && car->speed > 15.0f;
  };
  if (!advance(game, driving, 3000))
    return state.SkipWithError(
        ("never drove; the autoplay is at " + game.autoplay()->phase()).c_str());
  measure(
      state, game, [&] { return game.autoplay()->phase().rfind("driving", 0) == 0; }, "the drive");
}

BENCHMARK(BM_BootScene)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(80);
BENCHMARK(BM_MainMenu)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(150);
BENCHMARK(BM_GameplayCutScene)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(240);
BENCHMARK(BM_GameplayDriving)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(300);

}  // namespace

int main(int argc, char** argv) {
  sc::Log::setEcho(false);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // No network, so no full-screen ad covers the frames measured.
  sc::Reachability::setOverride(false);
  sc::WindowConfig cfg;
  cfg.title = "Siren City gameplay bench";
  cfg.vsync = false;
  // The scene's anti-aliasing and scale as the game chooses them, unless the environment says
  // (SIRENCITY_BENCH_SAMPLES, a sample count, is read as before).
  cfg.samples = 0;
  for (const char* name : {"SIRENCITY_BENCH_ANTIALIASING", "SIRENCITY_BENCH_SAMPLES"}) {
    const char* e = std::getenv(name);
    if (!e || !*e) continue;
    const std::optional<sc::Antialiasing> a = sc::parseAntialiasing(e);
    if (!a) {
      std::fprintf(stderr, "gameplay bench: %s=%s is not auto, off, edge, 2x or 4x\n", name, e);
      return 2;
    }
    g_graphics.antialiasing = *a;
    break;
  }
  if (const char* e = std::getenv("SIRENCITY_BENCH_BATCHING"); e && *e)
    g_batching = std::strcmp(e, "0") != 0;
  if (const char* e = std::getenv("SIRENCITY_BENCH_CULLING"); e && *e)
    g_culling = std::strcmp(e, "0") != 0;
  if (const char* e = std::getenv("SIRENCITY_BENCH_PIPELINE"); e && *e)
    g_pipelined = std::strcmp(e, "0") != 0;
  if (const char* e = std::getenv("SIRENCITY_BENCH_SWAP"); e && *e)
    g_swapNow = std::strcmp(e, "now") == 0;
  if (const char* e = std::getenv("SIRENCITY_BENCH_RENDER_SCALE"); e && *e) {
    char* end = nullptr;
    const float scale = std::strtof(e, &end);
    if (*end != '\0' || !(scale >= sc::kMinRenderScale && scale <= sc::kMaxRenderScale)) {
      std::fprintf(stderr, "gameplay bench: SIRENCITY_BENCH_RENDER_SCALE=%s is not 0.5 to 1\n", e);
      return 2;
    }
    g_graphics.renderScale = scale;
  }
  std::string error;
  std::unique_ptr<sc::Window> window = sc::Window::open(cfg, error);
  if (!window) {
    std::printf("gameplay bench skipped: %s\n", error.c_str());
    return 0;
  }
  g_window = window.get();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
