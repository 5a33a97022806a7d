// Peak memory (the largest resident set) of the game as a player runs it, each in a process of
// its own: headless, the autoplay playing mission 1 from the boot splash to its completion; in a
// window (with a display), the gameplay scene drawn for 150 frames from its cut scene's camera.
// Both on a fresh data folder and cache folder, the network read as down. The program is the
// sirencity next to this bench.
// Counters: peak_mb (the figure), exit the program's exit status.
#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::filesystem::path g_program;

// Runs the game with args; its peak resident set in MB, or a negative number when it did not run.
double peakOf(const std::vector<std::string>& args, int& status) {
  bench::ScratchDir data("sirencity-memory-bench-"), cache("sirencity-memory-cache-");
  std::vector<std::string> all = {g_program.string()};
  all.insert(all.end(), args.begin(), args.end());
  all.insert(all.end(), {"--data-dir", data.path.string(), "--network", "off", "-q"});
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return -1.0;
  if (pid == 0) {
    setenv("XDG_CACHE_HOME", cache.path.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::freopen("/dev/null", "w", stdout);
    execv(argv[0], argv.data());
    _exit(127);
  }
  rusage use{};
  int raw = 0;
  if (wait4(pid, &raw, 0, &use) != pid) return -1.0;
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128;
  return status == 127 ? -1.0 : double(use.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

void run(benchmark::State& state, const std::vector<std::string>& args) {
  for (auto _ : state) {
    int status = 0;
    const double mb = peakOf(args, status);
    if (mb < 0) return state.SkipWithError(("could not run " + g_program.string()).c_str());
    state.counters["peak_mb"] = mb;
    state.counters["exit"] = status;
  }
}

void BM_PeakHeadlessMission1(benchmark::State& state) {
  run(state, {"--headless", "--autoplay", "--mission", "1"});
}

void BM_PeakWindowGameplay(benchmark::State& state) {
  run(state, {"--scene", "gameplay", "--frames", "150", "--vsync", "off"});
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::error_code ec;
  g_program = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "sirencity";
  benchmark::RegisterBenchmark("BM_PeakHeadlessMission1", BM_PeakHeadlessMission1)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1);
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))
    benchmark::RegisterBenchmark("BM_PeakWindowGameplay", BM_PeakWindowGameplay)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  else
    std::printf("memory bench: no display, the window row is skipped\n");
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
