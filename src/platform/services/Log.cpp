#include "platform/services/Log.h"

#include <cstdio>

namespace sc {
namespace {
struct State {
  std::vector<std::string> lines;
  bool echo = true;
};
State& state() {
  static State s;
  return s;
}
}  // namespace

void log(std::string_view line) {
  State& s = state();
  s.lines.emplace_back(line);
  if (s.echo) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
}

const std::vector<std::string>& Log::lines() { return state().lines; }
void Log::clear() { state().lines.clear(); }
void Log::setEcho(bool toStderr) { state().echo = toStderr; }

}  // namespace sc
