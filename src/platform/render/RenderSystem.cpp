#include "platform/render/RenderSystem.h"

#include "platform/render/ParticleSim.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/UiInputSystem.h"

namespace sc {

RenderSystem::RenderSystem(World& world)
    : world_(world), particles_(std::make_unique<ParticleSim>()) {}

RenderSystem::~RenderSystem() = default;

bool RenderSystem::attach(glm::ivec2 framebuffer, bool gles) {
  framebuffer_ = framebuffer;
  scene_ = std::make_unique<SceneRenderer>(gles);
  ui_ = std::make_unique<UiRenderer>(gles);
  return scene_->ready() && ui_->ready();
}

bool RenderSystem::prepareAll() { return ui_ && ui_->prepareAllShapes(); }

void RenderSystem::detach() {
  scene_.reset();
  ui_.reset();
}

int RenderSystem::drawCalls() const {
  return (scene_ ? scene_->drawCalls() : 0) + (ui_ ? ui_->drawCalls() : 0);
}

int RenderSystem::meshesDrawn() const { return scene_ ? scene_->meshesDrawn() : 0; }

std::size_t RenderSystem::particleCount() const { return particles_->count(); }

void RenderSystem::render() {
  if (!scene_) return;
  particles_->update(world_, world_.clock().deltaTime());
  scene_->render(world_, framebuffer_, *particles_);
  const UiInputSystem* input = world_.findSystem<UiInputSystem>();
  ui_->render(world_, framebuffer_, input ? &input->router() : nullptr);
}

}  // namespace sc
