// Headless frames per second with the autoplay playing, as `sirencity --headless --autoplay`
// plays: mission 1 and robot level 1 from the boot splash to the completion panel on the fixed
// 0.02 s step, on a data folder of their own and with the network read as down. One iteration
// is one whole run, so every run plays the same frames however slow the machine is.
// Counters: frames run; fps, the frames per wall-clock second of the whole run (scene loads and
// the navigation build included); play_fps, the same over the frames after the gameplay scene
// is up, less the longest of them (the navigation build): the autoplay's driving or walking, its
// searches and sight rays, the game's components and physics; play_cpu_fps, play_fps over the
// main thread's processor time instead of the wall clock, which a loaded machine shifts far
// less; longest_ms, the slowest frame (the gameplay load); done is 1 when the run ended with the
// level complete.
// BM_AutoplayAllLevels plays all 15 missions and then the 10 robot levels one after another,
// each from the boot splash on a store that has unlocked it (as the autoplay tests do); its time
// is the wall clock of all 25, seconds the same in seconds, done the levels completed.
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
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr double kDt = 0.02;         // the headless step
constexpr long kFrameLimit = 60000;  // 20 minutes of game time: a stuck run ends
constexpr int kMissions = 15;
constexpr int kRobotLevels = 10;

double threadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

struct Played {
  std::string error;  // set when the run could not start
  long frames = 0;
  long playFrames = 0;
  double seconds = 0.0;
  double playMs = 0.0, playLongest = 0.0;
  double playCpuMs = 0.0, playCpuLongest = 0.0;
  double longest = 0.0;
  bool done = false;
};

// Plays one level from the boot splash on a fresh data folder, unlocked up to that level.
Played play(bool robot, int level) {
  Played out;
  char dir[] = "/tmp/sirencity-autoplay-bench-XXXXXX";
  if (!mkdtemp(dir)) {
    out.error = "no temporary folder";
    return out;
  }
  const std::filesystem::path data = dir;
  if (level > 1)
    std::ofstream(data / "settings.json")
        << "{ \"" << (robot ? "robotunlocklevelno" : "unlocklevelno") << "\": " << level << " }\n";
  {
    app::Session session;
    if (!session.readScenes(out.error) || !session.start(data, nullptr, out.error)) {
      std::error_code ec;
      std::filesystem::remove_all(data, ec);
      return out;
    }
    std::unique_ptr<app::AutoplayRun> autoplay;
    if (robot)
      autoplay = std::make_unique<app::RobotAutoplay>(session.world(), level, false);
    else
      autoplay = std::make_unique<app::Autoplay>(session.world(), level, false);
    session.world().addSystem(autoplay.get());

    const char* playScene = robot ? "RobotLevels" : "gameplay";
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    bool playing = false;
    while (!autoplay->finished() && out.frames < kFrameLimit) {
      const auto f0 = Clock::now();
      const double c0 = threadCpuMs();
      session.world().step(kDt);
      const double cpu = threadCpuMs() - c0;
      const auto f1 = Clock::now();
      const double ms = std::chrono::duration<double, std::milli>(f1 - f0).count();
      out.longest = std::max(out.longest, ms);
      ++out.frames;
      if (playing) {
        ++out.playFrames;
        out.playMs += ms;
        out.playLongest = std::max(out.playLongest, ms);
        out.playCpuMs += cpu;
        out.playCpuLongest = std::max(out.playCpuLongest, cpu);
      }
      if (!playing && session.scenes().currentName() == playScene) playing = true;
    }
    out.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    out.done = autoplay->finished() && autoplay->exitStatus() == 0;
    session.world().removeSystem(autoplay.get());
  }
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  return out;
}

void playOnce(benchmark::State& state, bool robot) {
  const Played p = play(robot, 1);
  if (!p.error.empty()) return state.SkipWithError(p.error.c_str());
  state.SetIterationTime(p.seconds);
  state.counters["frames"] = double(p.frames);
  state.counters["fps"] = double(p.frames) / p.seconds;
  // Less the longest: the first gameplay frame builds the navigation mesh.
  const bool some = p.playFrames > 1;
  state.counters["play_fps"] =
      some ? double(p.playFrames - 1) / ((p.playMs - p.playLongest) / 1e3) : 0.0;
  state.counters["play_cpu_fps"] =
      some ? double(p.playFrames - 1) / ((p.playCpuMs - p.playCpuLongest) / 1e3) : 0.0;
  state.counters["longest_ms"] = p.longest;
  state.counters["done"] = p.done ? 1.0 : 0.0;
}

void BM_AutoplayMission1(benchmark::State& state) {
  for (auto _ : state) playOnce(state, false);
}

void BM_AutoplayRobot1(benchmark::State& state) {
  for (auto _ : state) playOnce(state, true);
}

void BM_AutoplayAllLevels(benchmark::State& state) {
  for (auto _ : state) {
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    long frames = 0;
    int done = 0;
    for (int i = 0; i < kMissions + kRobotLevels; ++i) {
      const bool robot = i >= kMissions;
      const Played p = play(robot, robot ? i - kMissions + 1 : i + 1);
      if (!p.error.empty()) return state.SkipWithError(p.error.c_str());
      frames += p.frames;
      done += p.done ? 1 : 0;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    state.SetIterationTime(seconds);
    state.counters["seconds"] = seconds;
    state.counters["frames"] = double(frames);
    state.counters["done"] = done;
  }
}

BENCHMARK(BM_AutoplayMission1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_AutoplayRobot1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_AutoplayAllLevels)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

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
