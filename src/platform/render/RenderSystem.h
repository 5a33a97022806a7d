#pragma once
// Rendering for the window build: at the end of every frame it moves the particles and draws
// the cameras' views and then the UI canvases into the current GL context. Made only in window
// mode (world.system<RenderSystem>()), then attached once the window's GL context is current;
// headless runs never make it, so they need no display.
#include "platform/render/GraphicsOptions.h"
#include "platform/scene/World.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <memory>

namespace sc {

class SceneRenderer;
class UiRenderer;
class ParticleSim;
class SceneTarget;
class SceneWarmup;

class RenderSystem : public WorldSystem {
public:
  explicit RenderSystem(World& world);
  ~RenderSystem() override;

  // Builds the GL resources in the current context, with the UI's programs. False (and log
  // lines) when one of those fails. The 3D scene's programs follow on later frames.
  bool attach(glm::ivec2 framebuffer, bool gles);
  // Builds every program now (else some are built on later frames or when first needed).
  // False if one fails.
  bool prepareAll();
  // Frees the GL resources (the context is about to go); render() then draws nothing.
  void detach();
  void resize(glm::ivec2 framebuffer) { framebuffer_ = framebuffer; }
  glm::ivec2 framebuffer() const { return framebuffer_; }

  // The anti-aliasing and render scale, applied from the next frame drawn (no restart); the
  // scale is held to 0.5..1. May be set before attach().
  void setGraphics(const GraphicsOptions& options);
  GraphicsOptions graphics() const { return graphics_; }
  // What the last frame was drawn with: Automatic worked out for this GL's renderer and lowered
  // to what the driver can do. Automatic before the first frame.
  Antialiasing antialiasingInUse() const { return inUse_; }
  // The 3D scene's size in pixels in the last frame that drew it (the window's times the render
  // scale).
  glm::ivec2 sceneSize() const { return sceneSize_; }
  // True when the last frame left the 3D scene out, under a menu painting the whole window.
  bool sceneHidden() const { return sceneHidden_; }
  int drawCalls() const;
  // Meshes drawn in the last frame over all cameras; those out of a camera's view are not.
  int meshesDrawn() const;
  std::size_t particleCount() const;
  // Vertices sent in the last frame over all cameras.
  long verticesDrawn() const;
  // Merging of the meshes that never change into a few per cell of the ground (off by default:
  // see DrawList::setBatching).
  void setBatching(bool on);
  // Leaving out what cannot show (SceneRenderer::setCulling); on by default.
  void setCulling(bool on);
  // Renderers drawn by merged groups now, and the triangles of theirs left out as hidden.
  int meshesMerged() const;
  std::size_t hiddenTriangles() const;

  void render() override;

  // Pieces of the next scene's first frame still queued, done in each frame while that scene
  // waits at its gate; and the meshes and textures the last frame had to build itself.
  std::size_t warmupQueued() const;
  int builtInLastFrame() const;
  // Whether the 3D scene's programs are all built yet (see SceneRenderer::buildPrograms).
  bool sceneProgramsBuilt() const;

  // Shows the last frame drawn (the window's buffer swap). When set, each frame is shown at the
  // start of the next render(), after the next frame's game step, rather than as soon as it is
  // drawn: a software renderer finishes drawing it on its own threads while that step runs.
  // Without one the caller swaps after each frame, as before.
  void setPresenter(std::function<void()> present) { present_ = std::move(present); }
  // Each frame shows the 3D scene drawn in the frame before, under its own UI, and draws its own
  // scene after, for the next frame: a software renderer draws a frame's scene during the next
  // game step instead of the frame waiting for it before the filter can read it. The scene on
  // screen is one frame older than the UI. A frame with no scene kept (the first with a camera,
  // a new size or anti-aliasing) draws its own first, as without. Off by default.
  void setPipelined(bool on);
  bool pipelined() const { return pipelined_; }
  // True while a frame drawn is waiting for the presenter.
  bool framePending() const { return pending_; }
  // Shows the frame waiting, if there is one (before the window closes, say).
  void presentPending();

private:
  void draw();
  void prepareAhead(Antialiasing wanted);

  World& world_;
  glm::ivec2 framebuffer_{0};
  GraphicsOptions graphics_;
  Antialiasing inUse_ = Antialiasing::Automatic;
  glm::ivec2 sceneSize_{0};
  bool sceneHidden_ = false;
  std::function<void()> present_;
  bool pending_ = false;
  bool described_ = false;
  bool batching_ = false;  // the log line saying what the scene is drawn with
  bool culling_ = true;
  bool pipelined_ = false;
  std::unique_ptr<SceneTarget> target_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<UiRenderer> ui_;
  std::unique_ptr<ParticleSim> particles_;
  std::unique_ptr<SceneWarmup> warmup_;
  std::uint64_t particleFrame_ = ~std::uint64_t(0);  // the world frame they were last moved in
};

}  // namespace sc
