#pragma once
// Rendering for the window build: at the end of every frame it moves the particles and draws
// the cameras' views and then the UI canvases into the current GL context. Made only in window
// mode (world.system<RenderSystem>()), then attached once the window's GL context is current;
// headless runs never make it, so they need no display.
#include "platform/scene/World.h"

#include <glm/glm.hpp>

#include <memory>

namespace sc {

class SceneRenderer;
class UiRenderer;
class ParticleSim;

class RenderSystem : public WorldSystem {
public:
  explicit RenderSystem(World& world);
  ~RenderSystem() override;

  // Builds the GL resources in the current context. False (and log lines) when a shader fails.
  bool attach(glm::ivec2 framebuffer, bool gles);
  // Builds every program now (else some are built when first needed). False if one fails.
  bool prepareAll();
  // Frees the GL resources (the context is about to go); render() then draws nothing.
  void detach();
  void resize(glm::ivec2 framebuffer) { framebuffer_ = framebuffer; }
  glm::ivec2 framebuffer() const { return framebuffer_; }
  int drawCalls() const;
  // Meshes drawn in the last frame over all cameras; those out of a camera's view are not.
  int meshesDrawn() const;
  std::size_t particleCount() const;

  void render() override;

private:
  World& world_;
  glm::ivec2 framebuffer_{0};
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<UiRenderer> ui_;
  std::unique_ptr<ParticleSim> particles_;
};

}  // namespace sc
