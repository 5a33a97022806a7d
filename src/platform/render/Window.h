#pragma once
// The game's window and its GL context (SDL2). OpenGL 3.3 core is asked for first, GLES 3.0
// when that fails or when asked for. Sizes: the window in screen units, the framebuffer in
// pixels (larger on a high-DPI screen). Lives for the window loop; closing it ends SDL video.
// SDL's off-screen driver (no display at all) is used only when SDL_VIDEODRIVER names it.
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace sc {

struct WindowConfig {
  std::string title = "Siren City";
  int width = 1280, height = 720;
  bool fullscreen = false;  // borderless, at the desktop's size
  bool vsync = true;
  bool gles = false;  // ask for GLES 3.0 first
  // Multisampling of the window itself; falls back to none. The game leaves it at 0: the 3D
  // scene is anti-aliased in its own buffer (SceneTarget).
  int samples = 0;
  bool hidden = false;
  // The window is never made smaller than this (nor than the size asked for, if smaller).
  int minWidth = 800, minHeight = 600;
};

class Window {
public:
  // nullptr and a one-line reason when there is no display or no usable GL.
  static std::unique_ptr<Window> open(const WindowConfig& config, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  glm::ivec2 size() const;
  glm::ivec2 pixelSize() const;
  bool gles() const { return gles_; }
  // "OpenGL 4.5 (Core Profile) Mesa 22.3.6 on llvmpipe", for the start-up log line.
  const std::string& description() const { return description_; }
  std::uint32_t id() const;
  // For tools drawing into the same window (the debug overlay); owned by this Window.
  SDL_Window* sdlWindow() const { return window_; }
  void* glContext() const { return context_; }

  void setVsync(bool on);
  // Borderless full screen at the desktop's size, or back to the window it was. False, with a
  // one-line reason in error, when the display refuses.
  bool setFullscreen(bool on, std::string& error);
  bool fullscreen() const;
  void swap();
  // The frame just drawn (call before swap), as RGBA rows from the top.
  std::vector<std::uint8_t> readPixels(glm::ivec2& size) const;

private:
  Window() = default;
  bool readResolved(glm::ivec2 size, std::uint8_t* out) const;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool gles_ = false;
  bool finishEachFrame_ = false;
  std::string description_;
  glm::ivec2 windowed_{0};  // the size to go back to on leaving full screen
};

}  // namespace sc
