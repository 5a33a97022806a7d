/*
 * Runs app::runScenario in-process against a tiny game written to a temporary folder, and checks
 * the exit status, the JSON document on stdout, the message on stderr and the files left on disk.
 * The fixture writes the scenes and points SIRENCITY_ASSETS at them before a test starts; run()
 * then writes the scenario, captures both streams into out and err, and returns the status. Tests
 * prepare the data folder, or rewrite a scene, before calling run(). Environment variables and the
 * buffer of std::cout belong to the whole process, so what is redirected has to be put back for
 * the tests that follow.
 */
#include "app/ScenarioRunner.h"
#include "support/Probe.h"
#include "support/TestWorld.h"

#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string rather than an error, so a search for
// expected text in a missing file fails as a plain mismatch.
std::string slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A tiny game: a boot scene with a lasting object and a button, and a second scene.
class ScenarioRunner : public ::testing::Test {
protected:
  ScenarioRunner() {
    // The folder carries the test's name, so differently named tests do not share files, and the
    // removal below clears what an aborted earlier run of the same test left behind.
    root = fs::temp_directory_path() /
           ("sc-scenario-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root);
    fs::create_directories(root / "assets" / "scenes");
    // The second scene has index 3, not 1, so a lookup by list position would not find it. It also
    // has two names: the document reports the first, "gameplay", even when the scenario asks for
    // "GamePlay".
    write(root / "assets" / "scenes" / "registry.json", R"({ "scenes": [
      { "file": "boot.json", "index": 0, "names": ["Boot"] },
      { "file": "level.json", "index": 3, "names": ["gameplay", "GamePlay"] } ] })");
    // Hidden is wired to the same Bump on Board as BumpButton, so a press that got through to the
    // inactive button would show as one extra count. Only Keeper is marked to survive, which lets
    // a test tell what outlasts the boot scene.
    write(root / "assets" / "scenes" / "boot.json", R"({ "objects": [
      { "id": "keep", "name": "Keeper", "survives": true, "components": [ { "type": "Probe", "label": "keep" } ] },
      { "id": "p", "name": "Board", "components": [ { "type": "Probe", "label": "board" }, { "type": "Text", "text": "hello" } ] },
      { "name": "BumpButton", "components": [ { "type": "Button", "onClick": [ { "target": "p", "op": "Bump" } ] } ] },
      { "name": "Hidden", "active": false, "components": [ { "type": "Button", "onClick": [ { "target": "p", "op": "Bump" } ] } ] } ] })");
    write(root / "assets" / "scenes" / "level.json", R"({ "objects": [ { "name": "Level" } ] })");
    setenv("SIRENCITY_ASSETS", (root / "assets").c_str(), 1);
    dataDir = root / "data";
    sc::Log::setEcho(false);
  }
  // The variable goes back to the compiled-in asset folder, not to a value saved by the
  // constructor, so tests that need the real assets find them again.
  ~ScenarioRunner() override {
    setenv("SIRENCITY_ASSETS", SIRENCITY_ASSET_DIR, 1);
    fs::remove_all(root);
  }

  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next line can read it.
  static void write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

  // Runs the scenario; returns the exit status, with stdout and stderr kept.
  int run(const std::string& scenario, bool withDataDir = true) {
    write(root / "scenario.json", scenario);
    app::Options opts;
    opts.headless = true;
    // Without a data folder the option keeps its default, and the run then picks its folders from
    // the environment. A test that passes false must redirect the XDG variables first.
    if (withDataDir) opts.dataDir = dataDir.string();
    opts.scenario = (root / "scenario.json").string();
    std::stringstream captured;
    // The document goes through std::cout, so swapping its buffer is enough to catch it; stderr is
    // caught by GoogleTest instead.
    std::streambuf* old = std::cout.rdbuf(captured.rdbuf());
    ::testing::internal::CaptureStderr();
    const int status = app::runScenario(opts);
    err = ::testing::internal::GetCapturedStderr();
    // The old buffer must be back before captured is destroyed, or std::cout would go on writing
    // into a dead stream buffer.
    std::cout.rdbuf(old);
    out = captured.str();
    return status;
  }

  fs::path root, dataDir;
  std::string out, err;
};

TEST_F(ScenarioRunner, runs_the_steps_and_reports_the_contract_document) {
  ASSERT_EQ(run(R"({ "store": { "levelno": 3, "video_unlock": "false" }, "dt": 0.05,
    "steps": [ { "frames": 4 }, { "press": "BumpButton" }, { "press": "Hidden" },
               { "call": { "object": "Board", "component": "Probe", "op": "Add", "arg": 10 } },
               { "move": { "object": "Board", "position": [1, 2, 3] } },
               { "move": { "object": "Keeper", "to": "Board", "offset": [0, 0, 1] } },
               { "ad": { "format": "interstitial", "event": "loaded" } },
               { "timescale": 0 }, { "seconds": 1 },
               { "report": "now", "objects": ["Board"],
                 "fields": [ { "component": "Probe", "object": "Board", "name": "counter" } ] } ] })"),
            0)
      << err;
  const json doc = json::parse(out);
  EXPECT_EQ(doc["scene"], "Boot");
  // The first step gives 4 frames, and one second at a dt of 0.05 gives 1 / 0.05 = 20 more. The
  // press, call, move, ad and timescale steps add none.
  EXPECT_EQ(doc["frames"], 24);
  // 24 frames of 0.05 make 1.2, although the last 20 ran at time scale 0: the reported time counts
  // unscaled steps. The tolerance allows for rounding in the repeated sum.
  EXPECT_NEAR(doc["time"].get<double>(), 1.2, 1e-9);
  EXPECT_EQ(doc["timescale"], 0);
  // The seeds keep their types: "false" was given as a text and comes back as a text, not as a
  // boolean.
  EXPECT_EQ(doc["store"], json({{"levelno", 3}, {"video_unlock", "false"}}));
  const json& r = doc["reports"]["now"];
  // The key starts with the object's name because the request named one; a request without an
  // object gives just "Probe.counter".
  EXPECT_EQ(r["fields"]["Board.Probe.counter"],
            11);  // one press (the hidden button is ignored) and 10
  EXPECT_EQ(r["objects"]["Board"]["text"], "hello");
  // Board keeps the position from its own move. The later step moves Keeper to Board and must not
  // move Board itself.
  EXPECT_EQ(r["objects"]["Board"]["position"], json::array({1.0, 2.0, 3.0}));
  EXPECT_EQ(r["frames"], 24);
  for (const char* key : {"log", "analytics", "ads", "toasts"})
    EXPECT_TRUE(doc[key].is_array()) << key;
  // The seeded store is saved in the data directory once the run has finished.
  EXPECT_NE(slurp(dataDir / "settings.json").find("\"levelno\": 3"), std::string::npos);
}

// The desktop preferences are staged and written back like the store: beside it under
// --data-dir, else in the config folder, never in the data folder.
TEST_F(ScenarioRunner, the_preferences_go_back_to_their_own_folder) {
  // The first path is where the file has to appear, the second is the tempting wrong place that
  // must stay empty.
  struct Case {
    bool withDataDir;
    fs::path preferences, notThere;
  };
  const fs::path xdgData = root / "xdg-data", xdgConfig = root / "xdg-config";
  const Case cases[] = {
      {true, dataDir / "preferences.json", xdgConfig / "sirencity" / "preferences.json"},
      {false, xdgConfig / "sirencity" / "preferences.json",
       xdgData / "sirencity" / "preferences.json"},
  };
  // The values are copied into strings because a later setenv may invalidate the pointer getenv
  // returned. Empty stands for unset, which the XDG rules treat alike, so the restoring loop can
  // use one test for both.
  const std::string oldData = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  const std::string oldConfig =
      std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
  // Both variables point inside root, so the case without a data folder reads and writes there and
  // not in the home folder of whoever runs the tests.
  setenv("XDG_DATA_HOME", xdgData.c_str(), 1);
  setenv("XDG_CONFIG_HOME", xdgConfig.c_str(), 1);
  for (const Case& c : cases) {
    // An older build's window mode in the store moves to the preferences as the run opens them.
    ASSERT_EQ(run(R"({ "store": { "window_fullscreen": 1 }, "steps": [ { "frames": 1 } ] })",
                  c.withDataDir),
              0)
        << err;
    EXPECT_NE(slurp(c.preferences).find("\"window_fullscreen\": 1"), std::string::npos)
        << c.preferences;
    EXPECT_FALSE(fs::exists(c.notThere)) << c.notThere;
  }
  for (const auto& [name, value] :
       {std::pair{"XDG_DATA_HOME", oldData}, std::pair{"XDG_CONFIG_HOME", oldConfig}})
    if (value.empty())
      unsetenv(name);
    else
      setenv(name, value.c_str(), 1);
}

TEST_F(ScenarioRunner, the_store_seed_takes_the_32_bit_limits_and_a_build_index_exactly) {
  // The two numbers are the ends of the signed 32-bit range, and one step beyond either is refused
  // in the bad-scenario table. The steps are left out altogether, which is accepted.
  ASSERT_EQ(run(R"({ "scene": 3, "store": { "lo": -2147483648, "hi": 2147483647, "name": "x" } })"),
            0)
      << err;
  const json doc = json::parse(out);
  EXPECT_EQ(doc["scene"], "gameplay");
  // The LL suffix makes the literal 64 bits wide: 2147483648 does not fit an int, and the minus
  // sign is applied only after the literal has its type.
  EXPECT_EQ(doc["store"], json({{"hi", 2147483647}, {"lo", -2147483648LL}, {"name", "x"}}));
}

// Keeper exists only in boot.json, so finding it after a start in the second scene proves that the
// boot scene was loaded first. Board lacks the survives mark and must be gone.
TEST_F(ScenarioRunner, starting_elsewhere_first_makes_what_the_boot_scene_keeps) {
  ASSERT_EQ(run(R"({ "scene": "GamePlay", "steps": [ { "frames": 1 },
    { "report": "r", "objects": ["Keeper", "Level"] } ] })"),
            0)
      << err;
  const json doc = json::parse(out);
  EXPECT_EQ(doc["scene"], "gameplay");
  EXPECT_EQ(doc["reports"]["r"]["objects"]["Keeper"]["active"], true);
  EXPECT_FALSE(doc["reports"]["r"]["objects"].contains("Board"));
}

// Each scenario in the table must give status 2, exactly one line on stderr, nothing on stdout and
// an unchanged data folder. The file seeded here makes a stray write visible: a run that saved its
// store would replace levelno 7 or add a second file.
TEST_F(ScenarioRunner, a_bad_scenario_is_refused_naming_the_step_and_the_data_dir_is_untouched) {
  fs::create_directories(dataDir);
  write(dataDir / "settings.json", R"({ "levelno": 7 })");
  const std::string before = slurp(dataDir / "settings.json");
  // The message is only a fragment to look for in stderr, so an entry can pin the step number and
  // wording, or just the part that matters for its case.
  struct Case {
    const char* scenario;
    const char* message;
  } cases[] = {
      {R"({ "steps": [ )", "is not valid JSON"},
      {R"({ "steps": [ { "frames": 1 }, { "jump": 3 } ] })",
       "scenario: step 2: unknown step \"jump\""},
      {R"({ "steps": [ { "call": { "component": "Nope", "op": "X" } } ] })",
       "step 1 (call): unknown component \"Nope\""},
      {R"({ "steps": [ { "call": { "component": "Probe", "op": "Fly" } } ] })",
       "step 1 (call): Probe has no operation \"Fly\""},
      {R"({ "steps": [ { "call": { "component": "Probe", "op": "Add", "arg": "ten" } } ] })",
       "step 1 (call): Probe.Add takes an integer, not \"ten\""},
      {R"({ "steps": [ { "call": { "component": "Probe", "op": "Bump", "arg": 1 } } ] })",
       "step 1 (call): Probe.Bump takes no argument, not 1"},
      {R"({ "store": { "levelno": 1.5 } })", "store.levelno: must be a 32-bit integer or a text"},
      {R"({ "store": { "TotalCash": 1e400 } })", "is not readable JSON (number overflow parsing"},
      // Outside the stored 32 bits, whether the library holds the number signed or unsigned.
      {R"({ "store": { "TotalCash": 18446744073709551615 } })",
       "store.TotalCash: must be a 32-bit integer or a text"},
      {R"({ "store": { "TotalCash": 4294967297 } })", "store.TotalCash: must be a 32-bit integer"},
      {R"({ "store": { "TotalCash": 2147483648 } })", "store.TotalCash: must be a 32-bit integer"},
      {R"({ "store": { "TotalCash": -2147483649 } })", "store.TotalCash: must be a 32-bit integer"},
      {R"({ "store": { "levelno": 1e3 } })", "store.levelno: must be a 32-bit integer"},
      {R"({ "store": { "levelno": true } })", "store.levelno: must be a 32-bit integer"},
      // A build index is range-checked before it is cast: the fixture's index 3 is not 2^32 + 3.
      {R"({ "scene": 4294967299 })", "scene: there is no scene \"4294967299\""},
      {R"({ "scene": "4294967299" })", "scene: there is no scene \"4294967299\""},
      {R"({ "scene": 18446744073709551615 })", "scene: there is no scene \"18446744073709551615\""},
      {R"({ "scene": -1 })", "scene: there is no scene \"-1\""},
      {R"({ "steps": [ { "move": { "object": "Board", "position": [0, 1e39, 0] } } ] })",
       "step 1 (move): \"position\" must be [x, y, z]"},
      {R"({ "steps": [ { "drive": { "throttle": 1e300 } } ] })",
       "step 1 (drive): each input is beyond the float range"},
      {R"({ "scene": "Moon" })", "scene: there is no scene \"Moon\""},
      {R"({ "dt": 0 })", "dt: must be above 0"},
      {R"({ "ads": { "fill": "yes" } })", "ads.fill: must be true or false"},
      {R"({ "ads": { "error": "BROKEN_THING" } })", "ads.error: must be a known error name"},
      {R"({ "steps": [ { "ad": { "format": "popup", "event": "loaded" } } ] })",
       "step 1 (ad): unknown ad format"},
      {R"({ "steps": [ { "frames": -1 } ] })", "step 1 (frames): must be a whole number"},
      {R"({ "steps": [ { "report": "r", "fields": [ { "component": "Probe", "name": "nope" } ] } ] })",
       "step 1 (report): Probe has no field \"nope\""},
      // A name from the file that holds control characters still makes one line.
      {R"({ "sce\t\n\u0007": 1 })", R"(scenario: unknown key "sce\t\n\u0007")"},
      {R"({ "steps": [ { "ju\nmp": 3 } ] })", R"(step 1: unknown step "ju\nmp")"},
      {R"({ "steps": [ { "press": "Gh\r\nost" } ] })", R"(no object named "Gh\r\nost")"},
      // Found only while running: the store writes made so far must not reach the data dir.
      {R"({ "store": { "levelno": 1 }, "steps": [ { "frames": 2 }, { "press": "Ghost" } ] })",
       "scenario: step 2 (press): no object named \"Ghost\""},
  };
  // 600 open brackets exceed the limit of 512 levels, and the matching closing ones keep the text
  // well formed, so depth is the only reason left to refuse it as JSON. The string must outlive
  // the loop, because Case keeps a bare pointer into it.
  const std::string deep = R"({ "steps": [ { "frames": 1, "x": )" + std::string(600, '[') +
                           std::string(600, ']') + " } ] }";
  // The array's size is fixed by its initialiser, so the entries are copied into a vector to
  // append the one built at run time.
  std::vector<Case> all(std::begin(cases), std::end(cases));
  all.push_back({deep.c_str(), "nests more than 512 levels deep"});
  for (const Case& c : all) {
    EXPECT_EQ(run(c.scenario), 2) << c.scenario;
    EXPECT_NE(err.find(c.message), std::string::npos) << "got: " << err;
    // Counting line breaks checks the escaping as well: a raw newline from a name in the scenario
    // would make a second line.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(slurp(dataDir / "settings.json"), before);
    // settings.json must remain the single entry, so a temporary file, a backup or a preferences
    // file left beside it also fails the case.
    EXPECT_EQ(std::distance(fs::directory_iterator(dataDir), fs::directory_iterator{}), 1);
  }
}

}  // namespace

namespace {

// The constructor has already written a boot scene; this one replaces it before run() loads it.
// Only a pointer reaches the button here, since the scenario has no press step.
TEST_F(ScenarioRunner, a_pointer_tap_on_a_button_presses_it) {
  // A button filling the whole canvas, so any point taps it.
  write(root / "assets" / "scenes" / "boot.json", R"({ "objects": [
    { "id": "p", "name": "Board", "components": [ { "type": "Probe", "label": "board" } ] },
    { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Big", "components": [ { "type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1] },
                                       { "type": "Image" },
                                       { "type": "Button", "onClick": [ { "target": "p", "op": "Bump" } ] } ] } ] } ] })");
  // Frames follow both the press and the release so that the game can see each state of the
  // pointer. It is held for two frames and must still count as one tap, hence the counter of 1.
  ASSERT_EQ(
      run(R"({ "steps": [ { "frames": 1 }, { "pointer": { "held": true, "x": 400, "y": 300 } }, { "frames": 2 },
    { "pointer": { "held": false } }, { "frames": 2 },
    { "report": "r", "fields": [ { "component": "Probe", "name": "counter" } ] } ] })"),
      0)
      << err;
  EXPECT_EQ(json::parse(out)["reports"]["r"]["fields"]["Probe.counter"], 1);
}

}  // namespace

namespace {

TEST_F(ScenarioRunner, a_time_scale_outside_0_to_100_is_refused_in_one_line) {
  // The scale is raw JSON text pasted into the step, which is why the quoted "fast" arrives as a
  // string and not as a number.
  struct Case {
    const char* scale;
    int status;
  } cases[] = {{"1e300", 2}, {"101", 2}, {"-1", 2}, {"\"fast\"", 2}, {"100", 0}, {"0.5", 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(run(std::string(R"({ "steps": [ { "timescale": )") + c.scale +
                  R"( }, { "frames": 2 } ] })"),
              c.status)
        << c.scale << ": " << err;
    if (c.status == 0) {
      // Both sides are parsed as JSON, so 100 and 0.5 compare as numbers whatever way the document
      // prints them. The case of 100 shows that the upper limit is itself allowed.
      EXPECT_EQ(json::parse(out)["timescale"], json::parse(c.scale)) << c.scale;
      continue;
    }
    // This compares all of stderr, not a fragment, so a second message or a missing line break
    // fails too.
    EXPECT_EQ(err, "scenario: step 1 (timescale): the time scale must be a number from 0 to 100\n")
        << c.scale;
  }
}

// Runs with the system temp folder pointed at a folder of the test's own.
class ScenarioStagingRun : public ScenarioRunner {
protected:
  // The base constructor has already chosen root from the usual temp folder. Only then is TMPDIR
  // moved inside root, so removing root at the end takes this folder along.
  ScenarioStagingRun() {
    tmp = root / "tmp";
    fs::create_directories(tmp);
    const char* old = std::getenv("TMPDIR");
    if (old) oldTmp = old;
    setenv("TMPDIR", tmp.c_str(), 1);
  }
  // This runs before the base destructor, so TMPDIR stops pointing at the folder before that
  // folder is deleted. An empty oldTmp means there was nothing to restore.
  ~ScenarioStagingRun() override {
    if (oldTmp.empty())
      unsetenv("TMPDIR");
    else
      setenv("TMPDIR", oldTmp.c_str(), 1);
  }
  // Directory iteration has no fixed order, so the names are sorted to make them comparable with a
  // sorted list.
  std::vector<std::string> inTmp() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(tmp)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path tmp;
  std::string oldTmp;
};

// Three foreign folders are planted in the temp folder, and the run may remove only the one whose
// process has ended. Each holds a file that would change the result if the run took it for its own
// staging.
TEST_F(ScenarioStagingRun, a_run_stages_privately_and_leaves_only_what_is_not_its_own) {
  fs::create_directories(dataDir);
  write(dataDir / "settings.json", R"({ "levelno": 7 })");
  // What another user could plant under the old, guessable name.
  const std::string guessable = "sirencity-scenario-" + std::to_string(::getpid());
  fs::create_directories(tmp / guessable);
  write(tmp / guessable / "planted.json", "{}");
  // A killed run's folder (its process is gone) and a live one's.
  const pid_t child = ::fork();
  // The child leaves through _exit so that it does not run the parent's exit handlers or flush
  // copied output buffers. The wait after it reaps the child; until then its process number would
  // still be in use.
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  const std::string killed = "sirencity-scenario-" + std::to_string(child) + "-Ab12Cd";
  // The parent of the test process serves as the live owner: its number is not this run's own, so
  // the folder must be spared because that process exists.
  const std::string live = "sirencity-scenario-" + std::to_string(::getppid()) + "-Ab12Cd";
  for (const std::string& d : {killed, live}) {
    fs::create_directories(tmp / d);
    write(tmp / d / "settings.json", R"({ "levelno": 1 })");
  }

  ASSERT_EQ(run(R"({ "store": { "TotalCash": 900 }, "steps": [ { "frames": 1 } ] })"), 0) << err;
  // The killed run's folder is missing from the list, and so is the one this run made for itself,
  // which must be gone by the time run() returns.
  std::vector<std::string> expected = {guessable, live};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(inTmp(), expected);
  EXPECT_EQ(slurp(tmp / guessable / "planted.json"), "{}");
  EXPECT_FALSE(fs::exists(dataDir / "planted.json"));
  const json stored = json::parse(slurp(dataDir / "settings.json"));
  // levelno is still 7, the value in the data folder; the planted folders say 1. The seed adds
  // TotalCash and does not wipe the other keys.
  EXPECT_EQ(stored, json({{"levelno", 7}, {"TotalCash", 900}}));
}

}  // namespace

namespace {

// What the game moves aside at its start, a scenario moves aside too, rather than skipping it
// in the copy and then writing over it.
TEST_F(ScenarioRunner, a_settings_file_the_game_cannot_use_is_moved_aside_in_the_data_folder) {
  // Each maker puts something unusable where settings.json belongs. Opening a FIFO to read can
  // block until a writer appears, and /dev/zero has no end, so a plain read of either could hang
  // the run.
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
  } cases[] = {
      {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
      {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
      {"a huge file",
       [](const fs::path& f) {
         // 3u << 20 is 3,145,728 characters of padding inside valid JSON, so the size is the only
         // thing wrong with this file.
         std::ofstream(f) << "{\"pad\": \"" << std::string(3u << 20, 'x') << "\"}";
       }},
  };
  for (const Case& c : cases) {
    // Starting from an empty folder keeps the count of moved files at one per case. For the linked
    // case this removes the link and not the device it points to.
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    c.make(dataDir / "settings.json");
    ASSERT_EQ(run(R"({ "store": { "TotalCash": 900 }, "steps": [ { "frames": 1 } ] })"), 0)
        << c.name << ": " << err;
    int aside = 0;
    for (const auto& e : fs::directory_iterator(dataDir))
      if (e.path().filename().string().rfind("settings.json.unreadable-", 0) == 0) ++aside;
    EXPECT_EQ(aside, 1) << c.name;
    // symlink_status looks at the entry itself, so a link left in place would be reported as a
    // link and fail here.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dataDir / "settings.json"))) << c.name;
    // Only the seeded value is present, which shows that nothing was carried over from the file
    // moved aside.
    EXPECT_EQ(json::parse(slurp(dataDir / "settings.json")), json({{"TotalCash", 900}})) << c.name;
  }
}

// A save that renamed a new file over settings.json would replace the link with a regular file and
// leave the target stale. The link and its target are therefore both checked, and levelno 7 shows
// that the run read through the link too.
TEST_F(ScenarioRunner, a_linked_settings_file_stays_a_link_and_the_run_writes_to_its_target) {
  fs::create_directories(dataDir);
  fs::create_directories(root / "elsewhere");
  write(root / "elsewhere" / "mine.json", R"({ "levelno": 7 })");
  fs::create_symlink(root / "elsewhere" / "mine.json", dataDir / "settings.json");
  ASSERT_EQ(run(R"({ "store": { "TotalCash": 900 }, "steps": [ { "frames": 1 } ] })"), 0) << err;
  EXPECT_TRUE(fs::is_symlink(dataDir / "settings.json"));
  EXPECT_EQ(json::parse(slurp(root / "elsewhere" / "mine.json")),
            json({{"levelno", 7}, {"TotalCash", 900}}));
}

TEST_F(ScenarioRunner, the_document_ends_with_a_state_hash_that_only_the_input_changes) {
  // The %s is a plain marker that hashOf replaces by hand; no printf formatting is involved, so
  // the braces and quotes need no care.
  const std::string base = R"({ "store": { "levelno": 3 }, "steps": [ { "frames": 4 }, %s ] })";
  auto hashOf = [&](const std::string& step) {
    std::string text = base;
    text.replace(text.find("%s"), 2, step);
    // Settings saved by the run before would be loaded into the next one and become part of its
    // input, so each hash starts without a data folder.
    fs::remove_all(dataDir);
    EXPECT_EQ(run(text), 0) << err;
    const json doc = json::parse(out);
    return doc.at("hash").get<std::string>();
  };
  const std::string first = hashOf(R"({ "frames": 1 })");
  // Sixteen lowercase hex digits spell out 64 bits, leading zeros included; a value printed
  // without padding would sometimes be shorter.
  EXPECT_EQ(first.size(), 16u);
  EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos) << first;
  // The same input again: the same hash. Any change to the state: another.
  EXPECT_EQ(hashOf(R"({ "frames": 1 })"), first);
  // Each variant alters one thing against the first run of 4 + 1 = 5 frames: a sixth frame, a
  // moved object, or a time scale with no frame after it.
  for (const char* other :
       {R"({ "frames": 2 })", R"({ "move": { "object": "Board", "position": [0, 0, 1] } })",
        R"({ "timescale": 2 })"})
    EXPECT_NE(hashOf(other), first) << other;
}

}  // namespace
