#pragma once
// Opens a web or store address with the desktop's handler: `xdg-open URL`, started with an
// argument vector (never through a shell), not waited for. Only http, https and market
// addresses are opened; anything else is refused with one log line. Main thread only.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sc {

class UrlOpener {
public:
  // Starts argv[0] with the arguments argv; answers "" once it is started, else what failed.
  using Launcher = std::function<std::string(const std::vector<std::string>& argv)>;

  // True when the launcher was started for url.
  static bool open(std::string_view url);
  // scheme://rest with the scheme http, https or market (any case), a non-empty rest and no
  // blanks or control characters.
  static bool allowed(std::string_view url);
  // What open() starts: {"xdg-open", url}.
  static std::vector<std::string> command(std::string_view url);

  // Replaces how the command is started (tests, headless runs); an empty one restores spawn.
  // Returns the launcher it replaces (empty for spawn).
  static Launcher setLauncher(Launcher launcher);
  // The real launcher: posix_spawnp with stdin and stdout on /dev/null (stdout may carry a
  // report); the child is reaped in the background.
  static std::string spawn(const std::vector<std::string>& argv);
};

}  // namespace sc
