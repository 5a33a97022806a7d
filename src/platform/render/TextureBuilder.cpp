/*
 * Paints small square textures from code: a pattern name picks a colour function of (u, v), and
 * that function is run once per pixel. One name-keyed table holds the functions, and listing,
 * checking and building read it, so a new entry there shows up in all three. Patterns share the
 * helpers for noise, hard-edged masks and greys.
 */
#include "platform/render/TextureBuilder.h"

#include <glm/glm.hpp>
#include <stb_perlin.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace sc {
namespace {

using Shader = std::function<glm::vec3(float u, float v)>;

// Tileable noise in 0..1: perlin wrapped at a period of `cells` across the texture.
float noise(float u, float v, int cells, int seed = 0) {
  // The wrap arguments of stb_perlin must be powers of two, so cells must be one too; at u = 1 the
  // lattice then meets u = 0 again.
  return 0.5f + 0.5f * stb_perlin_noise3_seed(u * float(cells), v * float(cells),
                                              float(seed) * 7.0f, cells, cells, 0, seed);
}

float fract(float x) { return x - std::floor(x); }
float box(float x, float lo, float hi) { return x >= lo && x <= hi ? 1.0f : 0.0f; }
glm::vec3 grey(float g) { return {g, g, g}; }

glm::vec3 asphaltAt(float u, float v) {
  return grey(0.27f + 0.07f * noise(u, v, 16) + 0.03f * noise(u, v, 64, 3));
}

// Built on the first call and unchanged afterwards. The transparent std::less<> lets find and
// count take a string_view without making a std::string.
const std::map<std::string, Shader, std::less<>>& shaders() {
  static const std::map<std::string, Shader, std::less<>> m = {
      {"checker",
       [](float u, float v) { return grey((int(u * 8) + int(v * 8)) % 2 ? 1.0f : 0.78f); }},
      {"stripes", [](float u, float) { return grey(fract(u * 4) < 0.5f ? 1.0f : 0.6f); }},
      {"noise", [](float u, float v) { return grey(0.8f + 0.2f * noise(u, v, 8)); }},
      {"asphalt", asphaltAt},
      {"road",
       [](float u, float v) {
         glm::vec3 c = asphaltAt(u, v);
         const float edge = box(u, 0.04f, 0.07f) + box(u, 0.93f, 0.96f);
         // Two dashes fit the length, each 0.55 / 2 = 27.5% of it; a whole count keeps the rhythm
         // across repeats.
         const float dash = box(u, 0.485f, 0.515f) * (fract(v * 2) < 0.55f ? 1.0f : 0.0f);
         c = glm::mix(c, glm::vec3(0.95f), edge);
         return glm::mix(c, glm::vec3(0.98f, 0.82f, 0.2f), dash);
       }},
      {"crossing",
       [](float u, float v) {
         return glm::mix(asphaltAt(u, v), glm::vec3(0.95f), fract(u * 6) < 0.5f ? 1.0f : 0.0f);
       }},
      {"windows",
       [](float u, float v) {
         const float cu = fract(u * 4), cv = fract(v * 4);
         const bool glass = cu > 0.2f && cu < 0.8f && cv > 0.25f && cv < 0.8f;
         if (!glass) return grey(0.93f - 0.04f * noise(u, v, 8));
         // A lighter band across the top of each pane reads as reflected sky.
         return glm::mix(glm::vec3(0.36f, 0.52f, 0.68f), glm::vec3(0.7f, 0.82f, 0.92f),
                         cv > 0.66f ? 1.0f : 0.0f);
       }},
      {"brick",
       [](float u, float v) {
         const float row = std::floor(v * 8);
         // Odd rows shift by half a brick. With eight rows, shifted row 7 meets unshifted row 0 at
         // the wrap, so the bond carries on.
         const float bu = fract(u * 4 + (int(row) % 2 ? 0.5f : 0.0f)), bv = fract(v * 8);
         // The limits differ because bricks are wider than tall: 0.06 / 4 and 0.12 / 8 both make
         // joints 1.5% of the texture.
         if (bu < 0.06f || bv < 0.12f) return grey(0.72f);
         // One shade per brick: in row 1 the last half brick has index 4, which wraps to 0 and
         // matches its other half at the left edge.
         const float k = noise(std::floor(u * 4 + row * 0.5f) / 4, row / 8, 4, 5);
         return grey(0.86f + 0.14f * k);
       }},
      {"tiles",
       [](float u, float v) {
         const float tu = fract(u * 4), tv = fract(v * 4);
         return grey(tu < 0.05f || tv < 0.05f ? 0.7f : 0.97f);
       }},
      {"grid",
       [](float u, float v) {
         const float tu = fract(u * 2), tv = fract(v * 2);
         return grey(tu < 0.04f || tv < 0.04f ? 0.55f : 1.0f);
       }},
      {"grass",
       [](float u, float v) {
         const float n = noise(u, v, 8) * 0.6f + noise(u, v, 32, 2) * 0.4f;
         return glm::mix(glm::vec3(0.30f, 0.55f, 0.22f), glm::vec3(0.48f, 0.74f, 0.30f), n);
       }},
      {"wood",
       [](float u, float v) {
         const float plank = std::floor(u * 4);
         // The grain does not wrap in u, but the texture's edge falls on a plank joint, where the
         // offset makes it jump anyway.
         const float grain = noise(u * 0.25f + plank * 0.13f, v, 8, 4);
         const float seam = fract(u * 4) < 0.04f ? 0.7f : 1.0f;
         return seam *
                glm::mix(glm::vec3(0.55f, 0.36f, 0.2f), glm::vec3(0.74f, 0.52f, 0.3f), grain);
       }},
      {"water",
       [](float u, float v) {
         const float n = noise(u, v, 8) * 0.7f + noise(u, v, 16, 6) * 0.3f;
         // Squaring favours the deep blue: n = 0.5 goes only a quarter of the way to the light
         // one.
         return glm::mix(glm::vec3(0.16f, 0.45f, 0.72f), glm::vec3(0.45f, 0.75f, 0.92f), n * n);
       }},
      {"metal",
       [](float u, float v) {
         // Brushed: the noise is stretched across the grain and still wraps at the edges.
         const float n = stb_perlin_noise3_seed(u * 2, v * 32, 0, 2, 32, 0, 8);
         // This noise is raw, about -1..1, so the grey runs from about 0.80 to 0.92.
         return grey(0.86f + 0.06f * n);
       }},
      {"hazard",
       [](float u, float v) {
         return fract((u + v) * 4) < 0.5f ? glm::vec3(0.98f, 0.8f, 0.1f) : grey(0.12f);
       }},
  };
  return m;
}

}  // namespace

const std::vector<std::string>& TextureBuilder::names() {
  static const std::vector<std::string> n = [] {
    std::vector<std::string> out;
    // Map order makes the list alphabetical.
    for (const auto& [name, fn] : shaders()) out.push_back(name);
    return out;
  }();
  return n;
}

bool TextureBuilder::known(std::string_view name) { return shaders().count(name) > 0; }

TextureData TextureBuilder::build(std::string_view name, int size) {
  TextureData t;
  auto it = shaders().find(name);
  if (it == shaders().end() || size <= 0) return t;
  t.width = t.height = size;
  // Widened before multiplying: at size 32768 the byte count is 2^32, too big for an int.
  t.rgba.resize(std::size_t(size) * std::size_t(size) * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Samples pixel centres: at size 128, u runs from 0.0039 to 0.9961 and never reaches 1. The
      // clamp keeps the byte casts below in range.
      const glm::vec3 c = glm::clamp(it->second((x + 0.5f) / size, (y + 0.5f) / size), 0.0f, 1.0f);
      std::uint8_t* p = &t.rgba[(std::size_t(y) * std::size_t(size) + std::size_t(x)) * 4];
      p[0] = std::uint8_t(std::lround(c.r * 255));
      p[1] = std::uint8_t(std::lround(c.g * 255));
      p[2] = std::uint8_t(std::lround(c.b * 255));
      p[3] = 255;
    }
  return t;
}

}  // namespace sc
