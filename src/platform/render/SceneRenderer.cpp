#include "platform/render/SceneRenderer.h"

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSim.h"
#include "platform/render/ShaderSources.h"
#include "platform/render/TextureBuilder.h"
#include "platform/scene/World.h"
#include "platform/services/Log.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace sc {

struct SceneLight {
  glm::vec3 direction{-0.35f, -0.8f, 0.45f};  // where the light travels
  glm::vec3 color{1.0f, 0.96f, 0.88f};
  glm::vec3 ambient{0.45f, 0.48f, 0.55f};
  glm::vec3 fog{0.72f, 0.80f, 0.90f};
  float fogDensity = 0.004f;
};

namespace {

glm::vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

SceneLight sceneLight(const World& world) {
  SceneLight l;
  if (const Light* light = world.findComponent<Light>()) {
    l.direction = light->transform().forward();
    l.color = rgb(light->color) * light->intensity;
    l.ambient = rgb(light->ambient);
    l.fog = rgb(light->fog);
    l.fogDensity = std::max(0.0f, light->fogDensity);
  }
  l.direction =
      glm::length(l.direction) > 1e-6f ? glm::normalize(l.direction) : glm::vec3(0, -1, 0);
  return l;
}

// The engine's axes are left-handed (+X right, +Y up, +Z forward), so views are built that way.
glm::mat4 viewOf(const Camera& cam) {
  const Transform& t = cam.transform();
  const glm::vec3 p = t.position();
  return glm::lookAtLH(p, p + t.forward(), t.up());
}

glm::mat4 projectionOf(const Camera& cam, float aspect) {
  const float n = std::max(0.01f, cam.nearClip), f = std::max(n + 0.01f, cam.farClip);
  if (cam.orthographic) {
    const float h = std::max(0.01f, cam.orthographicSize);
    return glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, n, f);
  }
  const float fov = std::clamp(cam.fieldOfView, 1.0f, 179.0f);
  return glm::perspectiveLH_NO(glm::radians(fov), aspect, n, f);
}

}  // namespace

SceneRenderer::SceneRenderer(bool gles) {
  ready_ = lit_.build("lit", shaders::kLitVertex, shaders::kLitFragment, gles) &&
           sky_.build("sky", shaders::kSkyVertex, shaders::kSkyFragment, gles) &&
           particle_.build("particle", shaders::kParticleVertex, shaders::kParticleFragment, gles);
  white_.uploadRgba(1, 1, {255, 255, 255, 255});
  particleStream_ = std::make_unique<GlMesh>(GlMesh::Layout::Particle);
  glGenVertexArrays(1, &skyVao_);
}

SceneRenderer::~SceneRenderer() { glDeleteVertexArrays(1, &skyVao_); }

void SceneRenderer::warnOnce(const std::string& line) {
  if (warned_.insert(line).second) log(line);
}

GlMesh& SceneRenderer::mesh(const std::string& name) {
  auto it = meshes_.find(name);
  if (it != meshes_.end()) return *it->second;
  if (!MeshBuilder::known(name))
    warnOnce("render: there is no mesh \"" + name + "\", drawing a box");
  auto m = std::make_unique<GlMesh>(GlMesh::Layout::Lit);
  m->upload(MeshBuilder::build(name));
  return *meshes_.emplace(name, std::move(m)).first->second;
}

const GlTexture& SceneRenderer::texture(const std::string& name) {
  if (name.empty()) return white_;
  auto it = textures_.find(name);
  if (it != textures_.end()) return it->second ? *it->second : white_;
  std::unique_ptr<GlTexture> tex;
  const TextureData data = TextureBuilder::build(name);
  if (data.width > 0) {
    tex = std::make_unique<GlTexture>();
    tex->uploadRgba(data.width, data.height, data.rgba);
  } else {
    warnOnce("render: there is no texture \"" + name + "\", drawing the plain colour");
  }
  const GlTexture* t = tex.get();
  textures_.emplace(name, std::move(tex));
  return t ? *t : white_;
}

void SceneRenderer::render(World& world, glm::ivec2 fb, const ParticleSim& particles) {
  drawCalls_ = 0;
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, fb.x, fb.y);
  glClearColor(0.08f, 0.09f, 0.11f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!ready_ || fb.x <= 0 || fb.y <= 0) return;

  std::vector<Camera*> cams = world.findComponents<Camera>();
  std::stable_sort(cams.begin(), cams.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  const SceneLight light = sceneLight(world);
  for (Camera* cam : cams) {
    const glm::vec4 r = glm::clamp(cam->viewport, glm::vec4(0.0f), glm::vec4(1.0f));
    const int x = int(std::lround(r.x * fb.x)), y = int(std::lround(r.y * fb.y));
    const int w = std::min(fb.x - x, int(std::lround(r.z * fb.x)));
    const int h = std::min(fb.y - y, int(std::lround(r.w * fb.y)));
    if (w <= 0 || h <= 0) continue;
    drawView(world, *cam, {x, y, w, h}, light, particles);
  }
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, fb.x, fb.y);
}

void SceneRenderer::drawView(World& world, const Camera& cam, glm::ivec4 vp,
                             const SceneLight& light, const ParticleSim& particles) {
  glViewport(vp.x, vp.y, vp.z, vp.w);
  glEnable(GL_SCISSOR_TEST);
  glScissor(vp.x, vp.y, vp.z, vp.w);
  glDepthMask(GL_TRUE);
  const glm::mat4 viewProj = projectionOf(cam, float(vp.z) / float(vp.w)) * viewOf(cam);
  const glm::vec3 camPos = cam.transform().position();
  if (cam.clearMode == Camera::SolidColor) {
    glClearColor(cam.background.r, cam.background.g, cam.background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT);
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Left-handed views mirror the screen, which turns counter-clockwise faces clockwise.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);

  lit_.use();
  lit_.set("uViewProj", viewProj);
  lit_.set("uCamPos", camPos);
  lit_.set("uLightDir", light.direction);
  lit_.set("uLightColor", light.color);
  lit_.set("uAmbient", light.ambient);
  lit_.set("uFogColor", light.fog);
  lit_.set("uFogDensity", light.fogDensity);
  lit_.set("uTex", 0);

  std::vector<MeshRenderer*> opaque, blended;
  for (MeshRenderer* m : world.findComponents<MeshRenderer>())
    (m->color.a < 0.999f ? blended : opaque).push_back(m);
  std::sort(blended.begin(), blended.end(), [&](const MeshRenderer* a, const MeshRenderer* b) {
    return glm::length(a->transform().position() - camPos) >
           glm::length(b->transform().position() - camPos);
  });

  auto draw = [&](MeshRenderer& m) {
    const glm::mat4 model = m.transform().localToWorld();
    lit_.set("uModel", model);
    lit_.set("uNormalMat", glm::transpose(glm::inverse(glm::mat3(model))));
    lit_.set("uColor", glm::vec4(m.color.r, m.color.g, m.color.b, m.color.a));
    const glm::vec2 off = m.textureOffset("_MainTex");
    lit_.set("uUvTransform", glm::vec4(m.textureScale, off));
    lit_.set("uEmissive", m.emissive ? 1.0f : 0.0f);
    texture(m.texture).bind(0);
    mesh(m.mesh).draw();
    ++drawCalls_;
  };
  for (MeshRenderer* m : opaque) draw(*m);
  // The sky goes in after the solid meshes, so it is shaded only where none of them is.
  if (cam.clearMode == Camera::Sky) drawSky(viewProj, camPos, light);
  if (!blended.empty()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (MeshRenderer* m : blended) draw(*m);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  drawParticles(particles, viewProj, cam);
}

void SceneRenderer::drawSky(const glm::mat4& viewProj, glm::vec3 camPos, const SceneLight& light) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  sky_.use();
  sky_.set("uInvViewProj", glm::inverse(viewProj));
  sky_.set("uCamPos", camPos);
  sky_.set("uLightDir", light.direction);
  sky_.set("uZenith", glm::vec3(0.28f, 0.53f, 0.88f));
  sky_.set("uHorizon", glm::mix(light.fog, glm::vec3(1.0f), 0.25f));
  sky_.set("uGround", light.fog * 0.8f);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++drawCalls_;
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

void SceneRenderer::drawParticles(const ParticleSim& sim, const glm::mat4& viewProj,
                                  const Camera& cam) {
  if (sim.count() == 0) return;
  const glm::quat rot = cam.transform().rotation();
  const glm::vec3 right = rot * glm::vec3(1, 0, 0), up = rot * glm::vec3(0, 1, 0),
                  fwd = rot * glm::vec3(0, 0, 1);
  std::vector<float> soft, glow;
  for (const ParticleSim::Emitter& e : sim.emitters()) {
    std::vector<float>& out = ParticleSim::additive(e.kind) ? glow : soft;
    const bool streak = ParticleSim::streak(e.kind);
    const bool piece = e.kind == ParticleSim::Kind::Confetti;
    for (const Particle& p : e.particles) {
      const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
      float size = p.size;
      if (e.kind == ParticleSim::Kind::Smoke) size *= 1.0f + 1.8f * t;
      if (e.kind == ParticleSim::Kind::Fire) size *= 1.0f - 0.6f * t;
      glm::vec3 ax = right * size * 0.5f, ay = up * size * 0.5f;
      if (streak) {
        glm::vec3 v = p.velocity - glm::dot(p.velocity, fwd) * fwd;
        const float speed = glm::length(v);
        if (speed > 1e-4f) {
          v /= speed;
          const float width = e.kind == ParticleSim::Kind::Water ? size * 0.5f : size * 0.12f;
          ay = v * (size * 0.5f + speed * 0.02f);
          ax = glm::normalize(glm::cross(v, fwd)) * width;
        }
      } else if (piece) {
        const float a = p.spin * p.age, c = std::cos(a), s = std::sin(a);
        const glm::vec3 r2 = right * c + up * s, u2 = up * c - right * s;
        ax = r2 * size * 0.5f;
        ay = u2 * size * 0.3f;
      }
      const float u0 = piece ? 2.0f : 0.0f, u1 = piece ? 3.0f : 1.0f;
      const glm::vec3 corners[4] = {p.position - ax - ay, p.position + ax - ay,
                                    p.position + ax + ay, p.position - ax + ay};
      const glm::vec2 uvs[4] = {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}};
      for (int i : {0, 1, 2, 0, 2, 3}) {
        const glm::vec3& c = corners[i];
        out.insert(out.end(),
                   {c.x, c.y, c.z, uvs[i].x, uvs[i].y, p.color.r, p.color.g, p.color.b, p.color.a});
      }
    }
  }
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  particle_.use();
  particle_.set("uViewProj", viewProj);
  if (!soft.empty()) {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    particle_.set("uAdditive", 0.0f);
    particleStream_->stream(soft.data(), soft.size());
    particleStream_->draw();
    ++drawCalls_;
  }
  if (!glow.empty()) {
    glBlendFunc(GL_ONE, GL_ONE);
    particle_.set("uAdditive", 1.0f);
    particleStream_->stream(glow.data(), glow.size());
    particleStream_->draw();
    ++drawCalls_;
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace sc
