// sirencity: the game. Without --headless it opens a window; with --headless it runs the same
// scenes on a fixed frame step; with --scenario it runs a scripted session and reports.
#include "app/AdChoice.h"
#include "app/Autoplay.h"
#include "app/HeadlessLoop.h"
#include "app/Options.h"
#include "app/RobotAutoplay.h"
#include "app/ScenarioRunner.h"
#include "app/Session.h"
#include "app/WindowLoop.h"
#include "core/DesktopKeys.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/scenes/AssetLookup.h"
#include "platform/services/Log.h"
#include "platform/services/Reachability.h"
#include "platform/services/UrlOpener.h"
#include "platform/store/DataDir.h"
#include "platform/store/Prefs.h"
#include "platform/store/SettingsStore.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

int main(int argc, char** argv) {
  app::Options opts;
  if (const int status = app::parseOptions(argc, argv, opts); status >= 0) return status;

  if (opts.verbose) sc::Log::setStderrLevel(sc::LogLevel::Debug);
  if (opts.quiet) sc::Log::setStderrLevel(sc::LogLevel::Error);
  // A city's navigation mesh is built once and read back on later loads.
  sc::NavMeshCache::setDirectory(sc::NavMeshCache::defaultDirectory());

  if (opts.network == "on") sc::Reachability::setOverride(true);
  if (opts.network == "off") sc::Reachability::setOverride(false);

  // Headless runs never start the desktop's browser: a link is only reported on stderr.
  if (opts.headless || opts.scenario)
    sc::UrlOpener::setLauncher([](const std::vector<std::string>& command) {
      std::fprintf(stderr, "sirencity: headless, not opening %s\n",
                   command.size() > 1 ? command[1].c_str() : "");
      return std::string();
    });

  if (opts.scenario && !opts.ads.empty()) {
    std::fprintf(stderr, "sirencity: --ads is not for --scenario (its \"ads\" object sets them)\n");
    return 2;
  }
  if (opts.scenario) return app::runScenario(opts);

  // Every line of the run also goes to a log file: $XDG_STATE_HOME/sirencity, or --data-dir.
  {
    const std::filesystem::path dir = sc::stateDirectory(opts.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::string error;
    if (!sc::Log::setFile((dir / "sirencity.log").string(), error))
      std::fprintf(stderr, "sirencity: %s; the log goes to stderr only\n", error.c_str());
  }

  app::Session session;
  std::string error;
  if (!session.readScenes(error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  {
    const char* env = std::getenv("SIRENCITY_ASSETS");
    const bool fromEnv = env && *env;
    sc::logDebug("assets: " + sc::assetDirectory().string() + " (" +
                 (fromEnv ? std::string("SIRENCITY_ASSETS") : sc::AssetLookup::current().source) +
                 ")");
  }
  const sc::SceneEntry* start = nullptr;
  if (opts.scene) {
    start = session.resolve(*opts.scene);
    if (!start) {
      std::fprintf(stderr,
                   "sirencity: there is no scene \"%s\" (see assets/scenes/registry.json)\n",
                   opts.scene->c_str());
      return 2;
    }
  }
  // The autoplay plays from the boot splash, as a player starts the game.
  std::unique_ptr<app::AutoplayRun> autoplay;
  auto startAutoplay = [&] {
    if (!opts.autoplay) return;
    if (opts.robotLevel)
      autoplay = std::make_unique<app::RobotAutoplay>(session.world(), *opts.robotLevel,
                                                      opts.input == "keys");
    else
      autoplay =
          std::make_unique<app::Autoplay>(session.world(), opts.mission, opts.input == "keys");
    session.world().addSystem(autoplay.get());
  };
  auto endAutoplay = [&](int status) {
    if (!autoplay) return status;
    session.world().removeSystem(autoplay.get());
    for (const std::string& line : autoplay->timeline()) std::printf("%s\n", line.c_str());
    if (!autoplay->finished())
      std::printf("stopped before the end while %s\n", autoplay->phase().c_str());
    return autoplay->finished() ? autoplay->exitStatus() : 1;
  };
  if (opts.robotLevel && !opts.autoplay) {
    std::fprintf(stderr,
                 "sirencity: --robot-level is the level --autoplay plays; add --autoplay\n");
    return 2;
  }
  if (opts.autoplay && opts.scene) {
    std::fprintf(stderr, "sirencity: --autoplay starts at the boot scene; leave out --scene\n");
    return 2;
  }

  // What is kept in the store (the ad service, the window mode) is read before anything starts.
  const std::filesystem::path dataDir = sc::dataDirectory(opts.dataDir);
  session.openStore(dataDir, sc::configDirectory(opts.dataDir));
  app::applyAdService(app::chooseAdService(opts.ads, session.desktopStore()), session.adSettings);

  if (opts.headless) {
    if (!session.start(dataDir, start, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    startAutoplay();
    app::runHeadless(session, opts.frames, opts.dt);
    return endAutoplay(0);
  }

  app::WindowOptions wo;
  wo.width = opts.width;
  wo.height = opts.height;
  // The mode F11 last left, unless the command line says.
  const auto& fullscreenKey = game::desktop::window_fullscreen;
  wo.fullscreen = opts.windowModeGiven ? opts.fullscreen : fullscreenKey.get() != 0;
  wo.onFullscreenChanged = [&fullscreenKey](bool on) { fullscreenKey.set(on ? 1 : 0); };
  wo.vsync = opts.vsync;
  if (opts.antialiasing) wo.graphics.antialiasing = *opts.antialiasing;
  if (opts.renderScale) wo.graphics.renderScale = *opts.renderScale;
  wo.fpsLimit = opts.fpsLimit;
  wo.frameStats = opts.frameStats;
  // Frame figures per autoplay phase when it plays, else per scene.
  wo.frameLabel = [&autoplay] { return autoplay ? autoplay->phase() : std::string(); };
  wo.screenshotDir = sc::screenshotDirectory(opts.dataDir);
  if (!opts.screenshot) wo.maxFrames = opts.frames.value_or(0);
  if (opts.screenshot) {
    wo.screenshot = *opts.screenshot;
    wo.screenshotFrames = opts.frames.value_or(0);
    wo.screenshotAfter = opts.screenshotAfter;
    // Screenshots come out the same each run: every frame is one fixed step of game time.
    wo.fixedDt = opts.dt;
  }
  // A player closes a full-screen ad with its close control.
  session.adSettings.autoClose = false;
  app::WindowLoop window(session.world(), wo);
  // The window opens first, so sounds that play as the first scene wakes reach the mixer.
  if (!window.open(error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  if (!session.start(dataDir, start, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  startAutoplay();
  const int status = window.run();
  return opts.autoplay ? endAutoplay(status) : status;
}
