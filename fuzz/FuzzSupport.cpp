/*
 * Shared helpers for fuzz targets: quiet logging, the scene folder, a per-process scratch folder
 * and a failure that ends in a crash.
 */
#include "FuzzSupport.h"

#include "platform/services/Log.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace fuzz {
namespace fs = std::filesystem;

void quietGame() {
  // The initialiser runs once per process, however many inputs call this.
  static const bool done = [] {
    sc::Log::setEcho(false);
    ::setenv("SIRENCITY_ASSETS", SIRENCITY_ASSET_DIR, 0);
    return true;
  }();
  (void)done;
}

fs::path sceneFolder() { return fs::path(SIRENCITY_ASSET_DIR) / "scenes"; }

fs::path scratchFolder(const char* name) {
  std::error_code ec;
  fs::path base =
      fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  const fs::path dir =
      base / ("sirencity-fuzz-" + std::string(name) + "-" + std::to_string(::getpid()));
  // Process ids recur, so a crashed run may have left files under this name.
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  // Removed again when the fuzzer exits normally (a crash leaves it for a look).
  static fs::path last;
  last = dir;
  std::atexit([] {
    std::error_code e;
    fs::remove_all(last, e);
  });
  return dir;
}

void fail(const std::string& what) {
  std::fprintf(stderr, "fuzz: %s\n", what.c_str());
  std::fflush(stderr);
  // Abort skips atexit handlers, so any scratch folder stays on disk.
  std::abort();
}

}  // namespace fuzz
