/*
 * Keeps every logged line in memory and copies it to stderr and, if one is set, to a file. All
 * functions share one state object, made on first use, whose destructor closes the file.
 */
#include "platform/services/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace sc {
namespace {
struct State {
  std::vector<std::string> lines;
  bool echo = true;
  LogLevel stderrLevel = LogLevel::Info;
  std::FILE* file = nullptr;
  ~State() {
    if (file) std::fclose(file);
  }
};
State& state() {
  static State s;
  return s;
}
}  // namespace

void log(std::string_view line) { log(LogLevel::Info, line); }
void logDebug(std::string_view line) { log(LogLevel::Debug, line); }
void logError(std::string_view line) { log(LogLevel::Error, line); }

void log(LogLevel level, std::string_view line) {
  State& s = state();
  s.lines.emplace_back(line);
  // The echo switch and the level hold back stderr only; memory and the file get the line
  // regardless.
  if (s.echo && level >= s.stderrLevel) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (s.file) {
    std::fwrite(line.data(), 1, line.size(), s.file);
    std::fputc('\n', s.file);
    std::fflush(s.file);  // a crash keeps every line written before it
  }
}

const std::vector<std::string>& Log::lines() { return state().lines; }
void Log::clear() { state().lines.clear(); }
void Log::setEcho(bool toStderr) { state().echo = toStderr; }
void Log::setStderrLevel(LogLevel level) { state().stderrLevel = level; }

bool Log::setFile(const std::string& path, std::string& error) {
  // The old file is closed before the new one is tried, so after a failed open there is no log
  // file.
  closeFile();
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) {
    error = "log: cannot write " + path + " (" + std::strerror(errno) + ")";
    return false;
  }
  // Lines logged before the file was set are written first, unless clear has removed them.
  for (const std::string& line : state().lines) std::fprintf(f, "%s\n", line.c_str());
  std::fflush(f);
  state().file = f;
  return true;
}

void Log::closeFile() {
  State& s = state();
  if (s.file) std::fclose(s.file);
  // Null tells log and the destructor that there is no stream left to use.
  s.file = nullptr;
}

}  // namespace sc
