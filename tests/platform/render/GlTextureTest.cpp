// Runs under xvfb-run with the other window tests: a texture holds, level by level, the same
// mipmaps the driver makes itself.
#include "platform/render/GlTexture.h"
#include "platform/render/Window.h"
#include "platform/services/Log.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Every level of the texture bound to unit 0, as RGBA bytes.
std::vector<std::vector<std::uint8_t>> levelsOfBound(int w, int h) {
  // The loop lists levels until both sizes shift down to zero, holding the smaller side at 1. A
  // 6x3 texture gives 6x3, 3x1 and 1x1, and a 1x5 one gives 1x5, 1x2 and 1x1.
  std::vector<std::vector<std::uint8_t>> levels;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  for (int level = 0; w >> level > 0 || h >> level > 0; ++level) {
    const int lw = std::max(1, w >> level), lh = std::max(1, h >> level);
    // Filled with 7 first, so bytes that glGetTexImage leaves unwritten do not pass for black.
    std::vector<std::uint8_t> pixels(std::size_t(lw) * std::size_t(lh) * 4, 7);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    levels.push_back(std::move(pixels));
  }
  return levels;
}

TEST(GlTexture, every_mipmap_level_matches_the_one_the_driver_makes) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    GTEST_SKIP() << "no display (run under xvfb-run)";
  sc::Log::setEcho(false);
  sc::WindowConfig cfg;
  cfg.width = 64;
  cfg.height = 64;
  cfg.vsync = false;
  cfg.hidden = true;
  std::string error;
  std::unique_ptr<sc::Window> window = sc::Window::open(cfg, error);
  ASSERT_NE(window, nullptr) << error;
  if (window->gles()) GTEST_SKIP() << "GLES cannot read a texture's levels back";

  // Sizes that halve unevenly, with texels that differ in every channel.
  for (const auto& [w, h] : {std::pair{6, 3}, std::pair{16, 16}, std::pair{1, 5}}) {
    std::vector<std::uint8_t> rgba(std::size_t(w) * std::size_t(h) * 4);
    // Texel 0 is 0, 37, 74, 111 and texel 1 is 159, 196, 233, 14, so swapped channels or shifted
    // texels change the averages in the smaller levels.
    for (std::size_t i = 0; i < rgba.size(); ++i)
      rgba[i] = std::uint8_t((i * 37 + i / 4 * 11) % 256);
    GLuint made = 0;
    glGenTextures(1, &made);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, made);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    // Read while `made` is still bound to unit 0. Deleting a bound texture puts the binding back
    // to 0, so the second read depends on texture.bind(0).
    const auto expected = levelsOfBound(w, h);
    glDeleteTextures(1, &made);

    sc::GlTexture texture;
    texture.uploadRgba(w, h, rgba);
    texture.bind(0);
    const auto levels = levelsOfBound(w, h);
    ASSERT_EQ(levels.size(), expected.size());
    for (std::size_t l = 0; l < levels.size(); ++l)
      EXPECT_EQ(levels[l], expected[l]) << w << "x" << h << ", level " << l;
    // GL keeps an error flag until it is read, so one check here covers the calls of the whole
    // pass.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << w << "x" << h;
  }
}

}  // namespace
