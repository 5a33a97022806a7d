/*
 * Runs command lines through app::parseOptions and checks the status, the filled Options and the
 * printed text. Status -1 lets the program go on, 0 means it printed what was asked and is done,
 * and 2 is a refusal with one line on stderr. Display choices that were not given leave the stored
 * ones standing when startDisplay merges the two. The parse helper serves the tests that need only
 * the status and the fields; a test that looks for certain printed words calls parseOptions
 * itself.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Takes args by value so that it can put the program name in front and pass writable pointers to
// its own strings. The insert must come before argv is filled, since it moves the strings and
// would leave earlier pointers dangling. The strings die with the call, so opts has to hold
// copies.
int parse(std::vector<std::string> args, app::Options& opts) {
  args.insert(args.begin(), "sirencity");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  ::testing::internal::CaptureStderr();
  ::testing::internal::CaptureStdout();
  const int status = app::parseOptions(static_cast<int>(argv.size()), argv.data(), opts);
  ::testing::internal::GetCapturedStdout();
  const std::string err = ::testing::internal::GetCapturedStderr();
  // A refusal that comes through here is also held to one line on stderr, so callers need to check
  // only the status.
  if (status == 2) {
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
  return status;
}

TEST(Options, good_arguments_fill_the_options) {
  app::Options o;
  ASSERT_EQ(
      parse({"--headless", "--frames", "30", "--dt", "0.05", "--network", "off", "--size",
             "1600x900", "--vsync", "off", "--fps-limit", "60", "--autoplay", "--mission", "4"},
            o),
      -1);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(*o.frames, 30);
  EXPECT_DOUBLE_EQ(o.dt, 0.05);
  EXPECT_EQ(o.network, "off");
  EXPECT_EQ(o.width, 1600);
  EXPECT_EQ(o.height, 900);
  EXPECT_FALSE(o.vsync);
  EXPECT_EQ(o.fpsLimit, 60);
  EXPECT_TRUE(o.autoplay);
  EXPECT_EQ(o.mission, 4);
  EXPECT_FALSE(o.frameStats);
}

TEST(Options, frame_stats_is_a_window_flag) {
  app::Options o;
  // Accepted without --headless; the two flags together are among the refused cases of the next
  // test.
  ASSERT_EQ(parse({"--frame-stats", "--autoplay"}, o), -1);
  EXPECT_TRUE(o.frameStats);
  EXPECT_FALSE(o.headless);
}

TEST(Options, a_bad_argument_is_one_line_and_status_two) {
  // Some rows are close to values that the next test accepts: render scales 0.25 and 1.5 are
  // refused where 0.5, 0.75 and 1 pass, and 8x is refused where 2x and 4x pass.
  const std::vector<std::vector<std::string>> cases = {
      {"--frames", "x"},
      {"--frames", "-1"},
      {"--dt", "0"},
      {"--network", "maybe"},
      {"--size", "12x"},
      {"--size", "100x100"},
      {"--size", "4294968576x720"},  // wraps to 1280 as a 32-bit int
      {"--size", "1280x-720"},
      {"--size", "1280x720x"},
      {"--vsync", "sometimes"},
      {"--mission", "16"},
      {"--no-such-thing"},
      {"--fullscreen", "--windowed"},
      {"--scenario", "/nonexistent/file.json"},
      {"--headless", "--frame-stats"},
      {"--antialiasing", "8x"},
      {"--antialiasing", "smooth"},
      {"--render-scale", "0.25"},
      {"--render-scale", "1.5"},
      {"--render-scale", "nan"},
      {"--render-scale", "half"},
  };
  for (const auto& c : cases) {
    app::Options o;
    EXPECT_EQ(parse(c, o), 2) << c[0];
  }
}

TEST(Options, the_scene_antialiasing_and_render_scale_are_read_and_unset_by_default) {
  const struct {
    std::vector<std::string> args;
    // Unset is not the same as auto: nullopt means the option was not given, while auto is a
    // choice with its own value, Automatic.
    std::optional<sc::Antialiasing> antialiasing;
    std::optional<float> scale;
  } cases[] = {
      {{}, std::nullopt, std::nullopt},
      {{"--antialiasing", "auto"}, sc::Antialiasing::Automatic, std::nullopt},
      {{"--antialiasing", "off"}, sc::Antialiasing::Off, std::nullopt},
      {{"--antialiasing", "edge", "--render-scale", "0.75"}, sc::Antialiasing::EdgeFilter, 0.75f},
      {{"--antialiasing", "2x"}, sc::Antialiasing::Msaa2, std::nullopt},
      {{"--antialiasing", "4x", "--render-scale", "0.5"}, sc::Antialiasing::Msaa4, 0.5f},
      {{"--render-scale", "1"}, std::nullopt, 1.0f},
  };
  for (const auto& c : cases) {
    app::Options o;
    ASSERT_EQ(parse(c.args, o), -1) << ::testing::PrintToString(c.args);
    EXPECT_EQ(o.antialiasing, c.antialiasing) << ::testing::PrintToString(c.args);
    EXPECT_EQ(o.renderScale, c.scale) << ::testing::PrintToString(c.args);
  }
}

// The stored window mode and graphics stand unless the command line gives its own for the run.
TEST(Options, the_command_line_overrides_each_stored_display_choice_it_gives) {
  // A row's expected values differ from these only where its options say so: --windowed turns
  // fullscreen off and leaves vsync, antialiasing and scale alone. The last row shows that --size
  // disturbs none of the four.
  sc::DisplaySettings stored;
  stored.fullscreen = true;
  stored.vsync = false;
  stored.graphics = {sc::Antialiasing::Msaa2, 0.75f};
  struct Case {
    std::vector<std::string> args;
    bool fullscreen, vsync;
    sc::Antialiasing antialiasing;
    float scale;
  };
  const Case cases[] = {
      {{}, true, false, sc::Antialiasing::Msaa2, 0.75f},
      {{"--windowed"}, false, false, sc::Antialiasing::Msaa2, 0.75f},
      {{"--vsync", "on"}, true, true, sc::Antialiasing::Msaa2, 0.75f},
      {{"--vsync", "off"}, true, false, sc::Antialiasing::Msaa2, 0.75f},
      {{"--antialiasing", "off", "--render-scale", "1"}, true, false, sc::Antialiasing::Off, 1.0f},
      {{"--fullscreen", "--size", "1024x768"}, true, false, sc::Antialiasing::Msaa2, 0.75f},
  };
  for (const Case& c : cases) {
    app::Options o;
    ASSERT_EQ(parse(c.args, o), -1) << ::testing::PrintToString(c.args);
    // The same stored settings serve every row, so startDisplay must return the merged result and
    // not write to them.
    const sc::DisplaySettings d = app::startDisplay(o, stored);
    EXPECT_EQ(d.fullscreen, c.fullscreen) << ::testing::PrintToString(c.args);
    EXPECT_EQ(d.vsync, c.vsync) << ::testing::PrintToString(c.args);
    EXPECT_EQ(d.graphics.antialiasing, c.antialiasing) << ::testing::PrintToString(c.args);
    EXPECT_FLOAT_EQ(d.graphics.renderScale, c.scale) << ::testing::PrintToString(c.args);
  }
}

TEST(Options, the_mission_autoplay_drives_with_analog_input_or_with_keys) {
  for (const char* input : {"analog", "keys"}) {
    app::Options o;
    ASSERT_EQ(parse({"--headless", "--autoplay", "--mission", "4", "--input", input}, o), -1);
    EXPECT_EQ(o.input, input);
    EXPECT_EQ(o.mission, 4);
  }
  // The values are words as written, and the option needs one.
  for (const std::vector<std::string>& c :
       std::vector<std::vector<std::string>>{{"--autoplay", "--input", "Keys"},
                                             {"--autoplay", "--input"},
                                             {"--input", "keys,analog"}}) {
    app::Options o;
    EXPECT_EQ(parse(c, o), 2) << c.back();
  }
}

// NaN passes every range check and a huge integer can wrap into one, so each is refused by the
// option with one line; an empty folder name would silently mean the default folder.
TEST(Options, a_number_out_of_range_or_not_finite_and_an_empty_folder_are_refused) {
  // Cut to a narrower type, the large integers would pass as believable values: 4294967616 is 2^32
  // + 320, a width of 320; 4294967297 is 2^32 + 1, mission 1; 18446744073709551617 is 2^64 + 1,
  // one frame. The number 1e400 is above the largest double, about 1.8e308, so it counts as not
  // finite.
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--dt", "nan"}, "--dt: \"nan\" is not a finite number"},
      {{"--dt", "-nan"}, "--dt: \"-nan\" is not a finite number"},
      {{"--dt", "inf"}, "--dt: \"inf\" is not a finite number"},
      {{"--dt", "-infinity"}, "--dt: \"-infinity\" is not a finite number"},
      {{"--dt", "1e400"}, "--dt: \"1e400\" is not a finite number"},
      {{"--dt", "2"}, "--dt: Value 2 not in range"},
      {{"--after", "nan"}, "--after: \"nan\" is not a finite number"},
      {{"--after", "inf"}, "--after: \"inf\" is not a finite number"},
      {{"--data-dir", ""}, "--data-dir: the folder name is empty"},
      {{"--width", "4294967616"}, "--width: Value 4294967616 not in range"},
      {{"--mission", "4294967297"}, "--mission: Value 4294967297 not in range"},
      {{"--frames", "18446744073709551617"}, "--frames: Value 18446744073709551617 not in range"},
  };
  for (const auto& c : cases) {
    app::Options o;
    // Built by hand because parse() does not hand back the stderr text that this test searches.
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), "sirencity");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(app::parseOptions(static_cast<int>(argv.size()), argv.data(), o), 2) << c.message;
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
  app::Options ok;
  // Guards against checks that are too strict: a very short step and an hour's delay must still
  // pass.
  ASSERT_EQ(parse({"--dt", "0.0001", "--after", "3600", "--data-dir", "/tmp/x"}, ok), -1);
  EXPECT_DOUBLE_EQ(ok.dt, 0.0001);
  EXPECT_EQ(*ok.dataDir, "/tmp/x");
}

TEST(Options, verbose_and_quiet_set_what_stderr_shows_and_exclude_each_other) {
  struct Case {
    std::vector<std::string> args;
    int status;
    bool verbose, quiet;
  };
  for (const Case& c : {Case{{}, -1, false, false}, Case{{"-v"}, -1, true, false},
                        Case{{"--verbose"}, -1, true, false}, Case{{"-q"}, -1, false, true},
                        Case{{"--quiet"}, -1, false, true}, Case{{"-v", "-q"}, 2, false, false}}) {
    app::Options o;
    ASSERT_EQ(parse(c.args, o), c.status) << c.args.size();
    // After a refusal the flags are not checked, so the two false values in the "-v -q" row are
    // only fillers.
    if (c.status != -1) continue;
    EXPECT_EQ(o.verbose, c.verbose);
    EXPECT_EQ(o.quiet, c.quiet);
  }
}

TEST(Options, help_exits_zero) {
  app::Options o;
  // With 0 instead of -1 the caller can tell that it should stop, successfully, and not start the
  // game.
  EXPECT_EQ(parse({"--help"}, o), 0);
}

// help2man reads both: the version line and the help with the environment it lists.
TEST(Options, version_and_help_print_what_help2man_reads) {
  struct Case {
    const char* arg;
    std::vector<std::string> wanted;
  };
  // Only the start of the version, "sirencity 0.", is fixed here, so later digits may change
  // freely but a move to 1.x needs a new expected text.
  for (const Case& c : {Case{"--version", {"sirencity 0."}},
                        Case{"--help",
                             {"--version", "SIRENCITY_ASSETS", "SIRENCITY_DEBUG_OVERLAY",
                              "SDL_VIDEODRIVER", "SDL_AUDIODRIVER"}}}) {
    std::string arg0 = "sirencity", arg1 = c.arg;
    char* argv[] = {arg0.data(), arg1.data()};
    app::Options o;
    ::testing::internal::CaptureStdout();
    // Called directly because parse() throws the captured stdout away, and that is where the
    // wanted words are printed.
    const int status = app::parseOptions(2, argv, o);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0) << c.arg;
    for (const std::string& w : c.wanted)
      EXPECT_NE(out.find(w), std::string::npos) << c.arg << ": " << w;
  }
}

}  // namespace

TEST(Options, the_robot_autoplay_takes_a_level_and_an_input) {
  app::Options o;
  ASSERT_EQ(parse({"--headless", "--autoplay", "--robot-level", "7", "--input", "keys"}, o), -1);
  EXPECT_EQ(*o.robotLevel, 7);
  EXPECT_EQ(o.input, "keys");
  // A second Options shows the defaults: with no --robot-level the field is empty, not 0, and the
  // input is analog.
  app::Options d;
  ASSERT_EQ(parse({"--autoplay"}, d), -1);
  EXPECT_FALSE(d.robotLevel);
  EXPECT_EQ(d.input, "analog");
  // Levels 0 and 11 are refused where 7 passes above, and a robot level cannot be given together
  // with a mission.
  const std::vector<std::vector<std::string>> bad = {{"--robot-level", "0"},
                                                     {"--robot-level", "11"},
                                                     {"--robot-level", "2", "--mission", "3"},
                                                     {"--input", "mouse"}};
  for (const auto& c : bad) {
    app::Options b;
    EXPECT_EQ(parse(c, b), 2) << c[0] << " " << c[1];
  }
}

namespace {

TEST(Options, a_replay_takes_its_input_and_settings_from_the_recording_alone) {
  app::Options ok;
  ASSERT_EQ(parse({"--headless", "--replay", "run.tape", "--data-dir", "/tmp/x"}, ok), -1);
  EXPECT_EQ(*ok.replay, "run.tape");
  app::Options rec;
  // Autoplay may be recorded, since it supplies the input that goes on the tape. Beside --replay
  // it would be a second source of input, and there it is refused.
  ASSERT_EQ(parse({"--headless", "--autoplay", "--robot-level", "3", "--record", "run.tape"}, rec),
            -1);
  EXPECT_EQ(*rec.record, "run.tape");
  // What the recording says (or what would compete with it) cannot be given beside it.
  const std::vector<std::vector<std::string>> refused = {
      {"--replay", "a", "--record", "b"},   {"--replay", "a", "--autoplay"},
      {"--replay", "a", "--scene", "1"},    {"--replay", "a", "--ads", "none"},
      {"--replay", "a", "--network", "on"}, {"--replay", "a", "--mission", "2"},
      {"--replay", "a", "--input", "keys"}, {"--record", ""},
  };
  // The last row has no --replay: an empty name for the file to record is refused by itself.
  for (const auto& c : refused) {
    app::Options o;
    EXPECT_EQ(parse(c, o), 2) << c.back();
  }
}

}  // namespace
