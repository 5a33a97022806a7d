/*
 * Draws one frame of the 3D world into whichever framebuffer is bound. render() gathers the world
 * into list_, brings the merged groups' buffers and the particle stream up to date once, then has
 * drawView() clear, cull and draw for each camera in turn. Meshes and textures are built on first
 * use and cached by name, so preparing them earlier only moves that cost. GL state is shared
 * between the steps: several of them rely on depth writes being on or culling being restored by
 * the step before, so their order matters.
 */
#include "platform/render/SceneRenderer.h"

#include "platform/render/Camera.h"
#include "platform/render/CameraViews.h"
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

// The values here are the light used when the world has no Light component, and the one warmSky()
// draws with.
struct SceneLight {
  glm::vec3 direction{-0.35f, -0.8f, 0.45f};  // where the light travels
  glm::vec3 color{1.0f, 0.96f, 0.88f};
  glm::vec3 ambient{0.45f, 0.48f, 0.55f};
  glm::vec3 fog{0.72f, 0.80f, 0.90f};
  float fogDensity = 0.004f;
};

namespace {

glm::vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

// Takes the first Light found, or keeps the defaults. Intensity scales only the directional
// colour, not ambient or fog, and a negative fog density becomes 0.
SceneLight sceneLight(const World& world) {
  SceneLight l;
  if (const Light* light = world.findComponent<Light>()) {
    l.direction = light->transform().forward();
    l.color = rgb(light->color) * light->intensity;
    l.ambient = rgb(light->ambient);
    l.fog = rgb(light->fog);
    l.fogDensity = std::max(0.0f, light->fogDensity);
  }
  // Normalising a zero vector would give NaNs in every lit pixel, so a direction with almost no
  // length becomes straight down.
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

// Camera fields are clamped so the matrix stays invertible, which drawSky() needs: near 0 and far
// 0 become 0.01 and 0.02. The orthographic size is half the view's height, so size 5 at aspect 2
// shows 20 by 10 units. Depth maps to GL's -1..1 range.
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

// Needs a current GL context. The white pixel stands in for absent textures, and skyVao_ gets no
// attributes: it is there because a core profile context will not draw without a bound vertex
// array, even for the clear and sky triangles.
SceneRenderer::SceneRenderer(bool gles) : gles_(gles) {
  white_.uploadRgba(1, 1, {255, 255, 255, 255});
  particleStream_ = std::make_unique<GlMesh>(GlMesh::Layout::Particle);
  glGenVertexArrays(1, &skyVao_);
  glGenBuffers(1, &instanceBuffer_);
  glGenTextures(1, &textureArray_);
}

SceneRenderer::~SceneRenderer() {
  glDeleteTextures(1, &textureArray_);
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteVertexArrays(1, &skyVao_);
}

// programsBuilt_ is the cursor into the table, so calls continue where the last one stopped: with
// 2 built, buildPrograms(1) builds "static". A failure leaves ready_ false for good, and later
// calls then build nothing and return false.
bool SceneRenderer::buildPrograms(int count) {
  struct Source {
    GlProgram SceneRenderer::*program;
    const char* name;
    const char* vertex;
    const char* fragment;
    const char* defines;
  };
  // Needs exactly kPrograms entries: with fewer, the rest would be zeroed and the loop would use
  // null pointers. Member pointers let one static table serve each renderer.
  static const Source sources[kPrograms] = {
      {&SceneRenderer::lit_, "lit", shaders::kLitVertex, shaders::kLitFragment, ""},
      {&SceneRenderer::litTextured_, "lit textured", shaders::kLitVertex, shaders::kLitFragment,
       "#define TEXTURED 1\n"},
      {&SceneRenderer::static_, "static", shaders::kStaticVertex, shaders::kStaticFragment, ""},
      {&SceneRenderer::clear_, "clear", shaders::kClearVertex, shaders::kClearFragment, ""},
      {&SceneRenderer::sky_, "sky", shaders::kSkyVertex, shaders::kSkyFragment, ""},
      {&SceneRenderer::particle_, "particle", shaders::kParticleVertex, shaders::kParticleFragment,
       ""},
  };
  for (; ready_ && count > 0 && programsBuilt_ < kPrograms; --count, ++programsBuilt_) {
    const Source& s = sources[programsBuilt_];
    ready_ = (this->*s.program).build(s.name, s.vertex, s.fragment, gles_, s.defines);
  }
  return ready_;
}

// A frame whose views only clear the whole window (the splash) is drawn before any program is.
bool SceneRenderer::needsPrograms(const std::vector<CameraView>& views,
                                  const ParticleSim& particles) const {
  // Reads list_, so gather() must have run for this frame.
  if (!list_.items().empty() || !list_.statics().groups().empty() || particles.count() > 0)
    return true;
  const glm::ivec4 whole(0, 0, framebuffer_.x, framebuffer_.y);
  // A view over part of the window needs the clear program, because clearView() draws a triangle
  // there, and a sky view needs the sky program.
  return std::any_of(views.begin(), views.end(), [&](const CameraView& v) {
    return v.rect != whole || v.camera->clearMode == Camera::Sky;
  });
}

// The whole line is the key, so the same problem with another name is still logged.
void SceneRenderer::warnOnce(const std::string& line) {
  if (warned_.insert(line).second) log(line);
}

// Near and far versions live in separate caches under the same name. An unknown name is built and
// cached like the others, so it costs one build. The map holds pointers, so a returned reference
// survives later insertions.
GlMesh& SceneRenderer::mesh(const std::string& name, bool far) {
  auto& cache = far ? farMeshes_ : meshes_;
  auto it = cache.find(name);
  if (it != cache.end()) return *it->second;
  if (!MeshBuilder::known(name))
    warnOnce("render: there is no mesh \"" + name + "\", drawing a box");
  auto m = std::make_unique<GlMesh>(GlMesh::Layout::Lit);
  m->upload(far ? MeshBuilder::buildFar(name) : MeshBuilder::build(name));
  ++built_;
  return *cache.emplace(name, std::move(m)).first->second;
}

// A name that cannot be built is cached as a null pointer, so later draws get white at once
// instead of trying the build again. The failed try still counts in built_.
const GlTexture& SceneRenderer::texture(const std::string& name) {
  if (name.empty()) return white_;
  auto it = textures_.find(name);
  if (it != textures_.end()) return it->second ? *it->second : white_;
  std::unique_ptr<GlTexture> tex;
  ++built_;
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

// drawBatches() picks near or far for each batch, so a scene's first frame may ask for either.
void SceneRenderer::prepareMesh(const std::string& name) {
  mesh(name, false);
  mesh(name, true);
}

void SceneRenderer::prepareTexture(const std::string& name) { texture(name); }

// Draws a real sky triangle into the bound target, so the sky program must be built. The draw call
// it counts is wiped when render() resets the counters.
void SceneRenderer::warmSky() { drawSky(glm::mat4(1.0f), SceneLight{}); }

void SceneRenderer::render(World& world, glm::ivec2 fb, const ParticleSim& particles) {
  drawCalls_ = 0;
  meshesDrawn_ = 0;
  verticesDrawn_ = 0;
  builtInFrame_ = 0;
  framebuffer_ = fb;
  // glClear obeys the scissor box, so one left on would limit the clear below to part of the
  // target.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, fb.x, fb.y);
  // After a failed program there are no views, so the frame is just the plain clear below.
  const std::vector<CameraView> views = ready_ ? cameraViews(world, fb) : std::vector<CameraView>();
  // A first view over the whole window clears it itself (the sky leaves no pixel unpainted):
  // multisampled clears cost a software renderer several milliseconds each.
  const bool covered = !views.empty() && views.front().rect == glm::ivec4(0, 0, fb.x, fb.y) &&
                       views.front().camera->clearMode != Camera::DepthOnly;
  if (!covered) {
    glClearColor(0.08f, 0.09f, 0.11f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  if (views.empty()) return;

  const SceneLight light = sceneLight(world);
  // Comes before needsPrograms(), which looks at what was gathered.
  list_.gather(world);
  if (!programsBuilt() && needsPrograms(views, particles) && !buildPrograms()) return;
  // Reached only when needsPrograms() said no: each view covers the whole target without a sky, so
  // clearView() uses glClear and touches no program.
  if (!programsBuilt()) {
    for (const CameraView& v : views) clearView(v.rect, *v.camera);
    return;
  }
  // built_ is a running total. Taking the difference leaves out what prepareMesh() and
  // prepareTexture() built between frames.
  const int builtBefore = built_;
  syncStatics();
  packParticles(particles);
  // Asks about the framebuffer bound now. Without multisampling the answer is 0 or 1, and
  // drawParticles() may then drop quads that miss the pixel centres.
  GLint samples = 0;
  glGetIntegerv(GL_SAMPLES, &samples);
  singleSample_ = samples <= 1;
  for (const CameraView& v : views) drawView(*v.camera, v.rect, light);
  builtInFrame_ = built_ - builtBefore;
  // drawView() leaves the scissor and viewport on the last camera's rectangle, which would clip
  // whatever is drawn next.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, fb.x, fb.y);
}

// Order within a view: clear, merged groups, solid batches, sky, blended batches, particles. vp
// holds x, y, width and height, and the aspect comes from the viewport, not the window, so a
// corner map is not stretched.
void SceneRenderer::drawView(const Camera& cam, glm::ivec4 vp, const SceneLight& light) {
  glViewport(vp.x, vp.y, vp.z, vp.w);
  glEnable(GL_SCISSOR_TEST);
  glScissor(vp.x, vp.y, vp.z, vp.w);
  // Depth clears are masked by this flag, so it must be on before clearView().
  glDepthMask(GL_TRUE);
  const glm::mat4 viewProj = projectionOf(cam, float(vp.z) / float(vp.w)) * viewOf(cam);
  const glm::vec3 camPos = cam.transform().position();
  clearView(vp, cam);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Left-handed views mirror the screen, which turns counter-clockwise faces clockwise.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);

  // Refills view_ for this camera. The draws below read its order, batches and ranges, so they
  // must finish before the next view selects.
  list_.select(viewProj, float(vp.w), camPos, view_, unsigned(cam.layers));
  // One upload per view: each batch's copies lie together, in the order they are drawn.
  instances_.clear();
  instances_.reserve(view_.order.size() * std::size_t(GlMesh::kInstanceFloats));
  // Each copy is 16 matrix floats, 4 colour, 2 texture scale, 2 offset and 1 emissive flag: 25 in
  // all. That must equal kInstanceFloats, as drawBatches() finds a batch by that stride. Alpha
  // comes from opacity(), not from color.a.
  for (int i : view_.order) {
    const DrawList::Item& it = list_.items()[std::size_t(i)];
    const MeshRenderer& m = *it.renderer;
    const float* model = &it.model[0][0];
    instances_.insert(instances_.end(), model, model + 16);
    const glm::vec2 off = m.mainTextureOffset();
    instances_.insert(instances_.end(),
                      {m.color.r, m.color.g, m.color.b, m.opacity(), m.textureScale.x,
                       m.textureScale.y, off.x, off.y, m.emissive ? 1.0f : 0.0f});
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances_.size() * sizeof(float)),
               instances_.empty() ? nullptr : instances_.data(), GL_STREAM_DRAW);
  meshesDrawn_ += int(view_.order.size());

  // Uniforms belong to a program, so the view and light are set on each of the three that use
  // them.
  for (GlProgram* p : {&lit_, &litTextured_, &static_}) {
    p->use();
    p->set("uViewProj", viewProj);
    p->set("uCamPos", camPos);
    p->set("uLightDir", light.direction);
    p->set("uLightColor", light.color);
    p->set("uAmbient", light.ambient);
    p->set("uFogColor", light.fog);
    p->set("uFogDensity", light.fogDensity);
  }
  litTextured_.set("uTex", 0);
  static_.set("uTextures", 1);

  drawStatics(view_);
  drawBatches(view_, false);

  // The sky goes in after the solid meshes, so it is shaded only where none of them is.
  if (cam.clearMode == Camera::Sky) drawSky(viewProj, light);

  // Blended meshes are still tested against the solid depth but do not write their own, so one
  // does not cut out another behind it.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  drawBatches(view_, true);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  drawParticles(viewProj, cam, {vp.z, vp.w});
}

// The merged groups' vertex buffers follow the groups: rebuilt ones uploaded again, dropped ones
// freed.
void SceneRenderer::syncStatics() {
  const auto& names = list_.statics().textures();
  if (names.size() != arrayLayers_ && !names.empty()) {
    // Layers at the size texture() builds them at; one missing is drawn white.
    const int size = TextureBuilder::kDefaultSize;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D_ARRAY, textureArray_);
    // This allocates fresh storage with undefined contents, so every layer is filled again below,
    // not only the added ones.
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, size, size, GLsizei(names.size()), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    for (std::size_t i = 0; i < names.size(); ++i) {
      TextureData t = TextureBuilder::build(names[i], size);
      if (t.width != size) {
        texture(names[i]);  // says once that it is missing
        // Four bytes of 255 a pixel make an opaque white layer, matching what texture() returns
        // for a missing name.
        t.rgba.assign(std::size_t(size) * std::size_t(size) * 4, 255);
      }
      glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, GLint(i), size, size, 1, GL_RGBA,
                      GL_UNSIGNED_BYTE, t.rgba.data());
    }
    // Must follow the last layer's upload, since the mipmaps are made from what level 0 holds at
    // this moment.
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glActiveTexture(GL_TEXTURE0);
    arrayLayers_ = names.size();
  }
  const auto& groups = list_.statics().groups();
  for (auto it = statics_.begin(); it != statics_.end();)
    it = groups.count(it->first) ? std::next(it) : statics_.erase(it);
  for (const auto& [key, group] : groups) {
    // Creates an empty entry for a new key. Testing the mesh as well as the version makes that
    // entry upload even if its group's version is 0.
    StaticMesh& s = statics_[key];
    if (s.mesh && s.version == group.version) continue;
    if (!s.mesh) s.mesh = std::make_unique<GlMesh>(GlMesh::Layout::Static);
    // The vertices are uploaded as a flat float array, which works only if the struct has no
    // padding.
    static_assert(sizeof(StaticBatches::Vertex) == StaticBatches::kVertexFloats * sizeof(float));
    s.mesh->upload(reinterpret_cast<const float*>(group.vertices.data()),
                   group.vertices.size() * StaticBatches::kVertexFloats);
    s.version = group.version;
  }
}

// Each draw owns a slice of the parallel rangeFirst and rangeCount arrays: ranges 4 with
// rangeTotal 3 means entries 4, 5 and 6. It counts as one draw call however many ranges it has.
// The texture array sits on unit 1, leaving unit 0 to the batches.
void SceneRenderer::drawStatics(const DrawList::View& view) {
  if (view.statics.empty()) return;
  static_.use();
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D_ARRAY, textureArray_);
  glActiveTexture(GL_TEXTURE0);
  for (const DrawList::View::StaticDraw& d : view.statics) {
    auto it = statics_.find(d.key);
    if (it == statics_.end()) continue;
    const int* first = view.rangeFirst.data() + d.ranges;
    const int* count = view.rangeCount.data() + d.ranges;
    it->second.mesh->drawRanges(first, count, d.rangeTotal, !gles_);
    for (int i = 0; i < d.rangeTotal; ++i) verticesDrawn_ += count[i];
    ++drawCalls_;
  }
}

// Clears depth always, and colour only for SolidColor: a Sky view is painted later by drawSky(),
// and DepthOnly keeps the picture beneath. In a 1280x720 target, a view of (0, 0, 1280, 720) uses
// glClear, while (960, 0, 320, 180) draws a triangle cut to size by the caller's scissor. The
// triangle path changes depth and culling state, which drawView() sets again afterwards.
void SceneRenderer::clearView(glm::ivec4 vp, const Camera& cam) {
  const bool colour = cam.clearMode == Camera::SolidColor;
  if (vp == glm::ivec4(0, 0, framebuffer_.x, framebuffer_.y)) {
    if (colour) glClearColor(cam.background.r, cam.background.g, cam.background.b, 1.0f);
    glClear(GL_DEPTH_BUFFER_BIT | (colour ? GL_COLOR_BUFFER_BIT : 0u));
    return;
  }
  // Turning the depth test off would also stop depth writes, so it stays on with a comparison that
  // always passes.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_ALWAYS);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  if (!colour) glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  clear_.use();
  clear_.set("uColor", glm::vec4(cam.background.r, cam.background.g, cam.background.b, 1.0f));
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// Called twice a view, for solid and then blended batches. A mesh or texture not yet cached is
// built here, in the middle of the frame.
void SceneRenderer::drawBatches(const DrawList::View& view, bool blended) {
  const GlProgram* current = nullptr;
  for (const DrawList::Batch& b : view.batches) {
    if (b.blended != blended) continue;
    const DrawList::Material& mat = list_.materials()[std::size_t(b.material)];
    const GlProgram* p = mat.texture.empty() ? &lit_ : &litTextured_;
    if (p != current) (current = p)->use();
    if (!mat.texture.empty()) texture(mat.texture).bind(0);
    // Byte offset of the batch's first copy in this view's upload: at 25 floats a copy, first = 10
    // starts at byte 1000.
    const std::size_t offset = std::size_t(b.first) * GlMesh::kInstanceFloats * sizeof(float);
    GlMesh& m = mesh(mat.mesh, b.far);
    m.drawInstanced(instanceBuffer_, offset, b.count);
    verticesDrawn_ += long(m.vertexCount()) * b.count;
    ++drawCalls_;
  }
}

// Tests depth without writing it, so meshes already drawn keep their pixels and their depth.
// Culling is turned back on at the end for the blended batches that follow.
void SceneRenderer::drawSky(const glm::mat4& viewProj, const SceneLight& light) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  sky_.use();
  sky_.set("uInvViewProj", glm::inverse(viewProj));
  sky_.set("uLightDir", light.direction);
  sky_.set("uZenith", glm::vec3(0.28f, 0.53f, 0.88f));
  // The horizon is the fog colour moved a quarter of the way to white: the default fog (0.72,
  // 0.80, 0.90) gives (0.79, 0.85, 0.925).
  sky_.set("uHorizon", glm::mix(light.fog, glm::vec3(1.0f), 0.25f));
  sky_.set("uGround", light.fog * 0.8f);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++drawCalls_;
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

// Once a frame: every view draws the same instances, each building the quads for its own camera.
void SceneRenderer::packParticles(const ParticleSim& sim) {
  // Two passes over the emitters put all soft particles before all glowing ones, so each kind is
  // one unbroken run that drawParticles() can draw with a single call.
  particleData_.clear();
  softParticles_ = glowParticles_ = 0;
  for (bool glowing : {false, true}) {
    for (const ParticleSim::Emitter& e : sim.emitters()) {
      if (ParticleSim::additive(e.kind) != glowing) continue;
      // Confetti and Water are tested before streak(), so they keep their own modes whatever it
      // says of them.
      const float mode = e.kind == ParticleSim::Kind::Confetti ? 3.0f
                         : e.kind == ParticleSim::Kind::Water  ? 2.0f
                         : ParticleSim::streak(e.kind)         ? 1.0f
                                                               : 0.0f;
      for (const Particle& p : e.particles) {
        // Age as a fraction of life drives the size. Halfway through, smoke is 1.9 times its
        // starting size and fire 0.7 times; at the end they are 2.8 and 0.4 times.
        const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        float size = p.size;
        if (e.kind == ParticleSim::Kind::Smoke) size *= 1.0f + 1.8f * t;
        if (e.kind == ParticleSim::Kind::Fire) size *= 1.0f - 0.6f * t;
        // Thirteen floats a particle, in the order the Particle layout of particleStream_ has to
        // read them.
        particleData_.insert(
            particleData_.end(),
            {p.position.x, p.position.y, p.position.z, size, p.velocity.x, p.velocity.y,
             p.velocity.z, p.spin * p.age, p.color.r, p.color.g, p.color.b, p.color.a, mode});
      }
      (glowing ? glowParticles_ : softParticles_) += int(e.particles.size());
    }
  }
  // With no particles the old buffer stays, but both counts are 0, so drawParticles() returns
  // before reading it.
  if (!particleData_.empty()) particleStream_->stream(particleData_.data(), particleData_.size());
}

void SceneRenderer::drawParticles(const glm::mat4& viewProj, const Camera& cam,
                                  glm::ivec2 viewportPx) {
  if (softParticles_ + glowParticles_ == 0) return;
  // The camera's own axes let the quads be built facing it, which is why one packed stream serves
  // every view.
  const glm::quat rot = cam.transform().rotation();
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  particle_.use();
  particle_.set("uViewProj", viewProj);
  particle_.set("uRight", rot * glm::vec3(1, 0, 0));
  particle_.set("uUp", rot * glm::vec3(0, 1, 0));
  particle_.set("uFwd", rot * glm::vec3(0, 0, 1));
  // Quads that reach no pixel centre are dropped; with several samples a pixel they may reach one.
  particle_.set("uViewportPx", culling_ && singleSample_ ? glm::vec2(viewportPx) : glm::vec2(0.0f));
  if (softParticles_ > 0) {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    particle_.set("uAdditive", 0.0f);
    particleStream_->drawParticles(0, softParticles_);
    ++drawCalls_;
  }
  if (glowParticles_ > 0) {
    // Adding gives the same sum in whatever order the particles come, so the glowing ones need no
    // sorting. They start after the soft ones: with 30 soft and 12 glowing, instances 30 to 41.
    glBlendFunc(GL_ONE, GL_ONE);
    particle_.set("uAdditive", 1.0f);
    particleStream_->drawParticles(std::size_t(softParticles_), glowParticles_);
    ++drawCalls_;
  }
  // The next depth clear or solid draw needs depth writes on again.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace sc
