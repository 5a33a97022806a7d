#pragma once
// Procedural textures by name, so no image files ship. They tile (wrap at the edges) and are
// multiplied by the material colour: patterns meant to take a colour (checker, stripes, brick,
// tiles, noise, metal, grid) are light greys; the others carry their own colours (road, crossing,
// windows, grass, asphalt, wood, water, hazard).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sc {

struct TextureData {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // rows from v = 0
};

class TextureBuilder {
public:
  static const std::vector<std::string>& names();
  static bool known(std::string_view name);
  // The texture by name; an unknown name gives an empty TextureData.
  static constexpr int kDefaultSize = 128;
  static TextureData build(std::string_view name, int size = kDefaultSize);
};

}  // namespace sc
