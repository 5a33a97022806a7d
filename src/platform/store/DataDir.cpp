#include "platform/store/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace sc {
namespace fs = std::filesystem;

namespace {
fs::path homeDirectory() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  // No $HOME (a service, a stripped environment): the account's home from the user database.
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  std::error_code ec;
  fs::path here = fs::current_path(ec);
  return ec ? fs::path(".") : here;
}
}  // namespace

fs::path dataDirectory(const std::optional<fs::path>& override) {
  if (override && !override->empty()) return *override;
  // The XDG rules say a relative $XDG_DATA_HOME is invalid and is to be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
    return fs::path(xdg) / "sirencity";
  return homeDirectory() / ".local" / "share" / "sirencity";
}

fs::path stateDirectory(const std::optional<fs::path>& override) {
  if (override && !override->empty()) return *override;
  if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && fs::path(xdg).is_absolute())
    return fs::path(xdg) / "sirencity";
  return homeDirectory() / ".local" / "state" / "sirencity";
}

}  // namespace sc
