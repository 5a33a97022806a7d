// Soak: restart loops for simulated hours, headless, as `sirencity --headless` steps them. The
// gameplay scene is loaded as a start there does, then each loop drives for a simulated minute
// (throttle held, the steering swept, a reset now and then, so physics, traffic and the mission
// all run) and restarts the scene. After a few loops to warm the caches up, the heap in use and
// the resident size are sampled after every reload, and their growth per reload is the slope of
// a straight line through the samples (what a leak of a fixed size per load would show). Nothing
// is cleared between loops, as in a real run: what the log and analytics keep counts too
// (log_lines and analytics_events say how many they hold at the end).
// Counters: reloads, sim_hours, heap_mb and rss_mb at the end, heap_kb_per_reload and
// rss_kb_per_reload (the slopes); a reload that fails ends the run with an error.
//   sirencity_bench_soak                         one simulated hour
//   sirencity_bench_soak --benchmark_filter=/6/  six
#include "app/Session.h"
#include "platform/motion/DriveInput.h"
#include "platform/scene/World.h"
#include "platform/scenes/SceneManager.h"
#include "platform/services/Analytics.h"
#include "platform/services/Log.h"
#include "platform/services/Reachability.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double kDt = 0.02;       // the headless step
constexpr int kLoopFrames = 3000;  // one simulated minute per loop
constexpr int kWarmLoops = 3;      // loops before sampling starts

double heapBytes() {
  const struct mallinfo2 m = ::mallinfo2();
  return double(m.uordblks) + double(m.hblkhd);
}

double rssBytes() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return double(resident) * double(::sysconf(_SC_PAGESIZE));
}

// The least-squares slope of ys over 0, 1, 2...
double slope(const std::vector<double>& ys) {
  const double n = double(ys.size());
  if (n < 2) return 0.0;
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (std::size_t i = 0; i < ys.size(); ++i) {
    sx += double(i);
    sy += ys[i];
    sxx += double(i) * double(i);
    sxy += double(i) * ys[i];
  }
  return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

void BM_RestartSoak(benchmark::State& state) {
  const long loops = state.range(0) * 60;  // hours of one-minute loops
  char dir[] = "/tmp/sirencity-soak-bench-XXXXXX";
  if (!::mkdtemp(dir)) return state.SkipWithError("no temporary folder");
  const std::filesystem::path data = dir;
  for (auto _ : state) {
    app::Session session;
    std::string error;
    if (!session.readScenes(error)) return state.SkipWithError(error.c_str());
    const sc::SceneEntry* gameplay = session.resolve("gameplay");
    if (!gameplay || !session.start(data, gameplay, error))
      return state.SkipWithError(error.empty() ? "no gameplay scene" : error.c_str());
    std::vector<double> heap, rss;
    long frames = 0;
    for (long loop = 0; loop < loops; ++loop) {
      for (int f = 0; f < kLoopFrames; ++f, ++frames) {
        const float sweep = float(std::sin(double(frames) * kDt * 0.7));
        sc::DriveInput::set(1.0f, sweep, 0.0f);
        if (f % 1000 == 999) sc::DriveInput::requestReset();
        session.world().step(kDt);
      }
      sc::DriveInput::reset();
      session.scenes().reload();
      session.world().step(kDt);  // the reload takes effect at the end of this frame
      ++frames;
      if (session.scenes().currentName() != gameplay->names.front())
        return state.SkipWithError("the gameplay scene did not come back after a restart");
      if (loop >= kWarmLoops) {
        heap.push_back(heapBytes());
        rss.push_back(rssBytes());
      }
    }
    state.counters["reloads"] = double(loops);
    state.counters["log_lines"] = double(sc::Log::lines().size());
    state.counters["analytics_events"] = double(sc::Analytics::current().events().size());
    state.counters["sim_hours"] = double(frames) * kDt / 3600.0;
    state.counters["heap_mb"] = heap.empty() ? 0.0 : heap.back() / 1048576.0;
    state.counters["rss_mb"] = rss.empty() ? 0.0 : rss.back() / 1048576.0;
    state.counters["heap_kb_per_reload"] = slope(heap) / 1024.0;
    state.counters["rss_kb_per_reload"] = slope(rss) / 1024.0;
  }
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
}

BENCHMARK(BM_RestartSoak)->Arg(1)->Arg(6)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  // No full-screen ads: the same frames on any machine.
  sc::Reachability::setOverride(false);
  sc::Log::setEcho(false);
  // Without a filter only the one-hour soak runs; the six-hour one is asked for by name. (Looked
  // for before Initialize, which takes its flags out of argv.)
  bool filtered = false;
  for (int i = 1; i < argc; ++i)
    filtered |= std::string(argv[i]).rfind("--benchmark_filter", 0) == 0;
  benchmark::Initialize(&argc, argv);
  if (filtered)
    benchmark::RunSpecifiedBenchmarks();
  else
    benchmark::RunSpecifiedBenchmarks("BM_RestartSoak/1/");
  benchmark::Shutdown();
  return 0;
}
