#pragma once
// Game-controller mappings a player adds for a pad SDL does not know: lines in SDL's own format
// ("GUID,name,a:b0,b:b1,...,platform:Linux,"), one per line, '#' for a comment. SDL itself reads
// SDL_GAMECONTROLLERCONFIG (and SDL_GAMECONTROLLERCONFIG_FILE) when the pads start; this file
// comes after them. A bad line is reported in one line and the rest still count.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace sc {

class GamepadMappings {
public:
  // The player's file in a folder (the config folder: sc::configDirectory).
  static std::filesystem::path fileIn(const std::filesystem::path& folder);

  struct Result {
    int added = 0;                      // lines taken
    std::vector<std::string> problems;  // one line each: "FILE:LINE: why"
  };
  // Hands each mapping line of the file to add, which returns an empty string or why it
  // refused it. A missing file is no fault (most players have none); an unreadable one is.
  // Lines for another platform are left out, as SDL leaves them.
  using Add = std::function<std::string(const std::string& line)>;
  static Result read(const std::filesystem::path& file, const Add& add);
  // The same with SDL's own reader of one line; the game-controller subsystem must be up.
  static Result apply(const std::filesystem::path& file);
};

}  // namespace sc
