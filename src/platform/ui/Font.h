#pragma once
// A TrueType font baked into a signed-distance atlas, so one bitmap draws text sharply at any
// size, and the text layout on top: UTF-8, line breaks, word wrap, left/centre/right alignment.
// Drawing is the render layer's job; this part needs no GL and lives as long as its owner.
#include "platform/ui/UIRect.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sc {

class Font {
public:
  struct Quad {
    Rect pixels;   // where the glyph goes, bottom-left origin
    glm::vec4 uv;  // atlas u0, v0 (top), u1, v1 (bottom)
  };

  Font();
  ~Font();
  Font(Font&&) noexcept;
  Font& operator=(Font&&) noexcept;

  // Reads and bakes a font file. False, with one log line, when it cannot be read. With a cache
  // folder set, the baked atlas is kept there by the font file's bytes and the size, and read
  // back by later loads instead of baking it again; a damaged one is baked over with one line.
  bool load(const std::string& path, float bakePixels = 48.0f);
  static void setCacheDirectory(std::filesystem::path dir);  // empty (the default): no cache
  // Starts loading these font files on worker threads (after setCacheDirectory), so the first
  // load() of each at this size takes the result, waiting for it if need be, instead of
  // reading or baking on its own thread; its log lines are said then. Empty paths are skipped.
  static void loadAhead(const std::vector<std::string>& paths, float bakePixels = 48.0f);
  bool loaded() const;
  // DejaVu Sans (or its bold face, fonts-dejavu-core) as fontconfig finds it, else fontconfig's
  // nearest scalable font; empty when the machine has none.
  static std::string systemFontPath(bool bold);

  // The atlas: one byte of distance per texel, 128 + ... at the glyph edge (see edgeValue).
  const std::vector<std::uint8_t>& atlas() const;
  int atlasWidth() const;
  int atlasHeight() const;
  static float edgeValue();  // 0..1 value of the atlas at a glyph's outline

  // Height of one line at a pixel size (font size is the em height in pixels).
  float lineHeight(float px) const;
  float measure(std::string_view utf8Line, float px) const;
  // Lines as they will be drawn after wrapping to maxWidth pixels (0: no wrap).
  std::vector<std::string> wrap(std::string_view utf8, float px, float maxWidth) const;
  // Glyph quads for text in a box: wrapped to its width, aligned 0 left / 1 centre / 2 right,
  // the block centred vertically.
  std::vector<Quad> layout(std::string_view utf8, float px, const Rect& box, int align) const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sc
