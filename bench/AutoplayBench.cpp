// Headless frames per second with the autoplay playing, as `sirencity --headless --autoplay`
// plays: mission 1 and robot level 1 from the boot splash to the completion panel on the fixed
// 0.02 s step, on a data folder of their own and with the network read as down. One iteration
// is one whole run, so every run plays the same frames however slow the machine is.
// Counters: frames run; fps, the frames per wall-clock second of the whole run (scene loads and
// the navigation build included); play_fps, the same over the frames after the gameplay scene
// is up, less the longest of them (the navigation build): the autoplay's driving or walking, its
// searches and sight rays, the game's components and physics; longest_ms, the slowest frame (the
// gameplay load); play_cpu_fps, play_fps over the main thread's processor time instead of the
// wall clock, which a loaded machine shifts far less; done is 1 when the run ended with the level
// complete.
#include "app/Autoplay.h"
#include "app/AutoplayRun.h"
#include "app/RobotAutoplay.h"
#include "app/Session.h"
#include "platform/scene/World.h"
#include "platform/services/Log.h"
#include "platform/services/Reachability.h"

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr double kDt = 0.02;         // the headless step
constexpr long kFrameLimit = 60000;  // 20 minutes of game time: a stuck run ends

double threadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

void playOnce(benchmark::State& state, bool robot) {
  char dir[] = "/tmp/sirencity-autoplay-bench-XXXXXX";
  if (!mkdtemp(dir)) return state.SkipWithError("no temporary folder");
  const std::filesystem::path data = dir;
  {
    app::Session session;
    std::string error;
    if (!session.readScenes(error) || !session.start(data, nullptr, error))
      return state.SkipWithError(error.c_str());
    std::unique_ptr<app::AutoplayRun> autoplay;
    if (robot)
      autoplay = std::make_unique<app::RobotAutoplay>(session.world(), 1, false);
    else
      autoplay = std::make_unique<app::Autoplay>(session.world(), 1, false);
    session.world().addSystem(autoplay.get());

    const char* playScene = robot ? "RobotLevels" : "gameplay";
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    long frames = 0, playFrames = 0;
    bool playing = false;
    double longest = 0.0, playMs = 0.0, playLongest = 0.0;
    double playCpuMs = 0.0, playCpuLongest = 0.0;
    while (!autoplay->finished() && frames < kFrameLimit) {
      const auto f0 = Clock::now();
      const double c0 = threadCpuMs();
      session.world().step(kDt);
      const double cpu = threadCpuMs() - c0;
      const auto f1 = Clock::now();
      longest = std::max(longest, std::chrono::duration<double, std::milli>(f1 - f0).count());
      ++frames;
      if (playing) {
        ++playFrames;
        const double ms = std::chrono::duration<double, std::milli>(f1 - f0).count();
        playMs += ms;
        playLongest = std::max(playLongest, ms);
        playCpuMs += cpu;
        playCpuLongest = std::max(playCpuLongest, cpu);
      }
      if (!playing && session.scenes().currentName() == playScene) {
        playing = true;
      }
    }
    const auto t1 = Clock::now();
    session.world().removeSystem(autoplay.get());
    const double seconds = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(seconds);
    state.counters["frames"] = double(frames);
    state.counters["fps"] = double(frames) / seconds;
    // Less the longest: the first gameplay frame builds the navigation mesh.
    state.counters["play_fps"] =
        playFrames > 1 ? double(playFrames - 1) / ((playMs - playLongest) / 1e3) : 0.0;
    state.counters["play_cpu_fps"] =
        playFrames > 1 ? double(playFrames - 1) / ((playCpuMs - playCpuLongest) / 1e3) : 0.0;
    state.counters["longest_ms"] = longest;
    state.counters["done"] = autoplay->finished() && autoplay->exitStatus() == 0 ? 1.0 : 0.0;
  }
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
}

void BM_AutoplayMission1(benchmark::State& state) {
  for (auto _ : state) playOnce(state, false);
}

void BM_AutoplayRobot1(benchmark::State& state) {
  for (auto _ : state) playOnce(state, true);
}

BENCHMARK(BM_AutoplayMission1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_AutoplayRobot1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // No full-screen ads: the same frames on any machine.
  sc::Reachability::setOverride(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
