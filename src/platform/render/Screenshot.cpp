/*
 * Checks that the pixels fill the picture, then has stb_image_write encode them, logging either
 * failure.
 */
#include "platform/render/Screenshot.h"

#include "platform/services/Log.h"

#include <stb_image_write.h>

namespace sc {

bool Screenshot::writePng(const std::string& path, int width, int height,
                          const std::vector<std::uint8_t>& rgba) {
  // Widened before multiplying so large sizes do not overflow int; 2x2 needs 16 bytes.
  if (width <= 0 || height <= 0 || rgba.size() < std::size_t(width) * std::size_t(height) * 4) {
    log("render: no picture to write to \"" + path + "\"");
    return false;
  }
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    log("render: cannot write the screenshot \"" + path + "\"");
    return false;
  }
  return true;
}

}  // namespace sc
