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

// The override, else $variable/sirencity, else ~/fallback/sirencity. The XDG rules say a
// relative value is invalid and is to be ignored.
fs::path xdgDirectory(const std::optional<fs::path>& override, const char* variable,
                      const fs::path& fallback) {
  if (override && !override->empty()) return *override;
  if (const char* xdg = std::getenv(variable); xdg && fs::path(xdg).is_absolute())
    return fs::path(xdg) / "sirencity";
  return homeDirectory() / fallback / "sirencity";
}
}  // namespace

fs::path dataDirectory(const std::optional<fs::path>& override) {
  return xdgDirectory(override, "XDG_DATA_HOME", fs::path(".local") / "share");
}

fs::path stateDirectory(const std::optional<fs::path>& override) {
  return xdgDirectory(override, "XDG_STATE_HOME", fs::path(".local") / "state");
}

fs::path configDirectory(const std::optional<fs::path>& override) {
  return xdgDirectory(override, "XDG_CONFIG_HOME", ".config");
}

fs::path screenshotDirectory(const std::optional<fs::path>& override) {
  return dataDirectory(override) / "screenshots";
}

}  // namespace sc
