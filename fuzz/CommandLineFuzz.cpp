// The command line: the input split at NUL bytes is argv. Every list of arguments must be taken
// or refused with status 2 and one line, and what is taken must be in range.
#include "FuzzSupport.h"
#include "app/Options.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The parser's messages would fill the fuzzer's log: stdout goes nowhere, and stderr only
  // while it parses (a crash there still leaves its input for a rerun).
  static const int quiet = [] {
    std::freopen("/dev/null", "w", stdout);
    return ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  }();
  static const int savedErr = ::dup(STDERR_FILENO);
  std::vector<std::string> args{"sirencity"};
  std::string cur;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(static_cast<char>(data[i]));
    }
  }
  if (!cur.empty() || size == 0) args.push_back(cur);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  app::Options o;
  std::fflush(stderr);
  ::dup2(quiet, STDERR_FILENO);
  const int status = app::parseOptions(static_cast<int>(args.size()), argv.data(), o);
  std::fflush(stderr);
  ::dup2(savedErr, STDERR_FILENO);
  if (status != -1 && status != 0 && status != 2)
    fuzz::fail("unexpected status " + std::to_string(status));
  if (status != -1) return 0;
  if (!std::isfinite(o.dt) || o.dt <= 0.0) fuzz::fail("a frame step that is not a positive number");
  if (!std::isfinite(o.screenshotAfter) || o.screenshotAfter < 0.0)
    fuzz::fail("a screenshot time that is not a number of seconds");
  if (o.frames && *o.frames < 0) fuzz::fail("a negative frame count");
  if (o.width < 320 || o.width > 7680 || o.height < 240 || o.height > 4320)
    fuzz::fail("a window size out of range: " + std::to_string(o.width) + "x" +
               std::to_string(o.height));
  if (o.dataDir && o.dataDir->empty()) fuzz::fail("an empty data folder was taken");
  if (o.scenario && o.scenario->empty()) fuzz::fail("an empty scenario path was taken");
  return 0;
}
