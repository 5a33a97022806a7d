// Every scene change of the game, run on the game's own scene files: who triggers it, which
// scene it loads and how long it takes. Rows whose scene or component class has not been built
// yet are skipped with the reason, and run as soon as it exists.
#include "core/SceneFlowWorld.h"
#include "frontend/MainMenu.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/GameObject.h"
#include "platform/services/Reachability.h"
#include "platform/store/Prefs.h"

#include <string>
#include <vector>

namespace {

enum class Trigger {
  None,          // the boot scene's own timeline
  TapAtGate,     // wait for the boot screen's button, press it
  GarageSelect,  // splash off, play, select vehicle 0
  LoadingPanel,  // mission 1, its brief, select, the loading panel's button
  LevelBack,     // the level selection's back button
  Call,          // an operation of a gameplay component
};

struct Flow {
  const char* name;
  const char* from;  // scene to start in
  bool online;
  Trigger trigger;
  const char* component = "";  // for Call, and the class a row needs
  const char* op = "";
  const char* arg = nullptr;
  double notBefore = 0.0;  // seconds after the trigger during which the scene stays
  int loads = -1;          // build index that comes up
  double within = 0.1;     // seconds after notBefore by which it has
  friend void PrintTo(const Flow& f, std::ostream* os) { *os << f.name; }
};

class SceneFlow : public sctest::SceneFlowWorld, public ::testing::WithParamInterface<Flow> {
protected:
  // The live component of that class, in any loaded scene.
  sc::Component* live(const std::string& type) {
    for (sc::GameObject* o : world.objects())
      for (const auto& c : o->components())
        if (c->type().name == type && c->isActiveAndEnabled()) return c.get();
    return nullptr;
  }
  bool untilActive(const std::string& name, double seconds) {
    return runUntil([&] { return activeInHierarchy(name); }, seconds);
  }
  // Does what the row's trigger says; false (with a failure) when a step is not possible.
  bool trigger(const Flow& f) {
    switch (f.trigger) {
      case Trigger::None: return true;
      case Trigger::TapAtGate:
        if (!untilActive("TapToContinue", 12.0)) return false;
        return press("TapToContinue");
      case Trigger::GarageSelect:
        return press("MenuSplash") && press("PlayButton") && untilActive("SelectButton", 0.1) &&
               press("SelectButton");
      case Trigger::LoadingPanel:
        if (!press("Level1") || !untilActive("SelectButton", 5.0) || !press("SelectButton"))
          return false;
        return untilActive("TapToContinue", 2.0) && press("TapToContinue");
      case Trigger::LevelBack: return press("BackButton");
      case Trigger::Call: {
        sc::Component* c = live(f.component);
        if (!c) {
          ADD_FAILURE() << "no live " << f.component << " in " << scenes().currentName();
          return false;
        }
        return c->call(f.op, f.arg ? sc::OpArg::of(f.arg) : sc::OpArg::none());
      }
    }
    return false;
  }
};

TEST_P(SceneFlow, loads_the_next_scene_at_its_time) {
  const Flow& f = GetParam();
  useGameScenes();
  if (!scenes().registry().byName(f.from))
    GTEST_SKIP() << "no scene named " << f.from << " in the registry yet";
  if (*f.component && !sc::ComponentRegistry::get().find(f.component))
    GTEST_SKIP() << f.component << " is not built yet";
  if (f.loads == 3 && !scenes().registry().byIndex(3))
    GTEST_SKIP() << "no gameplay scene in the registry yet";
  sc::Reachability::setOverride(f.online);
  startIn(f.from);
  frames(1);
  const int start = sceneIndex();
  // A load of the scene already running shows as a new scene object for the same marker.
  sc::Ref<sc::GameObject> before;
  for (sc::GameObject* o : world.roots())
    if (!o->survivesLoads()) {
      before = o;
      break;
    }
  ASSERT_TRUE(trigger(f));
  if (f.notBefore > 0.0) {
    runFor(f.notBefore - 0.03);
    EXPECT_EQ(sceneIndex(), start) << "too early";
  }
  const bool reloaded = runUntil(
      [&] { return sceneIndex() == f.loads && (f.loads != start || !before); }, f.within + 0.05);
  ASSERT_TRUE(reloaded) << "did not load build index " << f.loads << "; in "
                        << scenes().currentName();

  switch (f.trigger) {
    case Trigger::GarageSelect: EXPECT_EQ(sc::Prefs::getInt("Equiped", -1), 0); break;
    case Trigger::LoadingPanel: EXPECT_EQ(sc::Prefs::getInt("levelno", 0), 1); break;
    case Trigger::LevelBack:
      // isvechile carried the garage over; the main menu's first frame used it up.
      frames(1);
      EXPECT_TRUE(activeInHierarchy("VehicleSelection"));
      EXPECT_FALSE(activeInHierarchy("MainMenuPanel"));
      EXPECT_FALSE(game::MainMenu::isvechile);
      break;
    default: break;
  }
  // Every way into the main menu and the level selection leaves time running.
  if (f.loads == 1 || f.loads == 2) {
    frames(1);
    EXPECT_EQ(sc::Time::timeScale(), 1.0);
  }
}

// The scene-flow table: every scene change that a component makes.
INSTANTIATE_TEST_SUITE_P(
    Game, SceneFlow,
    ::testing::Values(Flow{"boot_offline_loads_index_1_unheld", "Boot", false, Trigger::None, "",
                           "", nullptr, 3.0, 1, 0.4},
                      Flow{"boot_online_loads_main_menu_after_the_press", "Boot", true,
                           Trigger::TapAtGate, "", "", nullptr, 1.5, 1, 0.1},
                      Flow{"garage_select_loads_the_level_selection", "MainMenu", true,
                           Trigger::GarageSelect, "VehicleSelectionController", "", nullptr, 1.0, 2,
                           0.1},
                      Flow{"loading_panel_loads_gameplay_after_the_press", "LevelSelection", true,
                           Trigger::LoadingPanel, "SceneLoader", "", nullptr, 1.5, 3, 0.1},
                      Flow{"level_back_loads_index_1", "LevelSelection", true, Trigger::LevelBack,
                           "LevelSelection", "", nullptr, 1.0, 1, 0.1},
                      Flow{"director_home_loads_main_menu", "gameplay", true, Trigger::Call,
                           "GameManager", "BtnAction", "home", 0.0, 1},
                      Flow{"director_next_loads_main_menu", "gameplay", true, Trigger::Call,
                           "GameManager", "BtnAction", "next", 0.0, 1},
                      Flow{"director_restart_loads_gameplay", "gameplay", true, Trigger::Call,
                           "GameManager", "BtnAction", "restart", 0.0, 3},
                      Flow{"results_home_loads_index_1", "gameplay", true, Trigger::Call,
                           "UIManager", "Home", nullptr, 0.0, 1},
                      Flow{"results_next_loads_index_3", "gameplay", true, Trigger::Call,
                           "UIManager", "Next", nullptr, 0.0, 3},
                      Flow{"results_restart_loads_the_current_index", "gameplay", true,
                           Trigger::Call, "UIManager", "Restart", nullptr, 0.0, 3}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
