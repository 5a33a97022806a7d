#pragma once
// The game a player plays: a window that renders, sounds and takes input, running the world on
// measured frame times. Construct it, open() it before the first scene loads (so sounds that
// play on awake reach the mixer), then run() until the player quits.
#include "platform/render/GraphicsOptions.h"
#include "platform/scene/World.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace app {

struct WindowOptions {
  int width = 1280, height = 720;
  bool fullscreen = false;  // borderless, at the desktop's size
  bool vsync = true;
  int fpsLimit = 0;   // frames per second at most; 0 for no limit
  bool gles = false;  // ask for GLES 3.0 rather than OpenGL 3.3
  // The 3D scene's anti-aliasing and render scale (the window itself is not multisampled).
  sc::GraphicsOptions graphics;
  bool sound = true;  // false keeps the silent backend (tests)
  // --screenshot FILE: write the frame to FILE and exit, after screenshotFrames frames or
  // screenshotAfter seconds, whichever is given (frames win when both are).
  std::string screenshot;
  long screenshotFrames = 0;
  long maxFrames = 0;  // stop after this many frames (--frames without --screenshot); 0: no limit
  double screenshotAfter = 0.0;
  // Every frame takes this many seconds of game time instead of the measured time (> 0), so
  // that screenshots of moving scenes come out the same each run.
  double fixedDt = 0.0;
  // F12 writes into this folder (created when needed); screenshots/ in the working folder
  // when empty.
  std::filesystem::path screenshotDir;
  // The player's gamecontrollerdb.txt is read from here (the config folder); none when empty.
  std::filesystem::path configDir;
  // Called after F11 or Alt+Enter changed the window mode (true: now full screen), to keep it.
  std::function<void(bool)> onFullscreenChanged;
  std::string title = "Siren City";
  // --frame-stats: at the end of the run, print the frame time (median and 95th percentile) of
  // the whole run and of each stretch frameLabel names (the scene's name when it is unset or
  // says ""), one line each on stdout.
  bool frameStats = false;
  std::function<std::string()> frameLabel;
  // Told each frame's time (measured or fixed) after the input is polled and before the frame
  // runs; returns the time to run it on. --record notes it; --replay puts its input back and
  // answers with the recorded time.
  std::function<double(double)> frameTime;
  // Told when the window went away (true) or came back, after the game heard of it (--record).
  std::function<void(bool)> onAway;
  // --replay: the recording is the input, so the player's keys, mouse, fingers and gamepad are
  // not read, and leaving the window pauses nothing (the recording says when the player did).
  bool replaying = false;
};

class WindowLoop {
public:
  WindowLoop(sc::World& world, WindowOptions options);
  ~WindowLoop();
  WindowLoop(const WindowLoop&) = delete;
  WindowLoop& operator=(const WindowLoop&) = delete;

  // Opens the window and installs the render, UI input and audio systems into the world.
  // False and one line in error when there is no display or no usable GL.
  bool open(std::string& error);
  // Runs frames until the window is closed, the game quits, or the screenshot is taken.
  // Returns the exit status: 0, or 1 when the screenshot could not be written.
  int run();
  long framesRun() const { return frames_; }
  // Seconds each frame took, from one frame start to the next (input, step, draw and swap), for
  // frame-time measurements. Kept for the last 100000 frames.
  const std::vector<double>& frameTimes() const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  long frames_ = 0;
};

// open() and run() in one go; the error goes to stderr. Returns the exit status.
int runWindow(sc::World& world, const WindowOptions& options);

}  // namespace app
