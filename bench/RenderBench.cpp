// Frame time of the window build with the whole city: one world step, the draw and the buffer
// swap, as the window loop runs them, from the preview camera over the district and from a chase
// camera's height down a street. Needs a display (run under xvfb-run); without one it prints a
// line and exits 0. Counters: median_ms and p95_ms of the frames, cpu_ms the processor time of
// all the program's threads per frame (the software renderer draws on many), draws the GL draw
// calls and meshes the meshes in view.
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/scene/World.h"
#include "platform/scenes/SceneFile.h"
#include "platform/scenes/SceneRegistry.h"
#include "platform/services/Log.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Rig {
  std::unique_ptr<sc::Window> window;
  sc::World world;
  sc::RenderSystem* render = nullptr;
  sc::Camera* camera = nullptr;
  sc::Light* light = nullptr;
  glm::vec3 previewPosition{0.0f};
  glm::quat previewRotation{1, 0, 0, 0};
  float previewFov = 60.0f, previewFar = 1000.0f, previewFog = 0.004f;
};

Rig* g_rig = nullptr;

bool openRig(Rig& rig, std::string& error) {
  sc::WindowConfig cfg;
  cfg.title = "Siren City render bench";
  cfg.vsync = false;
  // The game's automatic anti-aliasing unless SIRENCITY_BENCH_ANTIALIASING (auto, off, edge, 2x,
  // 4x; SIRENCITY_BENCH_SAMPLES as a sample count, as before) says otherwise.
  sc::GraphicsOptions graphics;
  for (const char* name : {"SIRENCITY_BENCH_ANTIALIASING", "SIRENCITY_BENCH_SAMPLES"}) {
    const char* e = std::getenv(name);
    if (!e || !*e) continue;
    const std::optional<sc::Antialiasing> a = sc::parseAntialiasing(e);
    if (!a) {
      error = std::string(name) + "=" + e + " is not auto, off, edge, 2x or 4x";
      return false;
    }
    graphics.antialiasing = *a;
    break;
  }
  rig.window = sc::Window::open(cfg, error);
  if (!rig.window) return false;
  const auto file = sc::assetDirectory() / "scenes" / "citypreview.json";
  const sc::SceneData data = sc::SceneData::parseFile(file);
  if (!data.ok()) {
    error = data.error();
    return false;
  }
  if (data.instantiate(rig.world, error).empty()) return false;
  rig.render = &rig.world.system<sc::RenderSystem>();
  rig.render->setGraphics(graphics);
  if (!rig.render->attach(rig.window->pixelSize(), rig.window->gles())) {
    error = "the shaders do not build";
    return false;
  }
  rig.camera = rig.world.findComponent<sc::Camera>();
  rig.light = rig.world.findComponent<sc::Light>();
  if (!rig.camera || !rig.light) {
    error = "the preview scene has no camera or no light";
    return false;
  }
  rig.previewPosition = rig.camera->transform().position();
  rig.previewRotation = rig.camera->transform().rotation();
  rig.previewFov = rig.camera->fieldOfView;
  rig.previewFar = rig.camera->farClip;
  rig.previewFog = rig.light->fogDensity;
  return true;
}

double processCpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
  return ms(u.ru_utime) + ms(u.ru_stime);
}

void runFrames(benchmark::State& state, Rig& rig) {
  using Clock = std::chrono::steady_clock;
  // The first frames build meshes, textures and programs.
  for (int i = 0; i < 3; ++i) {
    rig.world.step(1.0 / 60.0);
    rig.window->swap();
  }
  std::vector<double> ms;
  const double cpu0 = processCpuMs();
  for (auto _ : state) {
    const auto t0 = Clock::now();
    rig.world.step(1.0 / 60.0);
    rig.window->swap();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  // The software renderer's threads work for the frame too: their time tells how much work a
  // frame is when other programs share the processor.
  if (!ms.empty()) state.counters["cpu_ms"] = (processCpuMs() - cpu0) / double(ms.size());
  std::sort(ms.begin(), ms.end());
  if (ms.empty()) return;
  state.counters["median_ms"] = ms[ms.size() / 2];
  // Nearest rank, as the debug overlay and the gameplay bench count it.
  const std::size_t rank95 = (ms.size() * 95 + 99) / 100;
  state.counters["p95_ms"] = ms[std::min(ms.size() - 1, rank95 > 0 ? rank95 - 1 : 0)];
  state.counters["draws"] = rig.render->drawCalls();
  state.counters["meshes"] = rig.render->meshesDrawn();
}

// The scene's own camera, high over the district.
void BM_CityPreview(benchmark::State& state) {
  Rig& rig = *g_rig;
  rig.camera->transform().setPosition(rig.previewPosition);
  rig.camera->transform().setRotation(rig.previewRotation);
  rig.camera->fieldOfView = rig.previewFov;
  rig.camera->farClip = rig.previewFar;
  rig.light->fogDensity = rig.previewFog;
  runFrames(state, rig);
}

// Where the gameplay camera rides: behind a car on Route A, looking north along the street,
// with the gameplay scene's camera and fog settings.
void BM_StreetLevel(benchmark::State& state) {
  Rig& rig = *g_rig;
  rig.camera->transform().setPosition({-117.5f, 3.2f, -140.0f});
  rig.camera->transform().setEulerAngles({10.0f, 0.0f, 0.0f});
  rig.camera->fieldOfView = 60.0f;
  rig.camera->farClip = 1000.0f;
  rig.light->fogDensity = 0.004f;
  runFrames(state, rig);
}

BENCHMARK(BM_CityPreview)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_StreetLevel)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
  sc::Log::setEcho(false);
  Rig rig;
  std::string error;
  if (!openRig(rig, error)) {
    std::printf("render bench skipped: %s\n", error.c_str());
    return 0;
  }
  g_rig = &rig;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // GL objects go while the context still exists.
  rig.render->detach();
  return 0;
}
