#include "platform/render/SceneWarmup.h"

#include "platform/render/SceneRenderer.h"
#include "platform/scenes/SceneFile.h"

#include <epoxy/gl.h>

#include <chrono>

namespace sc {
namespace {
// The target only has to exist: its formats, not its size, decide the code compiled.
constexpr int kTargetSize = 16;
}  // namespace

SceneWarmup::~SceneWarmup() { releaseTarget(); }

void SceneWarmup::plan(const SceneData& scene, int samples) {
  if (planned_ == &scene) return;
  planned_ = &scene;
  // The scene renderer's defaults for a renderer that names no mesh, and none for its texture.
  for (const std::string& name : scene.fieldTexts("MeshRenderer", "mesh", "box"))
    jobs_.push_back({Job::Mesh, name});
  for (const std::string& name : scene.fieldTexts("MeshRenderer", "texture"))
    jobs_.push_back({Job::Texture, name});
  // After the textures, so the textured states sample a texture like the scene's.
  if (warmSamples_.insert(samples).second)
    for (int step = 0; step < SceneRenderer::kWarmSteps; ++step)
      jobs_.push_back({Job::Pipeline, {}, step, samples});
}

int SceneWarmup::run(SceneRenderer& renderer, double budgetMs) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  int done = 0;
  bool bound = false;
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  while (next_ < jobs_.size()) {
    if (done > 0 &&
        std::chrono::duration<double, std::milli>(Clock::now() - start).count() >= budgetMs)
      break;
    const Job& job = jobs_[next_++];
    ++done;
    if (job.kind == Job::Mesh) {
      renderer.prepareMesh(job.name);
    } else if (job.kind == Job::Texture) {
      renderer.prepareTexture(job.name);
    } else if (bindTarget(job.samples)) {
      bound = true;
      renderer.warmPipeline(job.step);
    }
  }
  if (next_ == jobs_.size()) {
    jobs_.clear();
    next_ = 0;
  }
  if (bound) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindVertexArray(0);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  }
  return done;
}

bool SceneWarmup::bindTarget(int samples) {
  // The scene buffer is held to what the GL can do the same way.
  GLint max = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &max);
  if (samples > max) samples = max >= 2 ? 2 : 0;
  if (samples != samples_) {
    releaseTarget();
    samples_ = samples;
    // As the scene buffer is made: a texture to draw in, or multisampled storage, and depth.
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    colourIsTexture_ = samples == 0;
    if (colourIsTexture_) {
      glGenTextures(1, &colour_);
      glBindTexture(GL_TEXTURE_2D, colour_);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kTargetSize, kTargetSize, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    } else {
      glGenRenderbuffers(1, &colour_);
      glBindRenderbuffer(GL_RENDERBUFFER, colour_);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, kTargetSize,
                                       kTargetSize);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    }
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, kTargetSize,
                                     kTargetSize);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      // Nothing to warm into (the scene buffer could not be made either): the first frame
      // compiles them, as it always did.
      releaseTarget();
      samples_ = samples;
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return false;
    }
    glViewport(0, 0, kTargetSize, kTargetSize);
    return true;
  }
  if (!fbo_) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, kTargetSize, kTargetSize);
  return true;
}

void SceneWarmup::releaseTarget() {
  if (colour_) {
    if (colourIsTexture_)
      glDeleteTextures(1, &colour_);
    else
      glDeleteRenderbuffers(1, &colour_);
  }
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  fbo_ = colour_ = depth_ = 0;
  samples_ = -1;
}

}  // namespace sc
