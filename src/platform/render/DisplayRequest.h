#pragma once
// What the player last asked of the window and the renderer (the settings panel, F11): the
// window loop compares it with what it has applied each frame and applies the difference, so a
// choice takes effect without a restart. Headless runs keep the values and apply nothing.
// Process-wide, main thread.
#include "platform/render/GraphicsOptions.h"

#include <cstdint>

namespace sc {

struct DisplaySettings {
  bool fullscreen = false;  // borderless, at the desktop's size
  bool vsync = true;
  GraphicsOptions graphics;

  bool operator==(const DisplaySettings& o) const {
    return fullscreen == o.fullscreen && vsync == o.vsync && graphics == o.graphics;
  }
};

class DisplayRequest {
public:
  static const DisplaySettings& current();
  static void set(const DisplaySettings& settings);
  // Changes counted since the start, so a reader sees that something changed.
  static std::uint64_t version();

  // The choices in the order the settings panel steps through them.
  static constexpr Antialiasing kAntialiasing[] = {Antialiasing::Automatic, Antialiasing::Off,
                                                   Antialiasing::EdgeFilter, Antialiasing::Msaa2,
                                                   Antialiasing::Msaa4};
  static constexpr int kRenderScales[] = {50, 67, 75, 85, 100};  // percent
  // The nearest of kRenderScales.
  static int nearestRenderScale(int percent);
};

}  // namespace sc
