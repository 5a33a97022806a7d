#pragma once
// The command line of sirencity.
#include "platform/render/DisplayRequest.h"
#include "platform/render/GraphicsOptions.h"

#include <optional>
#include <string>

namespace app {

struct Options {
  bool headless = false;
  bool verbose = false;  // stderr also shows the game's trace lines
  bool quiet = false;    // stderr shows errors only
  std::optional<std::string> dataDir;
  std::optional<std::string> scene;  // name or build index
  std::optional<std::string> scenario;
  std::optional<long> frames;
  double dt = 0.02;
  std::string network = "auto";  // on, off or auto
  std::optional<std::string> screenshot;
  double screenshotAfter = 0.0;  // seconds of game time before the screenshot
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool windowModeGiven = false;  // --fullscreen or --windowed: else the stored mode is used
  bool vsync = true;
  bool vsyncGiven = false;  // --vsync: else the stored choice is used
  int fpsLimit = 0;
  bool frameStats = false;  // window mode: print frame-time figures at exit
  bool autoplay = false;
  int mission = 1;
  std::optional<int> robotLevel;  // --autoplay plays this robot level instead of a mission
  std::string input = "analog";   // how the autoplay moves: analog (a stick) or keys
  std::string ads;                // --ads: simulated or none; empty for the stored choice
  // --antialiasing and --render-scale; unset: the stored or automatic choice.
  std::optional<sc::Antialiasing> antialiasing;
  std::optional<float> renderScale;
  std::optional<std::string> record;  // write the session's input to this file
  std::optional<std::string> replay;  // play a recording back instead of taking input
};

// The game's version, as --version prints it after "sirencity ".
const char* gameVersion();

// Fills opts. Returns -1 to go on, or the exit status to end with (0 after --help, 2 after a
// bad argument, with a one-line message on stderr).
int parseOptions(int argc, char** argv, Options& opts);

// The window mode and graphics a window run starts with: the stored choices, each replaced by
// the command line's for this run where it gives one.
sc::DisplaySettings startDisplay(const Options& opts, sc::DisplaySettings stored);

}  // namespace app
