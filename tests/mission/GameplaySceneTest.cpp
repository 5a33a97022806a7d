/*
 * Loads the game's own gameplay scene headless and checks that its data fits the code that runs on
 * it: references set, lists of matching length, buttons bound to operations that exist. The
 * fixture reads the scene registry first; load() then stores the mission and vehicle as
 * preferences and loads the scene, so both values are in place when the components start. Tests of
 * what a mission shows run frames before they look at which objects are active.
 */
#include "mission/GameManager.h"
#include "mission/MissionTables.h"
#include "mission/Timer.h"
#include "mission/UIManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Reflection.h"
#include "platform/scenes/SceneManager.h"
#include "platform/services/Analytics.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Widgets.h"
#include "support/TestWorld.h"

#include <nlohmann/json.hpp>

#include <set>

namespace {

// The shipped gameplay scene, loaded headless through the game's own scene list.
class GameplayScene : public sctest::TestWorld {
protected:
  GameplayScene() {
    std::string error;
    scenes().setRegistry(
        sc::SceneRegistry::fromFile(sc::assetDirectory() / "scenes" / "registry.json", error));
    EXPECT_EQ(error, "");
    // The analytics instance is shared by the whole process, so the destructor takes it out again
    // and no later test inherits it.
    sc::Analytics::install(std::make_unique<sc::Analytics>());
  }
  ~GameplayScene() override { sc::Analytics::install(nullptr); }

  sc::SceneManager& scenes() { return world.system<sc::SceneManager>(); }
  void load(int levelno, int equiped = 0) {
    // Both preferences go in before the load, since the mission and vehicle on show follow from
    // them. A failed ASSERT here leaves only this helper, not the test that called it.
    sc::Prefs::setInt("levelno", levelno);
    sc::Prefs::setInt("Equiped", equiped);
    ASSERT_TRUE(scenes().loadNow(*scenes().registry().byName("GamePlay")));
  }
  bool active(const std::string& name) { return world.findAny(name)->activeInHierarchy(); }
};

TEST_F(GameplayScene, is_build_index_three_under_both_names) {
  const sc::SceneRegistry& reg = scenes().registry();
  ASSERT_NE(reg.byIndex(3), nullptr);
  EXPECT_EQ(reg.byName("gameplay"), reg.byIndex(3));
  EXPECT_EQ(reg.byName("GamePlay"), reg.byIndex(3));
  EXPECT_EQ(reg.byIndex(3)->file, "gameplay.json");
}

TEST_F(GameplayScene, sets_every_reference_of_the_mission_components) {
  load(1);
  // Taken by the components themselves at run time.
  const std::set<std::string> ownState = {"GameManager.thisSources", "UIManager.TruckSounds",
                                          "TextTyper1.textComp"};
  // Counts the references really examined, so that the test cannot pass by finding none to check.
  int checked = 0;
  for (const char* typeName :
       {"GameManager", "UIManager", "Timer", "ObjectivePanelController", "TextTyper1"}) {
    const sc::ComponentType* type = sc::ComponentRegistry::get().find(typeName);
    ASSERT_NE(type, nullptr);
    std::vector<sc::Component*> found;
    for (sc::GameObject* o : world.objects())
      if (sc::Component* c = o->getComponent(*type)) found.push_back(c);
    // Exactly one of each component, so found[0] below is the one the scene runs on.
    ASSERT_EQ(found.size(), 1u) << typeName;
    for (const sc::FieldInfo& f : type->fields) {
      const std::string key = std::string(typeName) + "." + f.name;
      if (ownState.count(key)) continue;
      const bool ref = f.kind == sc::FieldKind::Object || f.kind == sc::FieldKind::Component;
      const bool refs = f.kind == sc::FieldKind::Array && (f.element == sc::FieldKind::Object ||
                                                           f.element == sc::FieldKind::Component);
      if (!ref && !refs) continue;
      const nlohmann::json v = sc::getField(*found[0], f);
      if (ref) {
        EXPECT_FALSE(v.is_null()) << key;
      } else {
        // An array has to hold something and have no null entry; the loop alone would accept an
        // empty one.
        EXPECT_FALSE(v.empty()) << key;
        for (const auto& e : v) EXPECT_FALSE(e.is_null()) << key;
      }
      ++checked;
    }
  }
  EXPECT_GT(checked, 40);
}

TEST_F(GameplayScene, has_fifteen_entries_per_mission_and_one_siren_per_vehicle) {
  load(1);
  auto* gm = world.findComponent<game::GameManager>(true);
  auto* ui = world.findComponent<game::UIManager>(true);
  ASSERT_TRUE(gm && ui);
  for (const auto* list :
       {&gm->Levels, &gm->arrows1, &gm->arrows2, &gm->allCutScenes, &gm->allLevelsProps})
    EXPECT_EQ(list->size(), 15u);
  EXPECT_EQ(ui->TrucksSiren.size(), gm->Trucks.size());
  EXPECT_EQ(&ui->gameObject(), world.findAny("Canvas"));
  // A lookup by name returns one object even if two share the name, so the count shows that the
  // match above is unambiguous.
  int canvases = 0;
  for (sc::GameObject* o : world.objects()) canvases += o->name() == "Canvas";
  EXPECT_EQ(canvases, 1);
  // Only the equipped vehicle is live, so the siren looked up by name is its own.
  for (std::size_t i = 0; i < gm->Trucks.size(); ++i)
    EXPECT_EQ(ui->TrucksSiren[i]->gameObject().name(), "SirenSource");
  EXPECT_EQ(world.find("SirenSource"), &ui->TrucksSiren[0]->gameObject());
}

TEST_F(GameplayScene, every_button_is_bound_to_an_operation_its_target_has) {
  load(1);
  int bindings = 0;
  for (sc::GameObject* o : world.objects())
    if (auto* b = o->getComponent<sc::Button>())
      for (const sc::Binding& bind : b->onClick) {
        // The cast gives null both for a handle that resolves to nothing and for a target that is
        // not a component, so one check covers both.
        auto* target = dynamic_cast<sc::Component*>(sc::HandleTable::get(bind.target));
        ASSERT_NE(target, nullptr) << o->name();
        EXPECT_NE(target->type().op(bind.op), nullptr) << o->name() << " -> " << bind.op;
        ++bindings;
      }
  EXPECT_GE(bindings, 20);
}

TEST_F(GameplayScene, each_mission_opens_its_own_cut_scene_level_and_allowance) {
  for (int mission = 1; mission <= 15; ++mission) {
    SCOPED_TRACE(mission);
    // The remainder cycles through five vehicles: mission 4 drives Vehicle4, mission 5 Vehicle0
    // and mission 6 Vehicle1, so each is used three times in 15 missions.
    load(mission, mission % 5);
    frames(1);
    EXPECT_TRUE(active("CutScene" + std::to_string(mission)));
    EXPECT_TRUE(active("Level" + std::to_string(mission)));
    EXPECT_TRUE(active("Vehicle" + std::to_string(mission % 5)));
    EXPECT_EQ(world.findComponent<game::Timer>()->min,
              game::MissionTables::allowanceMinutes(mission));
    EXPECT_EQ(active("RainFall"), game::MissionTables::rains(mission));
  }
}

TEST_F(GameplayScene, the_equipped_vehicles_siren_sounds_after_the_hand_over) {
  load(15, 3);
  // 7.1 s lies past the end of this mission's cut scene; the active map camera checked below
  // confirms that play has taken over.
  runFor(7.1);
  auto* siren = world.find("SirenSource")->getComponent<sc::AudioSource>();
  EXPECT_EQ(world.find("SirenSource")->parent()->name(), "Vehicle3");
  EXPECT_TRUE(siren->isPlaying());
  EXPECT_TRUE(active("MapCamera"));
}

}  // namespace
