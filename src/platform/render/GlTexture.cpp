#include "platform/render/GlTexture.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace sc {
namespace {

// Whether the GL copies between textures itself (OpenGL 4.3, OpenGL ES 3.2 or an extension).
bool copiesImages() {
  static const bool yes =
      epoxy_is_desktop_gl()
          ? epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_ARB_copy_image")
          : epoxy_gl_version() >= 32 || epoxy_has_gl_extension("GL_EXT_copy_image") ||
                epoxy_has_gl_extension("GL_OES_copy_image");
  return yes;
}

}  // namespace

GlTexture::~GlTexture() {
  if (id_) glDeleteTextures(1, &id_);
}

void GlTexture::uploadRgba(int w, int h, const std::vector<std::uint8_t>& rgba) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (copiesImages()) {
    // The driver's mipmaps are made in a texture of their own and copied level by level into
    // this one, which is then only ever read. llvmpipe counts a texture it has drawn into (its
    // mipmaps are drawn) as still being drawn for as long as it keeps the record of that work,
    // which can be many frames, and every draw reading it would first wait for all queued work.
    GLuint made = 0;
    glGenTextures(1, &made);
    glBindTexture(GL_TEXTURE_2D, made);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    int levels = 1;
    while ((std::max(w, h) >> levels) > 0) ++levels;
    if (id_) glDeleteTextures(1, &id_);
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, w, h);
    for (int level = 0; level < levels; ++level)
      glCopyImageSubData(made, GL_TEXTURE_2D, level, 0, 0, 0, id_, GL_TEXTURE_2D, level, 0, 0, 0,
                         std::max(1, w >> level), std::max(1, h >> level), 1);
    glDeleteTextures(1, &made);
  } else {
    if (!id_) glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void GlTexture::uploadAlpha(int w, int h, const std::vector<std::uint8_t>& bytes) {
  if (!id_) glGenTextures(1, &id_);
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, bytes.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void GlTexture::bind(int unit) const {
  glActiveTexture(GLenum(GL_TEXTURE0 + unit));
  glBindTexture(GL_TEXTURE_2D, id_);
}

}  // namespace sc
