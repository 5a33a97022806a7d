#pragma once
// Where the 3D scene is drawn before it reaches the window: straight into the window when it is
// drawn at full size without anti-aliasing, else into an off-screen framebuffer of the window's
// size times the render scale, multisampled or not, which present() then resolves, filters (the
// edge filter) and stretches onto the window. The UI is drawn on the window afterwards, at full
// size. Needs a current GL context for its whole life.
#include "platform/render/GlProgram.h"
#include "platform/render/GraphicsOptions.h"

#include <glm/glm.hpp>

#include <string>

namespace sc {

class SceneTarget {
public:
  explicit SceneTarget(bool gles);
  ~SceneTarget();
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;

  // False when the edge filter's program failed to build (logged); the filter is then skipped.
  bool ready() const { return ready_; }
  // Builds every pass now rather than on first use. False if one fails.
  bool prepareAll();
  // The GL_RENDERER string, which decides what Automatic means.
  const std::string& renderer() const { return renderer_; }

  // Makes (or keeps) the framebuffer for this window size, choice (not Automatic) and scale,
  // binds it for drawing and returns its size in pixels.
  glm::ivec2 begin(glm::ivec2 window, Antialiasing mode, float scale);
  // Puts the frame drawn since begin() on the window and leaves the window's framebuffer bound;
  // when scenes are kept, it is also kept as keepScene() does.
  void present();

  // Keeps each frame's scene in its buffer after it is shown, so the next frame can show it
  // again (presentLast()) before drawing its own over it: a software renderer then draws a
  // scene while the game's next step runs, instead of the frame waiting for it before the filter
  // can read it. GL carries out the commands in order, so the new scene is drawn only after the
  // filter has read the old one. Off by default; turning it on or off, a new size or choice, or
  // a frame without a scene forgets the kept scene.
  void setKeepsScene(bool on);
  bool keepsScene() const { return keeps_; }
  // True when the last frame's scene is kept at the size and choice of the last begin(), so
  // presentLast() can show it.
  bool hasLast() const { return keeps_ && kept_ && !direct_; }
  // Puts the kept scene on the window (as present() does) and leaves the window bound.
  void presentLast();
  // After the scene is drawn since begin(): resolves it where it is multisampled and keeps it
  // for the next frame.
  void keepScene();
  // Binds the buffer this frame's scene is drawn into (again, after presentLast()).
  void bindScene();
  // Forgets the kept scene (a frame that draws no scene).
  void dropLast() { kept_ = false; }
  // Hands everything drawn so far to the driver, so a software renderer starts on it at once.
  void flush();
  // Binds the window for a frame that draws no 3D scene; the off-screen buffer is kept for the
  // next frame that does.
  void bindWindow();

  // What the last begin() drew with: its choice after the driver's limits, its samples.
  Antialiasing mode() const { return mode_; }
  int samples() const { return samples_; }
  bool direct() const { return direct_; }

private:
  void release();
  bool allocate(glm::ivec2 size, int samples);
  void resolve();
  // Filters, stretches or copies the plain buffer onto the window.
  void drawOnWindow();
  // The scene-sized buffer the edge filter writes into when the scene is then stretched; false
  // (and the filter stretches as it reads) when the driver refuses it.
  bool ensureFiltered();
  // Draws the pass over the bound framebuffer's viewport, reading the texture.
  void draw(const GlProgram& program, unsigned texture);

  // The pass drawing the scene's texture onto the window, built on first use: 0 the edge filter
  // at full scale, 1 stretched, 2 a plain stretching copy. Null when it does not build.
  const GlProgram* pass(int kind);

  bool ready_ = false;
  bool gles_ = false;
  std::string renderer_;
  GlProgram passes_[3];
  bool tried_[3] = {false, false, false};
  unsigned vao_ = 0;
  // The single-sampled scene (or the resolved one): a texture the filter and the stretch read.
  unsigned plainFbo_ = 0, plainColour_ = 0, plainDepth_ = 0;
  // Below full scale: the filtered scene, at the scene's size, stretched onto the window.
  unsigned filteredFbo_ = 0, filteredColour_ = 0;
  bool filteredRefused_ = false;
  bool keeps_ = false;
  bool kept_ = false;  // the plain buffer holds the last frame's scene
  // The multisampled scene, when there is one.
  unsigned msFbo_ = 0, msColour_ = 0, msDepth_ = 0;
  int maxSamples_ = 0;
  bool windowMultisampled_ = false;  // blits cannot write into it; the copy is drawn instead
  bool warnedSamples_ = false, warnedTarget_ = false;

  glm::ivec2 window_{0}, size_{0};
  Antialiasing mode_ = Antialiasing::Off;
  int samples_ = 0;
  bool direct_ = true;
};

}  // namespace sc
