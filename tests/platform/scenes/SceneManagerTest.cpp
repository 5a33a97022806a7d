/*
 * Runs the scene manager against small scene files written to a temporary directory and checks
 * what is in the world afterwards. The fixture writes the files, maps each to a build index and
 * names in a registry, and hands that registry to the manager. Most tests load the boot scene
 * directly, request another through sc::Scenes and then step frames, because a requested swap
 * waits for the end of a frame. Looking objects up by name shows which scene is live, and the log
 * shows why a load was refused.
 */
#include "platform/scenes/SceneManager.h"
#include "support/Probe.h"
#include "support/TestWorld.h"

#include <filesystem>
#include <fstream>

using sctest::Probe;
namespace fs = std::filesystem;

namespace {

// Keeps a registry instance of itself, as the game's components do.
class Keeper : public sc::Component {
public:
  // The last Keeper to start wins. The reference has to read as empty once its component's scene
  // is unloaded, which a raw pointer could not do.
  static inline sc::Ref<Keeper> instance;
  // Serves as a marker: a test writes a value here and reads it back after scene loads to prove
  // that the object was kept and not rebuilt.
  int loads = 0;
  static void describe(sc::TypeBuilder<Keeper>& t) { t.field("loads", &Keeper::loads); }
  void onStart() override { instance = this; }
};
SC_REGISTER_COMPONENT(Keeper)

class Loader : public sc::Component {
public:
  static void describe(sc::TypeBuilder<Loader>&) {}
  // Lets a test run code in the middle of a frame. It is set after the boot scene is loaded; while
  // it is empty, updating does nothing.
  std::function<void()> onUpdateFn;
  void onUpdate() override {
    if (onUpdateFn) onUpdateFn();
  }
};
SC_REGISTER_COMPONENT(Loader)

class Scenes : public sctest::TestWorld {
protected:
  Scenes() {
    // The test's name is part of the path, so the tests of this fixture do not write into each
    // other's files.
    dir = fs::temp_directory_path() /
          ("sc-scenes-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    // Keep is marked to survive and Splash is not, so a single load out of this scene shows both
    // outcomes.
    write(
        "boot.json",
        R"({ "objects": [ { "name": "Keep", "survives": true, "components": [ { "type": "Keeper" } ] },
                                          { "name": "Splash", "components": [ { "type": "Loader" } ] } ] })");
    // This Keeper sits on an object without the survive mark, so it goes away with the menu scene,
    // unlike the one in boot.json.
    write("menu.json",
          R"({ "objects": [ { "name": "Menu", "components": [ { "type": "Probe", "label": "menu" },
                                                                             { "type": "Keeper" } ] } ] })");
    write(
        "play.json",
        R"({ "objects": [ { "name": "Play", "components": [ { "type": "Probe", "label": "play" } ] } ] })");
    // The JSON itself is well formed. Loading fails because no component class is registered under
    // this name.
    write("broken.json",
          R"({ "objects": [ { "name": "X", "components": [ { "type": "Nope" } ] } ] })");
    // Build index 2 is left out so that a lookup can miss between two valid indices. Where an
    // entry has several names, the first is the one reported as current: "Main menu", not
    // "MainMenu".
    sc::SceneRegistry reg;
    reg.dir = dir;
    reg.add({"boot.json", 0, {"Boot"}});
    reg.add({"menu.json", 1, {"Main menu", "MainMenu"}});
    reg.add({"play.json", 3, {"gameplay", "GamePlay"}});
    reg.add({"broken.json", 4, {"Broken"}});
    sm().setRegistry(reg);
  }
  ~Scenes() override { fs::remove_all(dir); }

  void write(const std::string& name, const std::string& text) {
    // The stream is a temporary, so the text is flushed and the file closed at the end of this
    // statement, before a load opens it.
    std::ofstream(dir / name) << text;
  }
  sc::SceneManager& sm() { return world.system<sc::SceneManager>(); }
  // Loads without stepping a frame, so Keep and Splash can be looked up as soon as this returns.
  void boot() { ASSERT_TRUE(sm().loadNow(*sm().registry().byIndex(0))); }
  // Needs the boot scene to be live, since the results of both lookups are dereferenced.
  Loader& splash() { return *world.findAny("Splash")->getComponent<Loader>(); }

  fs::path dir;
};

TEST_F(Scenes, names_resolve_by_alias_or_ignoring_case_and_blanks) {
  const auto& reg = sm().registry();
  EXPECT_EQ(reg.byName("MainMenu")->index, 1);
  EXPECT_EQ(reg.byName("Main menu")->index, 1);
  EXPECT_EQ(reg.byName("main MENU")->index, 1);
  EXPECT_EQ(reg.byName("GamePlay")->index, 3);
  EXPECT_EQ(reg.byName("Nowhere"), nullptr);
  EXPECT_EQ(reg.byIndex(2), nullptr);
}

TEST_F(Scenes, a_load_requested_mid_frame_takes_effect_when_the_frame_ends) {
  boot();
  bool seenMenuDuringFrame = false;
  // The request comes from a component of the very scene that is to be replaced. Swapping on the
  // spot would destroy Splash while its own onUpdate is still running, so the menu must not exist
  // yet at this point.
  splash().onUpdateFn = [&] {
    sc::Scenes::load("MainMenu");
    seenMenuDuringFrame = world.findAny("Menu") != nullptr;
  };
  frames(1);
  EXPECT_FALSE(seenMenuDuringFrame);
  EXPECT_NE(world.findAny("Menu"), nullptr);
  EXPECT_EQ(world.findAny("Splash"), nullptr);
  EXPECT_EQ(sm().currentName(), "Main menu");
  EXPECT_EQ(sm().currentIndex(), 1);
}

TEST_F(Scenes, a_background_load_holds_at_point_nine_until_the_gate_opens) {
  boot();
  auto op = sc::Scenes::loadAsync("Main menu");
  // The gate is closed before the first frame is stepped, so the load has no chance to activate
  // beforehand.
  op->setActivationAllowed(false);
  // Many more frames than the load needs, so progress rests at 0.9 because of the gate and not
  // because work is left. The old scene stays live all the while.
  for (int i = 0; i < 60; ++i) {
    frames(1);
    EXPECT_LE(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
  }
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_NE(world.findAny("Splash"), nullptr);
  op->setActivationAllowed(true);
  frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_NE(world.findAny("Menu"), nullptr);
  EXPECT_EQ(world.findAny("Splash"), nullptr);
}

TEST_F(Scenes, a_scene_is_offered_parsed_only_while_it_waits_at_its_closed_gate) {
  boot();
  auto held = sc::Scenes::loadAsync("Main menu");
  held->setActivationAllowed(false);
  int framesToGate = 0;
  // The parse runs on another thread, so the number of frames until the gate is not fixed. The
  // limit of 20 turns a stuck load into a failed assertion below instead of an endless loop.
  while (held->progress() < 0.9f && framesToGate < 20) {
    EXPECT_TRUE(sm().parsedAtGate().empty());
    frames(1);
    ++framesToGate;
  }
  ASSERT_EQ(sm().parsedAtGate().size(), 1u);
  // The parsed scene can be searched for field values before any of its objects exist in the
  // world.
  EXPECT_EQ(sm().parsedAtGate().front()->fieldTexts("Probe", "label"),
            std::vector<std::string>{"menu"});
  held->setActivationAllowed(true);
  frames(1);
  EXPECT_TRUE(held->isDone());
  EXPECT_TRUE(sm().parsedAtGate().empty());
  // A load whose gate is open never waits there.
  auto open = sc::Scenes::loadAsync("gameplay");
  for (int i = 0; i < 20 && !open->isDone(); ++i) {
    frames(1);
    EXPECT_TRUE(sm().parsedAtGate().empty());
  }
  EXPECT_TRUE(open->isDone());
}

TEST_F(Scenes, a_surviving_object_keeps_its_state_across_two_loads) {
  boot();
  sc::GameObject* keep = world.findAny("Keep");
  // No scene file sets this value, so finding 42 at the end means that this same component came
  // through both loads.
  keep->getComponent<Keeper>()->loads = 42;
  sc::Scenes::load(1);
  frames(1);
  sc::Scenes::load("gameplay");
  frames(1);
  ASSERT_EQ(world.findAny("Keep"), keep);
  EXPECT_EQ(keep->getComponent<Keeper>()->loads, 42);
  EXPECT_NE(world.findAny("Play"), nullptr);
  EXPECT_EQ(world.findAny("Menu"), nullptr);
}

TEST_F(Scenes, a_stale_instance_reads_as_none_after_its_scene_is_unloaded) {
  // Starts from the menu and not from boot, because boot's Keeper survives loads and would keep
  // the instance set.
  ASSERT_TRUE(sm().loadNow(*sm().registry().byIndex(1)));
  // Gives onStart a frame to run, which is what fills the instance.
  frames(1);
  ASSERT_TRUE(Keeper::instance);
  sc::Scenes::load("gameplay");
  frames(1);
  EXPECT_FALSE(Keeper::instance);
}

TEST_F(Scenes, an_unknown_scene_or_a_broken_file_leaves_the_running_scene_alone) {
  boot();
  // An unknown name or index is refused at the call itself. A known scene with bad contents, such
  // as Broken below, is found out when its file is read, so that case is judged by the world and
  // the log.
  EXPECT_FALSE(sc::Scenes::load("Nowhere"));
  EXPECT_FALSE(sc::Scenes::load(7));
  auto op = sc::Scenes::loadAsync("Nowhere");
  EXPECT_TRUE(op->failed());
  sc::Scenes::load("Broken");
  frames(2);
  EXPECT_NE(world.findAny("Splash"), nullptr);
  EXPECT_EQ(sm().currentIndex(), 0);
  EXPECT_TRUE(logged("scenes: there is no scene named \"Nowhere\"; staying in Boot"));
  EXPECT_TRUE(logged("scenes: there is no scene with build index 7; staying in Boot"));
  EXPECT_TRUE(logged(
      "scenes: broken.json: objects[0] \"X\" > components[0]: unknown component class \"Nope\""));
}

TEST_F(Scenes, a_binding_whose_argument_does_not_fit_leaves_the_running_scene_alone) {
  // Target is valid by itself and comes first in the file. Its absence after the load shows that
  // the bad binding in the second object is found before anything of the new scene stays in the
  // world.
  write("badarg.json",
        R"({ "objects": [ { "id": "p", "name": "Target", "components": [ { "type": "Probe" } ] },
    { "name": "Mission1", "components": [ { "type": "Button",
      "onClick": [ { "target": "p", "op": "Add", "arg": "one" } ] } ] } ] })");
  sc::SceneRegistry reg = sm().registry();
  reg.add({"badarg.json", 5, {"BadArg"}});
  sm().setRegistry(reg);
  boot();
  sc::Scenes::load("BadArg");
  frames(2);
  EXPECT_NE(world.findAny("Splash"), nullptr);
  EXPECT_EQ(world.findAny("Target"), nullptr);
  EXPECT_EQ(sm().currentIndex(), 0);
  EXPECT_TRUE(
      logged("scenes: badarg.json: objects[1] \"Mission1\" > components[0] Button.onClick: "
             "element 0 binds to \"p\": Probe.Add takes an integer, not \"one\""));
}

// A value the JSON library cannot hold, or a member of the wrong type, is the file's one log line
// on a plain load and on a background one, whose parse runs on another thread.
TEST_F(Scenes, a_value_the_json_library_rejects_leaves_the_running_scene_alone) {
  struct Case {
    const char* file;
    const char* text;
    const char* line;
  } cases[] = {
      {"overflow.json",
       R"({ "objects": [ { "name": "Huge", "components": [ { "type": "Probe", "counter": 1e400 } ] } ] })",
       "scenes: overflow.json: number overflow parsing '1e400'"},
      {"typed.json", R"({ "templates": { "T": { "name": "T", "children": [ { "name": false } ] } },
         "objects": [ { "template": "T", "overrides": { "A/B": { "active": false } } } ] })",
       "scenes: typed.json: objects[0]: override \"A/B\" meets a child whose \"name\" is not a "
       "text"},
  };
  sc::SceneRegistry reg = sm().registry();
  // Starts above the fixture's highest index, 4, so no entry clashes with an existing one. Each
  // file's name doubles as its scene name.
  int index = 10;
  for (const Case& c : cases) {
    write(c.file, c.text);
    reg.add({c.file, index++, {c.file}});
  }
  sm().setRegistry(reg);
  boot();
  for (const Case& c : cases) {
    for (bool background : {false, true}) {
      // Cleared before each load because the whole log is compared below: one line too many fails
      // as surely as a missing one.
      sc::Log::clear();
      if (background) {
        auto op = sc::Scenes::loadAsync(c.file);
        // Leaves the parsing thread time to finish; the plain load below gets by with two frames.
        frames(30);
        EXPECT_TRUE(op->failed()) << c.file;
      } else {
        sc::Scenes::load(c.file);
        frames(2);
      }
      EXPECT_NE(world.findAny("Splash"), nullptr) << c.file;
      EXPECT_EQ(sm().currentIndex(), 0);
      EXPECT_EQ(logLines(), std::vector<std::string>{c.line})
          << c.file << (background ? " in the background" : "");
    }
  }
}

TEST_F(Scenes, reload_brings_back_a_fresh_copy_of_the_current_scene) {
  ASSERT_TRUE(sm().loadNow(*sm().registry().byIndex(3)));
  sc::GameObject* before = world.findAny("Play");
  // A rebuilt object starts again at 0, so the 5 tells old from new. Comparing addresses would not
  // do, as the new object may be given the old one's memory, and the old pointer must not be
  // followed after the reload.
  before->getComponent<Probe>()->counter = 5;
  sc::Scenes::reload();
  frames(1);
  sc::GameObject* after = world.findAny("Play");
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->getComponent<Probe>()->counter, 0);
}

TEST_F(Scenes, survivors_of_the_boot_scene_can_be_made_alone) {
  // Keep is created and Splash is not, although both stand in the same file: the survive mark
  // decides.
  ASSERT_TRUE(sm().createSurvivorsOf(0));
  EXPECT_NE(world.findAny("Keep"), nullptr);
  EXPECT_EQ(world.findAny("Splash"), nullptr);
}

}  // namespace
