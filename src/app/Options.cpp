/*
 * Turns the argument list into an Options value with CLI11 and lays the values given there over
 * the stored display settings. A single parser serves the whole process: it copies the caller's
 * values in, lets CLI11 write to that copy and to a few helper fields, settles the helpers into
 * their final form and copies the result back. CLI11 writes through references to the parser's
 * members, so those have to be reset in place before a parse. Whether an option was given is
 * recorded apart from its value, because a default typed on purpose must still replace a stored
 * choice.
 */
#include "app/Options.h"

#include "core/GameCounts.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace app {
namespace {

// NaN passes every range check (each comparison is false) and infinity breaks the clock, so a
// time is checked to be a finite number before its range.
const CLI::Validator kFinite(
    [](std::string& text) -> std::string {
      // strtod stops at the first character it cannot use, so an unmoved end means no number at
      // all and a character left over means trailing text: "1.5s" is refused at the "s". A number
      // too large, such as "1e999", comes back as infinity and is caught by isfinite.
      char* end = nullptr;
      const double v = std::strtod(text.c_str(), &end);
      if (end == text.c_str() || *end != '\0' || !std::isfinite(v))
        return "\"" + text + "\" is not a finite number";
      // CLI11 takes an empty string as accepted and other text as the reason for refusing.
      return {};
    },
    "FINITE");

// An empty folder name would quietly mean the default folder.
const CLI::Validator kNotEmpty(
    [](std::string& text) -> std::string {
      return text.empty() ? "the folder name is empty" : std::string();
    },
    "DIR");

// A file name given empty would fail later with a less clear message.
const CLI::Validator kFileName(
    [](std::string& text) -> std::string {
      return text.empty() ? "the file name is empty" : std::string();
    },
    "FILE");

// "WxH" within the window's limits. Parsed with its range checked: %d would wrap 4294968576 to
// 1280 and let an absurd size through.
bool parseSize(std::string_view text, int& w, int& h) {
  // The split is at the first "x": "1280x720" gives "1280" and "720", while "1280x720x2" leaves
  // "720x2", which is then refused as not being a whole number.
  const auto x = text.find('x');
  if (x == std::string_view::npos) return false;
  // from_chars skips no spaces, takes no leading plus and reports a value that does not fit an int
  // instead of wrapping it. Asking that ptr reaches the end refuses "720p".
  auto whole = [](std::string_view part, int& out) {
    const char* end = part.data() + part.size();
    const auto [ptr, ec] = std::from_chars(part.data(), end, out);
    return !part.empty() && ec == std::errc() && ptr == end;
  };
  // The limits are tested after both conversions, so w and h may already be overwritten when the
  // answer is false; use them only after true. A negative number converts but falls below the
  // minimum.
  return whole(text.substr(0, x), w) && whole(text.substr(x + 1), h) && w >= 320 && h >= 240 &&
         w <= 7680 && h <= 4320;
}

// CLI11's clear(), which each parse after the first runs, keeps the list of options parsed in
// order: a parser used again would grow by a pointer per option given, for as long as it lives.
struct ReusableApp : CLI::App {
  using CLI::App::App;
  void forgetLastParse() { parse_order_.clear(); }
};

// The parser, built once per process: CLI11 builds its tables in hundreds of allocations and
// checks every new name against all before it, which costs far more than a parse. Each parse
// starts from the caller's values, and CLI11 clears what the last parse left.
class CommandLine {
public:
  // Declares the options and ties them to the members of this object by reference, so the object
  // must stay at one address for as long as it parses.
  CommandLine();
  // Copies the values back whatever the status, so after a failed parse opts may hold part of what
  // the line asked for.
  int parse(int argc, char** argv, Options& opts) {
    o = opts;
    // CLI11 leaves a variable alone when its option is not on the line. Without these resets a
    // second parse would still see the size or the window flag of the first.
    size.clear();
    vsync = "on";
    antialiasing.clear();
    windowed = false;
    renderScale = 1.0;
    cli.forgetLastParse();
    const int status = parseInto(argc, argv);
    opts = o;
    return status;
  }

private:
  // Parses into o and the helper fields, then settles the helpers; an early return leaves that
  // second part undone.
  int parseInto(int argc, char** argv);

  ReusableApp cli{"Siren City: an emergency-rescue driving game", "sirencity"};
  Options o;  // what the options write to
  // Held as text until the parse has succeeded, then converted into the fields of o.
  std::string size, vsync, antialiasing;
  bool windowed = false;
  double renderScale = 1.0;
  // Kept so that count() can tell after a parse whether the option was on the line at all.
  CLI::Option* scaleOption = nullptr;
  CLI::Option* vsyncOption = nullptr;
};

CommandLine::CommandLine() {
  cli.set_version_flag("--version", std::string("sirencity ") + SIRENCITY_VERSION,
                       "Print the version and exit");
  cli.footer(
      "Environment:\n"
      "  SIRENCITY_ASSETS         the game's data folder (default: ../share/sirencity next to\n"
      "                           the program, then the install prefix's share/sirencity)\n"
      "  SIRENCITY_DEBUG_OVERLAY  1 opens the debug overlay (F1) from the first frame\n"
      "  XDG_DATA_HOME            where saved settings go (default ~/.local/share)\n"
      "  XDG_STATE_HOME           where the log file goes (default ~/.local/state)\n"
      "  SDL_VIDEODRIVER          x11 or wayland to choose the display; offscreen for none\n"
      "  SDL_AUDIODRIVER          the sound output; dummy plays nothing");
  auto* verbose =
      cli.add_flag("-v,--verbose", o.verbose,
                   "Also show the game's trace lines on stderr (the log file has them)");
  // In CLI11 an exclusion works in both directions, so it is declared on one of the two options.
  cli.add_flag("-q,--quiet", o.quiet, "Show only errors on stderr")->excludes(verbose);
  auto* headless = cli.add_flag("--headless", o.headless,
                                "Run without a window or sound, on a fixed frame step");
  cli.add_option("--data-dir", o.dataDir,
                 "Folder for saved settings and analytics (default: XDG data dir)")
      ->check(kNotEmpty);
  cli.add_option("--scene", o.scene,
                 "Scene to start in, by name or build index (default: the boot scene)");
  cli.add_option("--scenario", o.scenario,
                 "Run a scripted session (headless) and print a JSON report")
      ->check(CLI::ExistingFile);
  cli.add_option("--frames", o.frames, "Stop after this many frames")
      ->check(CLI::Range(0L, 1000000000000L));
  cli.add_option("--dt", o.dt, "Headless frame step in seconds (default 0.02)")
      ->check(kFinite)
      ->check(CLI::Range(0.0001, 1.0));
  cli.add_option("--network", o.network, "Network reachability: on, off or auto (ask the machine)")
      ->check(CLI::IsMember({"on", "off", "auto"}));
  cli.add_option("--screenshot", o.screenshot,
                 "Window mode: write a frame to this PNG file and quit (after --frames frames, or "
                 "--after seconds)");
  cli.add_option("--after", o.screenshotAfter, "Seconds of game time before --screenshot is taken")
      ->check(kFinite)
      ->check(CLI::Range(0.0, 3600.0));
  cli.add_option("--width", o.width, "Window width in pixels")->check(CLI::Range(320, 7680));
  cli.add_option("--height", o.height, "Window height in pixels")->check(CLI::Range(240, 4320));
  // Has no check here: the text is split and range-checked after the parse, where it also replaces
  // --width and --height.
  cli.add_option("--size", size, "Window size as WxH, e.g. 1600x900");
  auto* fullscreen =
      cli.add_flag("--fullscreen", o.fullscreen, "Start in full screen (borderless, desktop size)");
  cli.add_flag("--windowed", windowed, "Start in a window (the default)")->excludes(fullscreen);
  cli.add_option("--ads", o.ads,
                 "The ad service: simulated (test ads) or none (no ad ever fills); default: the "
                 "stored choice, else simulated")
      ->check(CLI::IsMember({"simulated", "none"}));
  vsyncOption =
      cli.add_option(
             "--vsync", vsync,
             "Wait for the display's refresh: on or off (default: the stored choice, else on)")
          ->check(CLI::IsMember({"on", "off"}));
  cli.add_option("--fps-limit", o.fpsLimit, "At most this many frames per second (0: no limit)")
      ->check(CLI::Range(0, 1000));
  cli.add_flag("--frame-stats", o.frameStats,
               "Window mode: at exit, print the frame time (median and 95th percentile) of the run "
               "and of each scene, or of each autoplay phase")
      ->excludes(headless);
  cli.add_flag(
      "--autoplay", o.autoplay,
      "Play a mission from the boot splash by itself (a test driver) and print its timeline");
  auto* mission = cli.add_option("--mission", o.mission,
                                 "The mission --autoplay plays (1 to " +
                                     std::to_string(game::kMissionCount) + ")")
                      ->check(CLI::Range(1, game::kMissionCount));
  cli.add_option("--robot-level", o.robotLevel,
                 "The robot level --autoplay plays (1 to " +
                     std::to_string(game::kRobotLevelCount) + "), instead of a mission")
      ->check(CLI::Range(1, game::kRobotLevelCount))
      ->excludes(mission);
  cli.add_option(
         "--input", o.input,
         "How --autoplay drives and walks: analog (a stick and pedals) or keys (all or nothing, "
         "at most every 0.15 s)")
      ->check(CLI::IsMember({"analog", "keys"}));
  // The check runs the same function that converts the text after the parse, so whatever passes
  // here also converts there.
  cli.add_option("--antialiasing", antialiasing,
                 "Smoothing of the 3D scene's edges: auto (the edge filter on a software "
                 "renderer, 4x on a graphics card), off, edge, 2x or 4x")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            return sc::parseAntialiasing(text)
                       ? std::string()
                       : "\"" + text + "\" is not auto, off, edge, 2x or 4x";
          },
          "MODE"));
  scaleOption =
      cli.add_option("--render-scale", renderScale,
                     "Share of the window's width and height the 3D scene is drawn at (0.5 to 1); "
                     "the UI is always drawn at full size")
          ->check(kFinite)
          ->check(CLI::Range(double(sc::kMinRenderScale), double(sc::kMaxRenderScale)));
  auto* record = cli.add_option("--record", o.record,
                                "Write the session's input, frame by frame, to this file (a "
                                "window, headless or autoplay run)")
                     ->check(kFileName);
  auto* replay = cli.add_option("--replay", o.replay,
                                "Play a --record file back (headless or in a window) and print "
                                "the state hash it ends at; the data folder is left as it was");
  replay->excludes(record);
  // get_option throws for a name that is not declared yet, so this loop has to stay below the
  // declarations of the options it names.
  for (const char* name : {"--autoplay", "--scene", "--scenario", "--ads", "--network", "--mission",
                           "--robot-level", "--input"})
    replay->excludes(cli.get_option(name));
  record->excludes(cli.get_option("--scenario"));
}

int CommandLine::parseInto(int argc, char** argv) {
  try {
    cli.parse(argc, argv);
  } catch (const CLI::Success& e) {  // --help or --version
    // Prints the help or version text and gives 0.
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    // CLI11's message can run over several lines; cutting it at the first line break keeps the
    // error to one line on stderr.
    std::string what = e.what();
    if (const auto nl = what.find('\n'); nl != std::string::npos) what.resize(nl);
    std::fprintf(stderr, "sirencity: %s (see --help)\n", what.c_str());
    return 2;
  }
  // Runs after the parse, so --size wins over --width and --height wherever they stand on the
  // line.
  if (!size.empty()) {
    int w = 0, h = 0;
    if (!parseSize(size, w, h)) {
      std::fprintf(
          stderr,
          "sirencity: --size: \"%s\" is not WxH between 320x240 and 7680x4320 (see --help)\n",
          size.c_str());
      return 2;
    }
    o.width = w;
    o.height = h;
  }
  o.vsync = vsync == "on";
  if (!antialiasing.empty()) o.antialiasing = sc::parseAntialiasing(antialiasing);
  // The value alone cannot tell: 1.0 is the helper's default and also a valid choice, and
  // "--render-scale 1" must replace a stored 0.75.
  if (scaleOption->count() > 0) o.renderScale = float(renderScale);
  o.vsyncGiven = vsyncOption->count() > 0;
  // Also clears a fullscreen value the caller passed in; the two flags cannot both come from the
  // line, as they exclude each other.
  if (windowed) o.fullscreen = false;
  o.windowModeGiven = o.fullscreen || windowed;
  return -1;
}

}  // namespace

const char* gameVersion() { return SIRENCITY_VERSION; }

int parseOptions(int argc, char** argv, Options& opts) {
  // Built at the first call and shared by later ones. A parse writes to its members, so calls must
  // not overlap.
  static CommandLine parser;
  return parser.parse(argc, argv, opts);
}

// Works on its own copy of the stored settings, so the overrides reach the caller only through the
// result. With a stored full screen, --windowed sets windowModeGiven and leaves fullscreen false,
// so the run starts in a window.
sc::DisplaySettings startDisplay(const Options& opts, sc::DisplaySettings stored) {
  if (opts.windowModeGiven) stored.fullscreen = opts.fullscreen;
  if (opts.vsyncGiven) stored.vsync = opts.vsync;
  if (opts.antialiasing) stored.graphics.antialiasing = *opts.antialiasing;
  if (opts.renderScale) stored.graphics.renderScale = *opts.renderScale;
  return stored;
}

}  // namespace app
