/*
 * Paints the emblem by measuring signed distances at each pixel centre and turning them into
 * coverage. render() lays down tile, ring and siren in that order through over(), so later shapes
 * cover earlier ones.
 */
#include "platform/ui/SirenEmblem.h"

#include <algorithm>
#include <cmath>

namespace sc {
namespace {

struct V {
  float x, y;
};
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y}; }
float len(V a) { return std::sqrt(a.x * a.x + a.y * a.y); }

float box(V p, V b) {
  const V d{std::fabs(p.x) - b.x, std::fabs(p.y) - b.y};
  // The first term is the distance outside the box, the second the negative depth inside. For b
  // {1, 1}, p {2, 0} gives 1 and p {0.5, 0} gives -0.5.
  return len({std::max(d.x, 0.0f), std::max(d.y, 0.0f)}) + std::min(std::max(d.x, d.y), 0.0f);
}
// Shrinking by r before growing by r rounds the corners and keeps the outer half-size at b.
float rounded(V p, V b, float r) { return box(p, {b.x - r, b.y - r}) - r; }
float segment(V p, V a, V b) {
  const V pa = p - a, ba = b - a;
  // The nearest point's place along the segment, 0 at a and 1 at b; a and b must differ, or this
  // divides by zero.
  const float h = std::clamp((pa.x * ba.x + pa.y * ba.y) / (ba.x * ba.x + ba.y * ba.y), 0.0f, 1.0f);
  return len({pa.x - ba.x * h, pa.y - ba.y * h});
}

// Straight-alpha "over" of one colour onto a pixel.
void over(std::uint8_t* px, const float rgb[3], float a) {
  const float below = px[3] / 255.0f;
  const float out = a + below * (1 - a);
  // Nothing is visible here, and the division below needs a non-zero alpha.
  if (out <= 0) return;
  for (int i = 0; i < 3; ++i)
    px[i] = std::uint8_t(std::lround((rgb[i] * a + px[i] / 255.0f * below * (1 - a)) / out * 255));
  px[3] = std::uint8_t(std::lround(out * 255));
}

}  // namespace

// The same shape as the UI shader's "siren" icon.
float SirenEmblem::sirenDistance(float x, float y) {
  const V q{x, y};
  // max() intersects a circle of radius 0.55 with the half-plane above its centre, which leaves a
  // half disc.
  const float dome = std::max(len(q - V{0.0f, -0.25f}) - 0.55f, -(q.y + 0.25f));
  const float base = rounded(q - V{0.0f, -0.42f}, {0.75f, 0.15f}, 0.05f);
  const float rays = std::min(segment(q, {0.0f, 0.5f}, {0.0f, 0.85f}),
                              std::min(segment(q, {0.5f, 0.3f}, {0.78f, 0.55f}),
                                       segment(q, {-0.5f, 0.3f}, {-0.78f, 0.55f}))) -
                     0.07f;
  return std::min(std::min(dome, base), rays);
}

std::vector<std::uint8_t> SirenEmblem::render(int size) {
  std::vector<std::uint8_t> px(std::size_t(size) * std::size_t(size) * 4, 0);
  if (size <= 0) return px;
  const float tile[3] = {0x0d / 255.0f, 0x15 / 255.0f, 0x26 / 255.0f};  // the splash's sky
  const float ring[3] = {0x1e / 255.0f, 0x3a / 255.0f, 0x6e / 255.0f};
  const float siren[3] = {0xff / 255.0f, 0xcc / 255.0f, 0x33 / 255.0f};
  const float unit = size / 2.0f;  // pixels per unit of the -1..1 square
  // Small icons keep only the tile and a large siren; big ones add the ring and a margin.
  const float sirenScale = size <= 24 ? 0.95f : 0.72f;
  for (int row = 0; row < size; ++row)
    for (int col = 0; col < size; ++col) {
      // Samples at the pixel's centre and flips y, since rows run downwards. At size 64, column 0
      // gives x = 0.5 / 32 - 1, about -0.984.
      const float x = (col + 0.5f) / unit - 1, y = 1 - (row + 0.5f) / unit;
      std::uint8_t* p = &px[(std::size_t(row) * std::size_t(size) + std::size_t(col)) * 4];
      // Coverage is 0.5 on the outline and reaches 0 or 1 half a pixel to either side.
      const auto cover = [unit](float d) { return std::clamp(0.5f - d * unit, 0.0f, 1.0f); };
      over(p, tile, cover(rounded({x, y}, {0.94f, 0.94f}, 0.22f)));
      if (size > 24) over(p, ring, cover(std::fabs(len({x, y}) - 0.8f) - 0.05f));
      // Dividing the coordinates scales the shape; multiplying the distance back keeps its soft
      // edge one pixel wide.
      over(p, siren, cover(sirenDistance(x / sirenScale, y / sirenScale) * sirenScale));
    }
  return px;
}

}  // namespace sc
