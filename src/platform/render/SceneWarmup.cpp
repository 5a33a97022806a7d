#include "platform/render/SceneWarmup.h"

#include "platform/render/GlMesh.h"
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
    for (int step = 0; step < kPipelineSteps; ++step)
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
      warmPipeline(renderer, job.step);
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

// Each program and state drawView draws with, as it sets them, drawn once over the bound
// target; the frame's draw-call count is left as the frame made it.
void SceneWarmup::warmPipeline(SceneRenderer& r, int step) {
  if (step < 0 || step >= kPipelineSteps || !r.buildPrograms()) return;
  const int calls = r.drawCalls_;
  const glm::mat4 id(1.0f);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  if (step < 4) {
    // Lit and textured copies, solid then see-through, as drawView draws its batches.
    const bool textured = step % 2 == 1, blended = step >= 2;
    if (blended) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    }
    const GlProgram& p = textured ? r.litTextured_ : r.lit_;
    p.use();
    p.set("uViewProj", id);
    if (textured) {
      // A procedural texture where one is built: a 1x1 one samples with other code.
      const GlTexture* t = &r.white_;
      for (const auto& [name, tex] : r.textures_)
        if (tex) t = tex.get();
      r.litTextured_.set("uTex", 0);
      t->bind(0);
    }
    float instance[GlMesh::kInstanceFloats] = {};
    for (int i = 0; i < 4; ++i) instance[i * 5] = 1.0f;  // the identity matrix, then white
    for (int i = 16; i < 22; ++i) instance[i] = 1.0f;
    glBindBuffer(GL_ARRAY_BUFFER, r.instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof instance, instance, GL_STREAM_DRAW);
    r.mesh("box").drawInstanced(r.instanceBuffer_, 0, 1);
  } else if (step == 4) {
    r.warmSky();
  } else if (step < 7) {
    // Rain and smoke, then sparks and fire.
    const bool additive = step == 6;
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(additive ? GL_ONE : GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    r.particle_.use();
    r.particle_.set("uViewProj", id);
    r.particle_.set("uAdditive", additive ? 1.0f : 0.0f);
    r.particle_.set("uRight", glm::vec3(1, 0, 0));
    r.particle_.set("uUp", glm::vec3(0, 1, 0));
    r.particle_.set("uFwd", glm::vec3(0, 0, 1));
    // One white puff in the middle: position and size, velocity and angle, colour, mode.
    const float puff[GlMesh::kParticleFloats] = {0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 1, 1, 0};
    r.particleStream_->stream(puff, GlMesh::kParticleFloats);
    r.particleStream_->drawParticles(0, 1);
  } else {
    // A corner view's clear, in colour and depth only (clearView).
    glDepthFunc(GL_ALWAYS);
    glDisable(GL_CULL_FACE);
    if (step == 8) glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    r.clear_.use();
    r.clear_.set("uColor", glm::vec4(1.0f));
    glBindVertexArray(r.skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  r.drawCalls_ = calls;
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
