#pragma once
// A 2D texture on the GPU: RGBA8 with mipmaps and wrapping (procedural textures), or one 8-bit
// channel without wrapping (the font atlas). Lives while the GL context does.
#include <cstdint>
#include <vector>

namespace sc {

class GlTexture {
public:
  GlTexture() = default;
  ~GlTexture();
  GlTexture(const GlTexture&) = delete;
  GlTexture& operator=(const GlTexture&) = delete;

  void uploadRgba(int w, int h, const std::vector<std::uint8_t>& rgba);
  void uploadAlpha(int w, int h, const std::vector<std::uint8_t>& bytes);
  void bind(int unit) const;
  bool valid() const { return id_ != 0; }

private:
  unsigned id_ = 0;
};

}  // namespace sc
