#include "app/WindowLoop.h"

#include "app/AwayPause.h"
#include "app/ControlsStore.h"
#include "app/GameShortcuts.h"
#include "platform/audio/AudioSystem.h"
#include "platform/debug/DebugOverlay.h"
#include "platform/input/GamepadMappings.h"
#include "platform/input/Input.h"
#include "platform/input/Pointer.h"
#include "platform/input/SdlInput.h"
#include "platform/render/DisplayRequest.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/scenes/SceneManager.h"
#include "platform/services/App.h"
#include "platform/services/Log.h"
#include "platform/services/Toast.h"
#include "platform/ui/ButtonShortcuts.h"
#include "platform/ui/Font.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace app {
namespace {

// The next free name in dir: sirencity-0001.png, sirencity-0002.png, ... so a folder of
// screenshots sorts in the order they were taken.
std::filesystem::path nextScreenshotName(const std::filesystem::path& dir) {
  std::error_code ec;
  for (int n = 1;; ++n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "sirencity-%04d.png", n);
    const std::filesystem::path p = dir / buf;
    if (!std::filesystem::exists(p, ec)) return p;
  }
}

bool capture(const sc::Window& window, const std::string& path) {
  glm::ivec2 size;
  const auto pixels = window.readPixels(size);
  if (!sc::Screenshot::writePng(path, size.x, size.y, pixels)) return false;
  sc::log("render: screenshot written to " + path);
  return true;
}

// Nearest rank, as the debug overlay counts: the smallest time that at least this share of the
// frames do not exceed.
double rank(std::vector<double> v, double share) {
  const auto n =
      static_cast<std::ptrdiff_t>(std::ceil(share * static_cast<double>(v.size()) - 1e-9));
  const auto k = std::clamp<std::ptrdiff_t>(n - 1, 0, static_cast<std::ptrdiff_t>(v.size()) - 1);
  std::nth_element(v.begin(), v.begin() + k, v.end());
  return v[static_cast<std::size_t>(k)];
}

void printFrameStats(const std::string& what, const std::vector<double>& seconds) {
  if (seconds.empty()) return;
  std::printf("frame stats: %s: %zu frames, median %.1f ms, 95th percentile %.1f ms\n",
              what.c_str(), seconds.size(), rank(seconds, 0.5) * 1e3, rank(seconds, 0.95) * 1e3);
}

// SIRENCITY_DEBUG_OVERLAY=1 opens the overlay from the first frame (screenshots of it).
bool overlayAtStart() {
  const char* v = std::getenv("SIRENCITY_DEBUG_OVERLAY");
  return v && *v && std::strcmp(v, "0") != 0;
}

}  // namespace

struct WindowLoop::Impl {
  Impl(sc::World& w, WindowOptions o) : world(w), opts(std::move(o)) {}
  sc::World& world;
  WindowOptions opts;
  std::unique_ptr<sc::Window> window;
  std::unique_ptr<sc::SdlInput> input;
  sc::RenderSystem* render = nullptr;
  sc::AudioSystem* audio = nullptr;
  std::unique_ptr<sc::DebugOverlay> overlay;
  std::unique_ptr<AwayPause> away;  // focus lost or minimised
  glm::ivec2 drawn{0};              // the framebuffer size the render and UI lay out for
  std::uint64_t applied = 0;        // the display request's version last applied
  bool vsyncOn = false;
  std::vector<double> frameTimes;
  // --frame-stats: the frames' seconds by label, labels in the order they first ran.
  std::vector<std::pair<std::string, std::vector<double>>> labelled;
  std::size_t current = 0;  // the entry of the frame running now

  void startLabel() {
    std::string l = opts.frameLabel ? opts.frameLabel() : std::string();
    if (l.empty()) l = world.system<sc::SceneManager>().currentName();
    if (current < labelled.size() && labelled[current].first == l) return;
    current = std::size_t(std::find_if(labelled.begin(), labelled.end(),
                                       [&](const auto& e) { return e.first == l; }) -
                          labelled.begin());
    if (current == labelled.size()) labelled.push_back({l, {}});
  }
  void fitToWindow() {
    drawn = window->pixelSize();
    render->resize(drawn);
    sc::Pointer::setScreenSize(drawn);
  }
  void toggleFullscreen() {
    sc::DisplaySettings d = sc::DisplayRequest::current();
    d.fullscreen = !window->fullscreen();
    sc::DisplayRequest::set(d);
  }
  // What the settings panel or F11 asked for since the last frame, applied now; a request the
  // display refuses is put back to what the window is, so the panel shows the truth.
  void applyDisplayRequest() {
    if (applied == sc::DisplayRequest::version()) return;
    sc::DisplaySettings d = sc::DisplayRequest::current();
    if (d.fullscreen != window->fullscreen()) {
      std::string error;
      if (window->setFullscreen(d.fullscreen, error)) {
        fitToWindow();
      } else {
        sc::log(error);
        d.fullscreen = window->fullscreen();
      }
      if (opts.onFullscreenChanged) opts.onFullscreenChanged(d.fullscreen);
    }
    if (!(d.graphics == render->graphics())) render->setGraphics(d.graphics);
    // Screenshots never wait for the display, whatever is stored.
    if (d.vsync != vsyncOn && opts.screenshot.empty()) {
      window->setVsync(d.vsync);
      vsyncOn = d.vsync;
    }
    sc::DisplayRequest::set(d);
    applied = sc::DisplayRequest::version();
  }
  // F12: into the screenshots folder, with a toast saying where.
  void saveScreenshot() {
    const std::filesystem::path dir =
        opts.screenshotDir.empty() ? std::filesystem::path("screenshots") : opts.screenshotDir;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path file = nextScreenshotName(dir);
    const bool ok = !ec && capture(*window, file.string());
    if (!ok) sc::log("render: the screenshot could not be written to " + file.string());
    sc::Toast::current().show(ok ? "Screenshot saved: screenshots/" + file.filename().string()
                                 : "The screenshot could not be saved",
                              2.5, sc::Color{0, 0, 0, 0.8f}, sc::ScreenPosition::BottomCentre);
  }
  void printStats() const {
    if (!opts.frameStats) return;
    std::vector<double> all;
    for (const auto& [name, seconds] : labelled)
      all.insert(all.end(), seconds.begin(), seconds.end());
    printFrameStats("the run", all);
    for (const auto& [name, seconds] : labelled) printFrameStats(name, seconds);
  }
};

WindowLoop::WindowLoop(sc::World& world, WindowOptions options)
    : impl_(std::make_unique<Impl>(world, std::move(options))) {}

WindowLoop::~WindowLoop() {
  // The render system lives on in the world; its GL objects must go while the context exists.
  if (impl_->render) {
    impl_->render->setPresenter(nullptr);
    impl_->render->detach();
  }
  impl_->overlay.reset();
  impl_->input.reset();
  impl_->window.reset();
}

bool WindowLoop::open(std::string& error) {
  Impl& m = *impl_;
  sc::WindowConfig cfg;
  cfg.title = m.opts.title;
  cfg.width = m.opts.width;
  cfg.height = m.opts.height;
  cfg.fullscreen = m.opts.fullscreen;
  cfg.vsync = m.opts.vsync && m.opts.screenshot.empty();
  cfg.gles = m.opts.gles;
  // The scene is multisampled, when it is, in its own buffer; the window needs none.
  cfg.samples = 0;
  // The UI's fonts are read (or baked, on a first start) while the GL context is made.
  sc::Font::loadAhead({sc::Font::systemFontPath(false), sc::Font::systemFontPath(true)});
  m.window = sc::Window::open(cfg, error);
  if (!m.window) return false;
  m.vsyncOn = cfg.vsync;
  // What the window opened with is what the settings show; later requests change it.
  {
    sc::DisplaySettings d = sc::DisplayRequest::current();
    d.fullscreen = m.window->fullscreen();
    d.vsync = m.opts.vsync;
    d.graphics = m.opts.graphics;
    sc::DisplayRequest::set(d);
    m.applied = sc::DisplayRequest::version();
  }
  sc::log("render: " + m.window->description());
  m.input = std::make_unique<sc::SdlInput>();
  // The player's own pad mappings, after the ones SDL reads from its environment.
  if (!m.opts.configDir.empty()) {
    const auto file = sc::GamepadMappings::fileIn(m.opts.configDir);
    const sc::GamepadMappings::Result r = sc::GamepadMappings::apply(file);
    for (const std::string& p : r.problems) sc::logError("input: " + p);
    if (r.added)
      sc::log("input: " + std::to_string(r.added) + " pad mappings from " + file.string());
  }
  useStoredControls();
  m.render = &m.world.system<sc::RenderSystem>();
  m.render->setGraphics(m.opts.graphics);
  // Each frame is shown when the next one starts drawing, so the game's step runs while a
  // software renderer is still drawing the frame before.
  m.render->setPresenter([w = m.window.get()] { w->swap(); });
  // The scene shown is the one drawn in the frame before, so the driver draws it during the next
  // step; a screenshot is drawn in order, the scene and the UI of one frame.
  m.render->setPipelined(m.opts.screenshot.empty());
  if (!m.render->attach(m.window->pixelSize(), m.window->gles())) {
    error = "render: the shaders do not build on this GL (see the log)";
    return false;
  }
  auto& shortcuts = addWindowMenuInput(m.world);
  m.away = std::make_unique<AwayPause>(m.world, shortcuts, pauseButtons());
  if (m.opts.sound) m.audio = &m.world.system<sc::AudioSystem>();
  m.drawn = m.window->pixelSize();
  sc::Pointer::setScreenSize(m.drawn);
  m.overlay = std::make_unique<sc::DebugOverlay>(m.world, m.window->sdlWindow(),
                                                 m.window->glContext(), m.window->gles());
  m.overlay->setOpen(overlayAtStart());
  m.input->setEventFilter([overlay = m.overlay.get(), ignore = m.opts.replaying](
                              const SDL_Event& e) { return overlay->handleEvent(e) || ignore; });
  return true;
}

int WindowLoop::run() {
  Impl& m = *impl_;
  if (!m.window) return 1;
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  const auto start = last;
  const bool shooting = !m.opts.screenshot.empty();
  while (!sc::App::quitRequested()) {
    const sc::WindowEvents ev = m.input->poll(m.window->size(), m.window->pixelSize());
    if (ev.quit) break;
    // Without a window manager a full-screen window grows after it opens and no resize event
    // may come, so the size is compared every frame.
    if (ev.resized || m.window->pixelSize() != m.drawn) m.fitToWindow();
    if (!shooting && !m.opts.replaying && m.away->update(ev)) {
      if (m.audio) m.audio->setPaused(m.away->away());
      if (m.opts.onAway) m.opts.onAway(m.away->away());
    }

    const auto now = Clock::now();
    const double measured = std::chrono::duration<double>(now - last).count();
    last = now;
    if (frames_ > 0 && m.frameTimes.size() < 100000) m.frameTimes.push_back(measured);
    if (frames_ > 0)
      m.overlay->addFrameTime(std::chrono::duration<double>(now - start).count(), measured);
    // The time measured is the last frame's, so it counts under that frame's label.
    if (m.opts.frameStats) {
      if (frames_ > 0) m.labelled[m.current].second.push_back(measured);
      m.startLabel();
    }
    const double dt = m.opts.fixedDt > 0 ? m.opts.fixedDt : measured;
    m.world.step(m.opts.frameTime ? m.opts.frameTime(dt) : dt);
    ++frames_;
    if (sc::Input::keyDown(sc::Key::F1)) m.overlay->toggle();
    m.overlay->draw();  // over the game's UI, and in the screenshots below

    if (sc::Input::keyDown(sc::Key::F11)) m.toggleFullscreen();
    m.applyDisplayRequest();
    if (sc::Input::keyDown(sc::Key::F12)) m.saveScreenshot();
    if (shooting) {
      // With a fixed step the wait is in game seconds, so a screenshot shows the same moment
      // however slow the machine is.
      const double elapsed = m.opts.fixedDt > 0
                                 ? static_cast<double>(frames_) * m.opts.fixedDt
                                 : std::chrono::duration<double>(Clock::now() - start).count();
      const bool due = m.opts.screenshotFrames > 0 ? frames_ >= m.opts.screenshotFrames
                                                   : elapsed >= m.opts.screenshotAfter;
      if (due) {
        const bool written = capture(*m.window, m.opts.screenshot);
        m.printStats();
        return written ? 0 : 1;
      }
    }
    if (!m.render->framePending()) m.window->swap();
    if (m.opts.maxFrames > 0 && frames_ >= m.opts.maxFrames) break;

    if (m.opts.fpsLimit > 0) {
      const auto budget = std::chrono::duration<double>(1.0 / m.opts.fpsLimit);
      const auto spent = Clock::now() - now;
      if (spent < budget) std::this_thread::sleep_for(budget - spent);
    } else if (m.away->away()) {
      // Minimised windows do not block on swap; do not spin.
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
  }
  m.render->presentPending();
  m.printStats();
  return 0;
}

const std::vector<double>& WindowLoop::frameTimes() const { return impl_->frameTimes; }

int runWindow(sc::World& world, const WindowOptions& options) {
  WindowLoop loop(world, options);
  std::string error;
  if (!loop.open(error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return loop.run();
}

}  // namespace app
