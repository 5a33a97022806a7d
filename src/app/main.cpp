// sirencity: the game. Without --headless it opens a window; with --headless it runs the same
// scenes on a fixed frame step; with --scenario it runs a scripted session and reports.
#include "app/AdChoice.h"
#include "app/Autoplay.h"
#include "app/AwayPause.h"
#include "app/Caches.h"
#include "app/GameShortcuts.h"
#include "app/HeadlessLoop.h"
#include "app/InputRecorder.h"
#include "app/InputReplay.h"
#include "app/InputTape.h"
#include "app/Options.h"
#include "app/RobotAutoplay.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioStaging.h"
#include "app/Session.h"
#include "app/StateHash.h"
#include "app/WindowLoop.h"
#include "core/DesktopKeys.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/render/DisplayRequest.h"
#include "platform/scenes/AssetLookup.h"
#include "platform/services/Log.h"
#include "platform/services/Reachability.h"
#include "platform/services/UrlOpener.h"
#include "platform/store/DataDir.h"
#include "platform/store/Prefs.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/ButtonShortcuts.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
  app::Options opts;
  if (const int status = app::parseOptions(argc, argv, opts); status >= 0) return status;
#if defined(__GLIBC__)
  // Headless, the only other threads read scenes and free them: with one malloc arena the main
  // thread reuses what they free instead of the process holding a second heap (1 MB of the
  // peak). Set before any thread starts.
  if (opts.headless) mallopt(M_ARENA_MAX, 1);
#endif

  if (opts.verbose) sc::Log::setStderrLevel(sc::LogLevel::Debug);
  if (opts.quiet) sc::Log::setStderrLevel(sc::LogLevel::Error);
  // A city's navigation mesh and the fonts' atlases are built once and read back later.
  app::turnOnCaches();

  // A recording is read before anything starts: a bad one is one line and exit 2.
  std::optional<app::InputTape> tape;
  if (opts.replay) {
    std::string error;
    tape.emplace();
    if (!app::InputTape::read(*opts.replay, *tape, error)) {
      std::fprintf(stderr, "sirencity: --replay: %s\n", error.c_str());
      return 2;
    }
    if (tape->game != app::gameVersion())
      std::fprintf(stderr, "sirencity: --replay: recorded by version %s, playing on %s\n",
                   tape->game.c_str(), app::gameVersion());
  }

  if (opts.network == "on") sc::Reachability::setOverride(true);
  if (opts.network == "off") sc::Reachability::setOverride(false);
  if (tape) sc::Reachability::setOverride(tape->network);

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
  // --record: the file is made first, so a name that cannot be written is refused at once.
  std::unique_ptr<app::InputRecorder> recorder;
  if (opts.record) {
    recorder = std::make_unique<app::InputRecorder>(session.world(), *opts.record);
    if (const std::string err = recorder->create(); !err.empty()) {
      std::fprintf(stderr, "sirencity: --record: %s\n", err.c_str());
      return 2;
    }
  }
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

  // A replay plays on a private copy of the recorded store: the data folder stays as it was.
  std::optional<app::ScenarioStaging> replayFolder;
  if (tape) {
    replayFolder.emplace();
    if (replayFolder->path().empty()) {
      std::fprintf(stderr, "sirencity: --replay: %s\n", replayFolder->error().c_str());
      return 1;
    }
    tape->seedStore(*sc::SettingsStore::open(replayFolder->path()));
  }
  // What is kept in the store (the ad service, the window mode) is read before anything starts.
  const std::filesystem::path dataDir =
      tape ? replayFolder->path() : sc::dataDirectory(opts.dataDir);
  session.openStore(dataDir, tape ? dataDir : sc::configDirectory(opts.dataDir));
  const std::string adService =
      tape ? tape->ads : app::chooseAdService(opts.ads, session.desktopStore());
  app::applyAdService(adService, session.adSettings);

  // --record: the header as the session starts (its store, network and ads); the recorder goes
  // in after every other input system, the autoplay among them.
  app::InputTape header;
  if (recorder) {
    header.game = app::gameVersion();
    header.window = !opts.headless;
    header.network = sc::Reachability::reachable();
    header.ads = adService;
    header.store = app::InputTape::storeText(session.store());
  }
  auto startRecording = [&]() -> bool {
    if (!recorder) return true;
    header.autoClose = session.adSettings.autoClose;
    if (const std::string err = recorder->start(header); !err.empty()) {
      std::fprintf(stderr, "sirencity: --record: %s\n", err.c_str());
      return false;
    }
    session.world().addSystem(recorder.get());
    return true;
  };
  std::unique_ptr<app::InputReplay> replay;
  // A window's recording says when the player left the window; the replay pauses then.
  std::unique_ptr<app::AwayPause> replayAway;
  auto startReplay = [&] {
    if (!tape) return;
    if (tape->window)
      replayAway = std::make_unique<app::AwayPause>(
          session.world(), session.world().system<sc::ButtonShortcuts>(), app::pauseButtons());
    replay = std::make_unique<app::InputReplay>(session.world(), std::move(*tape));
    replay->onAway = [&replayAway](bool away) {
      if (replayAway) replayAway->setAway(away);
    };
  };
  std::function<double(double)> frameTime;
  if (recorder)
    frameTime = [&recorder](double dt) {
      recorder->frameTime(dt);
      return dt;
    };
  if (opts.replay) frameTime = [&replay](double) { return replay->frameTime(); };
  // The end of every run with a recording, a replay or an autoplay: the state hash, last.
  auto endRun = [&](int status) {
    const std::uint64_t hash = app::StateHash::of(session.world(), session.store());
    if (replay) session.world().removeSystem(replay.get());
    if (recorder) {
      session.world().removeSystem(recorder.get());
      if (const std::string err = recorder->finish(hash); !err.empty()) {
        std::fprintf(stderr, "sirencity: --record: %s\n", err.c_str());
        if (status == 0) status = 1;
      }
    }
    status = endAutoplay(status);
    if (replay) {
      const app::InputTape& t = replay->tape();
      if (!replay->done()) {
        std::fprintf(stderr, "sirencity: --replay: stopped after %zu of %zu frames\n",
                     replay->framesPlayed(), t.frames.size());
        status = 1;
      } else if (hash != t.endHash) {
        std::fprintf(stderr,
                     "sirencity: --replay: ended at hash %s, but the recording ended at %s%s%s\n",
                     app::StateHash::text(hash).c_str(), app::StateHash::text(t.endHash).c_str(),
                     replay->divergence().empty() ? "" : "; first difference: ",
                     replay->divergence().c_str());
        status = 1;
      }
    }
    if (autoplay || replay || recorder)
      std::printf("hash %s\n", app::StateHash::text(hash).c_str());
    return status;
  };

  if (opts.headless) {
    // A window's recording taps through the UI, moves the keyboard's focus (its ring is part of
    // the world) and presses keys' buttons as the window did.
    if (tape && tape->window) app::addWindowMenuInput(session.world());
    if (tape) session.adSettings.autoClose = tape->autoClose;
    if (!session.start(dataDir, start, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    startAutoplay();
    startReplay();
    if (replay) session.world().addSystem(replay.get());
    if (!startRecording()) return 2;
    app::runHeadless(session, opts.replay ? std::nullopt : opts.frames, opts.dt, frameTime);
    return endRun(0);
  }

  app::WindowOptions wo;
  wo.width = opts.width;
  wo.height = opts.height;
  // The stored window mode and graphics, unless the command line says for this run.
  const sc::DisplaySettings display = app::startDisplay(opts, game::desktop::storedDisplay());
  sc::DisplayRequest::set(display);
  wo.fullscreen = display.fullscreen;
  wo.onFullscreenChanged = [](bool on) { game::desktop::window_fullscreen.set(on ? 1 : 0); };
  wo.vsync = display.vsync;
  wo.graphics = display.graphics;
  wo.fpsLimit = opts.fpsLimit;
  wo.frameStats = opts.frameStats;
  // Frame figures per autoplay phase when it plays, else per scene.
  wo.frameLabel = [&autoplay] { return autoplay ? autoplay->phase() : std::string(); };
  wo.screenshotDir = sc::screenshotDirectory(opts.dataDir);
  wo.frameTime = frameTime;
  wo.replaying = opts.replay.has_value();
  if (recorder) wo.onAway = [&recorder](bool away) { recorder->away(away); };
  wo.configDir = sc::configDirectory(opts.dataDir);
  if (!opts.screenshot) wo.maxFrames = opts.frames.value_or(0);
  if (opts.screenshot) {
    wo.screenshot = *opts.screenshot;
    wo.screenshotFrames = opts.frames.value_or(0);
    wo.screenshotAfter = opts.screenshotAfter;
    // Screenshots come out the same each run: every frame is one fixed step of game time.
    wo.fixedDt = opts.dt;
  }
  // A player closes a full-screen ad with its close control.
  session.adSettings.autoClose = tape ? tape->autoClose : false;
  // A mesh the game has neither baked nor cached is built while the frames go on; screenshots,
  // recordings and replays step frames that must come out the same, so they build it at once.
  if (!opts.screenshot && !opts.record && !opts.replay)
    sc::NavMeshSystem::setBuildInBackground(true);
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
  startReplay();
  if (replay) session.world().addSystem(replay.get());
  if (!startRecording()) return 2;
  const int status = window.run();
  return endRun(status);
}
