#include "platform/render/Window.h"

#include "platform/ui/SirenEmblem.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace sc {
namespace {

struct Attempt {
  bool gles;
  int samples;
};

void setAttributes(const Attempt& a) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      a.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.samples);
}

std::string glString(GLenum name) {
  const auto* s = reinterpret_cast<const char*>(glGetString(name));
  return s ? s : "?";
}

// The whole of display's desktop, in screen units; false (r unchanged) when SDL cannot say.
bool desktopBounds(int display, SDL_Rect& r) {
  SDL_Rect b;
  if (SDL_GetDisplayBounds(std::max(0, display), &b) != 0 || b.w <= 0 || b.h <= 0) return false;
  r = b;
  return true;
}

// SDL's X11 video opens the input method, and Xlib's local one reads the locale's whole compose
// table (5,700 lines for a UTF-8 locale: about 17 ms of every start). The game reads no text,
// so unless the player names a compose file it is given none, only while the video starts:
// whatever the game later starts (a browser) has the environment it was given.
int initVideo() {
  const bool unset = !std::getenv("XCOMPOSEFILE");
  if (unset) setenv("XCOMPOSEFILE", "/dev/null", 1);
  const int status = SDL_InitSubSystem(SDL_INIT_VIDEO);
  if (unset) unsetenv("XCOMPOSEFILE");
  return status;
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowConfig& config, std::string& error) {
  if (initVideo() != 0) {
    error = std::string("window: no display (") + SDL_GetError() + ")";
    return nullptr;
  }
  // With no display SDL falls back to drawing off screen: a game nobody can see. Only take that
  // when it is asked for by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool offscreen = driver && std::strcmp(driver, "offscreen") == 0;
  const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
  if (offscreen && !(wanted && std::strcmp(wanted, "offscreen") == 0)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error =
        "window: there is no display to open a window on (use --headless, or set "
        "SDL_VIDEODRIVER=offscreen to draw without one)";
    return nullptr;
  }
  std::vector<Attempt> attempts;
  for (bool gles : {config.gles, !config.gles}) {
    if (config.samples > 0) attempts.push_back({gles, config.samples});
    attempts.push_back({gles, 0});
  }
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

  std::unique_ptr<Window> w(new Window());
  w->finishEachFrame_ = offscreen;
  w->windowed_ = {std::max(1, config.width), std::max(1, config.height)};
  std::string last = "no attempt made";
  for (const Attempt& a : attempts) {
    setAttributes(a);
    // Full screen opens at the desktop's size itself: with no window manager to grow it, the
    // window would stay at the asked size while SDL reports the desktop's.
    SDL_Rect at{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, config.width),
                std::max(1, config.height)};
    if (config.fullscreen) desktopBounds(0, at);
    w->window_ = SDL_CreateWindow(config.title.c_str(), at.x, at.y, at.w, at.h, flags);
    if (!w->window_) {
      last = SDL_GetError();
      continue;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (w->context_) {
      w->gles_ = !epoxy_is_desktop_gl();
      // A desktop context below 3.3 cannot run the shaders: try the next kind.
      if (w->gles_ || epoxy_gl_version() >= 33) break;
      SDL_GL_DeleteContext(w->context_);
      w->context_ = nullptr;
      last = "OpenGL " + glString(GL_VERSION) + " is older than 3.3";
    } else {
      last = SDL_GetError();
    }
    SDL_DestroyWindow(w->window_);
    w->window_ = nullptr;
  }
  if (!w->context_) {
    error = "window: cannot make an OpenGL 3.3 or GLES 3.0 context (" + last + ")";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  SDL_SetWindowMinimumSize(w->window_, std::min(config.minWidth, std::max(1, config.width)),
                           std::min(config.minHeight, std::max(1, config.height)));
  w->setVsync(config.vsync);
  // The emblem as the window's icon; the desktop file's icon names the same picture.
  std::vector<std::uint8_t> icon = SirenEmblem::render(64);
  if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(icon.data(), 64, 64, 32, 64 * 4,
                                                          SDL_PIXELFORMAT_RGBA32)) {
    SDL_SetWindowIcon(w->window_, s);
    SDL_FreeSurface(s);
  }
  w->description_ =
      (w->gles_ ? "" : "OpenGL ") + glString(GL_VERSION) + " on " + glString(GL_RENDERER);
  return w;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 Window::pixelSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

std::uint32_t Window::id() const { return SDL_GetWindowID(window_); }

void Window::setVsync(bool on) {
  // Adaptive sync first where the driver has it; no sync at all when asked.
  if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
  SDL_GL_SetSwapInterval(on ? 1 : 0);
}

bool Window::setFullscreen(bool on, std::string& error) {
  if (on == fullscreen()) return true;
  // As at open: the window is given the desktop's size and place itself, in case no window
  // manager does it, and gets back the size it had.
  SDL_Rect desk;
  const bool known = desktopBounds(SDL_GetWindowDisplayIndex(window_), desk);
  if (on) {
    SDL_GetWindowSize(window_, &windowed_.x, &windowed_.y);
    if (known) {
      SDL_SetWindowPosition(window_, desk.x, desk.y);
      SDL_SetWindowSize(window_, desk.w, desk.h);
    }
  }
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    error = std::string("window: cannot change the full-screen mode (") + SDL_GetError() + ")";
    return false;
  }
  if (!on && windowed_.x > 0) {
    SDL_SetWindowSize(window_, windowed_.x, windowed_.y);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  return true;
}

bool Window::fullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::swap() {
  SDL_GL_SwapWindow(window_);
  // Off-screen swaps never wait, so without this the driver queues frames without bound.
  if (finishEachFrame_) glFinish();
}

// A multisampled window buffer read directly gives one sample per pixel on some drivers (Mesa's
// software renderer), not the smoothed edges the window shows: resolve it into a plain buffer
// first, as the swap does. False (nothing read) when there is nothing to resolve or it fails.
bool Window::readResolved(glm::ivec2 size, std::uint8_t* out) const {
  GLint buffers = 0;
  glGetIntegerv(GL_SAMPLE_BUFFERS, &buffers);
  if (buffers <= 0) return false;
  while (glGetError() != GL_NO_ERROR) {
  }
  GLuint fbo = 0, colour = 0;
  glGenRenderbuffers(1, &colour);
  glBindRenderbuffer(GL_RENDERBUFFER, colour);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
  glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  const bool ok = glGetError() == GL_NO_ERROR;
  if (ok) glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, out);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!gles_) glReadBuffer(GL_BACK);
  glDeleteFramebuffers(1, &fbo);
  glDeleteRenderbuffers(1, &colour);
  return ok;
}

std::vector<std::uint8_t> Window::readPixels(glm::ivec2& size) const {
  size = pixelSize();
  std::vector<std::uint8_t> rgba(std::size_t(size.x) * std::size_t(size.y) * 4);
  if (rgba.empty()) return rgba;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  if (!gles_) glReadBuffer(GL_BACK);
  if (!readResolved(size, rgba.data()))
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL's rows run from the bottom; image files run from the top.
  const std::size_t row = std::size_t(size.x) * 4;
  std::vector<std::uint8_t> tmp(row);
  for (int y = 0; y < size.y / 2; ++y) {
    std::uint8_t* a = rgba.data() + std::size_t(y) * row;
    std::uint8_t* b = rgba.data() + std::size_t(size.y - 1 - y) * row;
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return rgba;
}

}  // namespace sc
