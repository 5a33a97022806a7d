#include "platform/render/RenderSystem.h"

#include "platform/render/Camera.h"
#include "platform/render/ParticleSim.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SceneTarget.h"
#include "platform/render/SceneWarmup.h"
#include "platform/render/UiRenderer.h"
#include "platform/scenes/SceneManager.h"
#include "platform/services/Log.h"
#include "platform/ui/UiInputSystem.h"

#include <cstdio>

namespace sc {
namespace {
// What the loading panel's frames may spend on the next scene's warm-up, beyond one piece.
constexpr double kWarmupBudgetMs = 4.0;
}  // namespace

RenderSystem::RenderSystem(World& world)
    : world_(world), particles_(std::make_unique<ParticleSim>()) {}

RenderSystem::~RenderSystem() = default;

bool RenderSystem::attach(glm::ivec2 framebuffer, bool gles) {
  framebuffer_ = framebuffer;
  scene_ = std::make_unique<SceneRenderer>(gles);
  scene_->setBatching(batching_);
  scene_->setCulling(culling_);
  ui_ = std::make_unique<UiRenderer>(gles);
  target_ = std::make_unique<SceneTarget>(gles);
  target_->setKeepsScene(pipelined_);
  warmup_ = std::make_unique<SceneWarmup>();
  described_ = false;
  return scene_->ready() && ui_->ready();
}

bool RenderSystem::prepareAll() {
  return ui_ && ui_->prepareAllShapes() && scene_->buildPrograms() && target_->prepareAll();
}

void RenderSystem::detach() {
  pending_ = false;
  warmup_.reset();
  scene_.reset();
  ui_.reset();
  target_.reset();
}

void RenderSystem::setGraphics(const GraphicsOptions& options) {
  GraphicsOptions o = options;
  o.renderScale = clampRenderScale(o.renderScale);
  if (o == graphics_) return;
  graphics_ = o;
  described_ = false;
}

int RenderSystem::drawCalls() const {
  return (scene_ && !sceneHidden_ ? scene_->drawCalls() : 0) + (ui_ ? ui_->drawCalls() : 0);
}

int RenderSystem::meshesDrawn() const {
  return scene_ && !sceneHidden_ ? scene_->meshesDrawn() : 0;
}

std::size_t RenderSystem::particleCount() const { return particles_->count(); }

std::size_t RenderSystem::warmupQueued() const { return warmup_ ? warmup_->queued() : 0; }

int RenderSystem::builtInLastFrame() const { return scene_ ? scene_->builtInLastFrame() : 0; }

bool RenderSystem::sceneProgramsBuilt() const { return scene_ && scene_->programsBuilt(); }

long RenderSystem::verticesDrawn() const {
  return scene_ && !sceneHidden_ ? scene_->verticesDrawn() : 0;
}

void RenderSystem::setBatching(bool on) {
  batching_ = on;
  if (scene_) scene_->setBatching(on);
}

void RenderSystem::setPipelined(bool on) {
  pipelined_ = on;
  if (target_) target_->setKeepsScene(on);
}

void RenderSystem::setCulling(bool on) {
  culling_ = on;
  if (scene_) scene_->setCulling(on);
}

int RenderSystem::meshesMerged() const {
  return scene_ ? scene_->drawList().statics().mergedCount() : 0;
}

std::size_t RenderSystem::hiddenTriangles() const {
  return scene_ ? scene_->drawList().statics().hiddenTriangles() : 0;
}

void RenderSystem::presentPending() {
  if (!pending_) return;
  pending_ = false;
  if (present_) present_();
}

void RenderSystem::render() {
  if (!scene_) return;
  // A scene made at this frame's end has had no starts (cameras unplaced, the UI not laid out):
  // its picture is drawn next frame, and the last one stays up, or waiting to be shown.
  if (const SceneManager* scenes = world_.findSystem<SceneManager>();
      scenes && scenes->madeSceneThisFrame()) {
    // The kept scene is the old scene's: the new one's first frame draws its own first.
    target_->dropLast();
    return;
  }
  presentPending();
  draw();
  if (present_) {
    target_->flush();
    pending_ = true;
  }
}

void RenderSystem::draw() {
  // Once per world frame: a frame drawn again (a screenshot, a comparison) moves nothing.
  if (world_.clock().frameCount() != particleFrame_) {
    particleFrame_ = world_.clock().frameCount();
    particles_->update(world_, world_.clock().deltaTime());
  }
  const Antialiasing wanted = effectiveAntialiasing(graphics_.antialiasing, target_->renderer());
  prepareAhead(wanted);
  const UiInputSystem* input = world_.findSystem<UiInputSystem>();
  const ButtonRouter* router = input ? &input->router() : nullptr;
  const Slider* keySlider = input ? input->keySlider() : nullptr;
  ui_->layout(world_, framebuffer_, router);
  // A menu painting the whole window hides the 3D scene: none of it is drawn, filtered or
  // copied, and the menu's clear is the frame's first work.
  sceneHidden_ = ui_->coversWindow();
  if (sceneHidden_) {
    target_->dropLast();
    target_->bindWindow();
    ui_->render(router, keySlider);
    return;
  }
  // With no camera (the splash, a loading panel) the frame is only the UI: no buffer to fill,
  // filter and copy.
  if (!world_.findComponent<Camera>()) {
    target_->begin(framebuffer_, Antialiasing::Off, 1.0f);
    scene_->render(world_, framebuffer_, *particles_);
    ui_->render(router, keySlider);
    return;
  }
  sceneSize_ = target_->begin(framebuffer_, wanted, graphics_.renderScale);
  inUse_ = target_->mode();
  if (!described_) {
    char scale[16];
    std::snprintf(scale, sizeof scale, "%.2f", double(graphics_.renderScale));
    log(std::string("render: anti-aliasing ") + std::string(antialiasingName(inUse_)) +
        (graphics_.antialiasing == Antialiasing::Automatic ? " (auto)" : "") + ", render scale " +
        scale);
    described_ = true;
  }
  if (target_->hasLast()) {
    // The window's part (the last scene filtered, this frame's UI) is handed to the driver
    // first, so it draws it while this frame's scene is sent.
    target_->presentLast();
    ui_->render(router, keySlider);
    target_->flush();
    target_->bindScene();
    scene_->render(world_, sceneSize_, *particles_);
    target_->keepScene();
    target_->bindWindow();
    return;
  }
  scene_->render(world_, sceneSize_, *particles_);
  target_->present();
  ui_->render(router, keySlider);
}

// Before the frame's own draws, while the GL has little queued: llvmpipe's mipmaps for a new
// texture wait for everything queued before them (20-48 ms each after a frame's draws, 4-18
// before them, at load 35). What it does: the scene programs the first frames did without, one
// a frame, then the next scene's first frame while that scene waits at its gate.
void RenderSystem::prepareAhead(Antialiasing wanted) {
  if (!scene_->programsBuilt()) {
    scene_->buildPrograms(1);
    return;
  }
  const SceneManager* scenes = world_.findSystem<SceneManager>();
  const std::vector<const SceneData*> waiting =
      scenes ? scenes->parsedAtGate() : std::vector<const SceneData*>();
  if (waiting.empty()) warmup_->forget();
  for (const SceneData* s : waiting) warmup_->plan(*s, samplesOf(wanted));
  if (warmup_->queued() == 0) return;
  warmup_->run(*scene_, kWarmupBudgetMs);
}

}  // namespace sc
