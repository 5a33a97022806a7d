/*
 * Settles each frame whether the scene needs an off-screen buffer, then carries its pixels to the
 * window. begin() stores the mode, size and samples that present(), keepScene() and bindScene()
 * act on, so it runs before them. A multisampled frame goes from msFbo_ through resolve() into
 * plainFbo_, and drawOnWindow() takes it on by a blit or a shader pass. GL state changed on the
 * way, such as the scissor and depth tests, is not put back.
 */
#include "platform/render/SceneTarget.h"

#include "platform/render/ShaderSources.h"
#include "platform/services/Log.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

namespace sc {
namespace {

// A colour texture read with linear filtering at its edges clamped, and a framebuffer drawing into
// it, left bound.
void colourBuffer(glm::ivec2 size, GLuint& texture, GLuint& fbo) {
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter wants mipmaps, and with only level 0 the texture would be
  // incomplete and could not be sampled.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
}

}  // namespace

SceneTarget::SceneTarget(bool gles) : gles_(gles) {
  const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // glGetString returns null on failure, which a std::string must not be assigned.
  renderer_ = r ? r : "";
  // Built now so that begin() can drop the filter up front; the other passes wait for first use or
  // prepareAll().
  ready_ = pass(0) != nullptr;
  glGenVertexArrays(1, &vao_);
  GLint max = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &max);
  maxSamples_ = std::max(0, int(max));
  GLint buffers = 0;
  // GL_SAMPLE_BUFFERS describes the bound framebuffer, so the window's has to be bound before
  // asking.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glGetIntegerv(GL_SAMPLE_BUFFERS, &buffers);
  windowMultisampled_ = buffers > 0;
}

SceneTarget::~SceneTarget() {
  release();
  glDeleteVertexArrays(1, &vao_);
}

// The kind, 0 to 2 and not checked, picks the name, the defines and the slot alike. A failed build
// also counts as tried, so it is not compiled again every frame.
const GlProgram* SceneTarget::pass(int kind) {
  static const char* const kNames[] = {"edge filter", "edge filter (stretched)", "scene copy"};
  static const char* const kDefines[] = {"#define FILTER 1\n#define STRETCHED 0\n",
                                         "#define FILTER 1\n#define STRETCHED 1\n",
                                         "#define FILTER 0\n#define STRETCHED 1\n"};
  if (!tried_[kind])
    passes_[kind].build(kNames[kind], shaders::kPresentVertex, shaders::kEdgeFilterFragment, gles_,
                        kDefines[kind]);
  tried_[kind] = true;
  return passes_[kind].valid() ? &passes_[kind] : nullptr;
}

bool SceneTarget::prepareAll() { return pass(0) && pass(1) && pass(2); }

// Works on a half-built set and may be called repeatedly: GL ignores the name 0, and every name is
// zeroed after deletion.
void SceneTarget::release() {
  glDeleteFramebuffers(1, &plainFbo_);
  glDeleteFramebuffers(1, &msFbo_);
  glDeleteFramebuffers(1, &filteredFbo_);
  glDeleteTextures(1, &plainColour_);
  glDeleteTextures(1, &filteredColour_);
  glDeleteRenderbuffers(1, &plainDepth_);
  glDeleteRenderbuffers(1, &msColour_);
  glDeleteRenderbuffers(1, &msDepth_);
  plainFbo_ = plainColour_ = plainDepth_ = msFbo_ = msColour_ = msDepth_ = 0;
  filteredFbo_ = filteredColour_ = 0;
  size_ = {0, 0};
  samples_ = 0;
  kept_ = false;
}

// The plain target always (the filter and the stretch read its texture); the multisampled one
// beside it when samples > 0. False, with everything released, when the driver refuses either.
bool SceneTarget::allocate(glm::ivec2 size, int samples) {
  release();
  colourBuffer(size, plainColour_, plainFbo_);
  // Multisampled frames are drawn (with depth) in their own buffer and only resolved here.
  if (samples == 0) {
    glGenRenderbuffers(1, &plainDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, plainDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, plainDepth_);
  }
  // colourBuffer() left plainFbo_ bound, so both the depth attachment above and this check apply
  // to it.
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (ok && samples > 0) {
    glGenRenderbuffers(1, &msColour_);
    glBindRenderbuffer(GL_RENDERBUFFER, msColour_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
    // A framebuffer is complete only if its attachments have the same sample count, so depth is
    // multisampled like colour.
    glGenRenderbuffers(1, &msDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x,
                                     size.y);
    glGenFramebuffers(1, &msFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
    ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    release();
    return false;
  }
  // Set only on success; after a failure they stay zero from release(), so the next off-screen
  // begin() tries again.
  size_ = size;
  samples_ = samples;
  return true;
}

void SceneTarget::setKeepsScene(bool on) {
  keeps_ = on;
  kept_ = false;
}

// A new buffer is left bound and an existing one is not, so the caller binds it either way.
// release() drops it with the scene's buffers, so its size matches size_; a refusal is remembered
// for good.
bool SceneTarget::ensureFiltered() {
  if (filteredFbo_ != 0) return true;
  if (filteredRefused_) return false;
  colourBuffer(size_, filteredColour_, filteredFbo_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &filteredFbo_);
  glDeleteTextures(1, &filteredColour_);
  filteredFbo_ = filteredColour_ = 0;
  filteredRefused_ = true;
  log("render: the edge filter's scene-sized buffer cannot be made; filtering at the window's "
      "size");
  return false;
}

glm::ivec2 SceneTarget::begin(glm::ivec2 window, Antialiasing mode, float scale) {
  window = glm::max(window, glm::ivec2(1));
  scale = clampRenderScale(scale);
  // A 1283x721 window at scale 0.75 gives 962.25x540.75, rounded to 962x541. A side never falls
  // below 1.
  const glm::ivec2 size =
      glm::max(glm::ivec2(glm::round(glm::vec2(window) * scale)), glm::ivec2(1));
  int samples = samplesOf(mode);
  // The mode changes along with the samples because the direct_ test below reads it. With a limit
  // of 3, a request for 4 becomes 2 and Msaa2; with a limit of 1 it becomes 0 and Off.
  if (samples > maxSamples_) {
    if (!warnedSamples_)
      log("render: this GL draws at most " + std::to_string(maxSamples_) +
          " samples a pixel; using " + (maxSamples_ >= 2 ? "2x" : "no") + " multisampling");
    warnedSamples_ = true;
    samples = maxSamples_ >= 2 ? 2 : 0;
    mode = samples == 2 ? Antialiasing::Msaa2 : Antialiasing::Off;
  }
  if (mode == Antialiasing::EdgeFilter && !ready_) mode = Antialiasing::Off;
  window_ = window;
  mode_ = mode;
  direct_ = mode == Antialiasing::Off && size == window;
  if (!direct_ && (size != size_ || samples != samples_ || plainFbo_ == 0)) {
    if (!allocate(size, samples)) {
      if (!warnedTarget_)
        log("render: the off-screen scene buffer cannot be made; drawing straight to the window");
      warnedTarget_ = true;
      direct_ = true;
      mode_ = Antialiasing::Off;
    }
  }
  if (direct_) {
    release();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return window;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 0 ? msFbo_ : plainFbo_);
  return size_;
}

void SceneTarget::bindWindow() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

void SceneTarget::flush() { glFlush(); }

void SceneTarget::present() {
  if (direct_) return;
  // GL resolves only between equal sizes and into a single-sampled target. Kept scenes take the
  // longer way, since this one leaves plainFbo_ without the frame presentLast() would read.
  if (samples_ > 0 && size_ == window_ && !windowMultisampled_ && !keeps_) {
    // A multisampled buffer of the window's size is resolved straight onto the window.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return;
  }
  resolve();
  drawOnWindow();
  kept_ = keeps_;
}

void SceneTarget::presentLast() {
  if (!hasLast()) return;
  drawOnWindow();
}

void SceneTarget::keepScene() {
  if (direct_) return;
  resolve();
  kept_ = keeps_;
}

// Only the binding comes back: drawOnWindow() may have changed the viewport and switched off depth
// testing and culling.
void SceneTarget::bindScene() {
  if (!direct_) glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 0 ? msFbo_ : plainFbo_);
}

// A multisampled scene into the plain buffer, at its own size.
void SceneTarget::resolve() {
  if (samples_ == 0) return;
  // Blits obey the scissor test, so a leftover rectangle would clip the resolved scene.
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, plainFbo_);
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
}

void SceneTarget::drawOnWindow() {
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  if (mode_ != Antialiasing::EdgeFilter && !windowMultisampled_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, plainFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, window_.x, window_.y, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return;
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  // Turned on again at both exits below, because clearing the depth buffer obeys this mask too.
  glDepthMask(GL_FALSE);
  unsigned source = plainColour_;
  // Below full scale the filter runs on the scene's own pixels, and the result is stretched like
  // an unfiltered scene: the filter at the window's size costs a software renderer more than the
  // whole scene does at three quarters of it.
  if (mode_ == Antialiasing::EdgeFilter && size_ != window_ && pass(0) && ensureFiltered()) {
    glBindFramebuffer(GL_FRAMEBUFFER, filteredFbo_);
    // One output pixel per scene texel, which the unstretched filter relies on.
    glViewport(0, 0, size_.x, size_.y);
    draw(*pass(0), plainColour_);
    if (!windowMultisampled_) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, filteredFbo_);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
      glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, window_.x, window_.y, GL_COLOR_BUFFER_BIT,
                        GL_LINEAR);
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glDepthMask(GL_TRUE);
      return;
    }
    source = filteredColour_;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, window_.x, window_.y);
  const bool filterHere = mode_ == Antialiasing::EdgeFilter && source == plainColour_;
  // Pass 0 filters at equal sizes, 1 filters while stretching when the filtered buffer was
  // refused, and 2 copies a scene that is already filtered or needs no filter. If the pass did not
  // build, nothing is drawn.
  const GlProgram* program = pass(!filterHere ? 2 : size_ != window_ ? 1 : 0);
  if (program) draw(*program, source);
  glDepthMask(GL_TRUE);
}

void SceneTarget::draw(const GlProgram& program, unsigned texture) {
  program.use();
  program.set("uScene", 0);
  // One texel in texture coordinates: 1/960 by 1/540 for a 960x540 scene.
  program.set("uTexel", glm::vec2(1.0f) / glm::vec2(size_));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindVertexArray(vao_);
  // No vertex buffer is read: the shader turns vertex numbers 0, 1 and 2 into (-1,-1), (3,-1) and
  // (-1,3), which covers the viewport.
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace sc
