#pragma once
// The debug overlay (F1, Dear ImGui), drawn over the game's UI: the scene tree (objects, their
// active flags, components and field values), the time scale, every stored value, and the frame
// time (median and 95th percentile over the last second). Off until opened. Desktop GL only:
// on a GLES context it stays unavailable, with one log line. Lives while the window and its GL
// context do; make it after the window opens, drop it before the window closes.
#include "platform/debug/FrameStats.h"

#include <memory>

struct SDL_Window;
union SDL_Event;

namespace sc {

class World;

class DebugOverlay {
public:
  DebugOverlay(World& world, SDL_Window* window, void* glContext, bool gles);
  ~DebugOverlay();
  DebugOverlay(const DebugOverlay&) = delete;
  DebugOverlay& operator=(const DebugOverlay&) = delete;

  bool available() const { return ready_; }
  bool isOpen() const { return open_ && ready_; }
  void setOpen(bool open);
  void toggle() { setOpen(!open_); }

  // Hands an event to the overlay while it is open. True when the game should not see it: the
  // pointer is over the overlay (a button let go always reaches the game, so nothing sticks).
  bool handleEvent(const SDL_Event& event);
  // The last frame's time in seconds, measured by the window loop.
  void addFrameTime(double now, double seconds) { stats_.add(now, seconds); }
  const FrameStats& frameStats() const { return stats_; }
  // Draws the overlay into the current frame, after the game's UI; nothing while closed.
  void draw();

private:
  void drawSceneTree();
  void drawStore();

  World& world_;
  bool ready_ = false;
  bool open_ = false;
  FrameStats stats_;
};

}  // namespace sc
