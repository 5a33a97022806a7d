#pragma once
// The game's emblem: the boot splash's yellow siren on a night-blue rounded tile, drawn on the
// CPU from the same distance shapes the UI shader uses. It is the window icon and, rendered at
// build time, the desktop's icons, so all of them match the splash.
#include <cstdint>
#include <vector>

namespace sc {

class SirenEmblem {
public:
  // size x size RGBA pixels, rows from the top, straight (not premultiplied) alpha.
  static std::vector<std::uint8_t> render(int size);
  // Signed distance to the siren in its unit square (-1..1, y up): negative inside.
  static float sirenDistance(float x, float y);
};

}  // namespace sc
