// The missions' texts as the shipped scenes show them against data/missions.json, the one place
// they are written: the level selection's captions, pictures and briefs (parts/levelselection.json,
// from tools/gen_levelselection.py) and the director's per-mission arrays in the gameplay scene.
#include "frontend/LevelSelection.h"
#include "mission/GameManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scenes/SceneManager.h"
#include "platform/scenes/SceneRegistry.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Widgets.h"
#include "support/TestWorld.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

json missionData() {
  std::ifstream in(SIRENCITY_MISSION_DATA);
  // A file that is absent or malformed makes parse throw, so a test fails with an exception
  // instead of comparing against empty data.
  return json::parse(in);
}

// Works on its own copy and shifts only ASCII a to z, so 'd' (100) becomes 100 - 97 + 65 = 68,
// 'D'. Digits, spaces and the bytes of accented letters pass through unchanged.
std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

class MissionTexts : public sctest::TestWorld {
protected:
  MissionTexts() {
    std::string error;
    // The registry has to be in place before a test body runs, since each test looks its scene up
    // there by name.
    scenes().setRegistry(
        sc::SceneRegistry::fromFile(sc::assetDirectory() / "scenes" / "registry.json", error));
    EXPECT_EQ(error, "");
    sc::Analytics::install(std::make_unique<sc::Analytics>());
  }
  // The installed instance is held statically and would outlive this fixture, so it is taken out
  // again here, before the base class is torn down.
  ~MissionTexts() override { sc::Analytics::install(nullptr); }

  sc::SceneManager& scenes() { return world.system<sc::SceneManager>(); }
  // A missing object is reported here by name, but an object without a Text just gives "", which
  // shows up only when the caller compares it with a title.
  std::string text(const std::string& object) {
    sc::GameObject* o = world.findAny(object);
    EXPECT_NE(o, nullptr) << object;
    const sc::Text* t = o ? o->getComponent<sc::Text>() : nullptr;
    return t ? t->text : "";
  }

  // Filled before the constructor's body runs. Being const, a lookup in it can't add a missing
  // key.
  const json data = missionData();
};

TEST_F(MissionTexts, the_level_selection_shows_each_missions_title_and_types_its_brief) {
  ASSERT_TRUE(scenes().loadNow(*scenes().registry().byName("LevelSelection")));
  const auto* selection = world.findComponent<game::LevelSelection>(true);
  ASSERT_NE(selection, nullptr);
  const json& missions = data["missions"];
  // Stops the test on a mismatch, because the loop below indexes ObjTexts by the mission count.
  ASSERT_EQ(selection->ObjTexts.size(), missions.size());
  // Mission 1's brief is the table's, written into the scene by its generator.
  EXPECT_EQ(selection->ObjTexts[0], missions[0]["selectionBrief"].get<std::string>());
  for (std::size_t i = 0; i < missions.size(); ++i) {
    // The arrays count from 0 and the scene's object names from 1: entry 0 is checked against
    // "Level1 Title" and "Picture1 Title".
    const std::string n = std::to_string(i + 1);
    const std::string title = missions[i]["title"].get<std::string>();
    EXPECT_EQ(selection->ObjTexts[i], missions[i]["selectionBrief"].get<std::string>()) << n;
    EXPECT_EQ(text("Level" + n + " Title"), title);
    EXPECT_EQ(text("Picture" + n + " Title"), upper(title));
  }
}

TEST_F(MissionTexts, the_directors_arrays_hold_each_missions_groups) {
  ASSERT_TRUE(scenes().loadNow(*scenes().registry().byName("GamePlay")));
  const auto* director = world.findComponent<game::GameManager>(true);
  ASSERT_NE(director, nullptr);
  const std::size_t count = data["missions"].size();
  // Pointers to the director's own lists, each paired with its name for the failure messages.
  const std::vector<std::pair<const char*, const std::vector<sc::Ref<sc::GameObject>>*>> arrays = {
      {"Levels", &director->Levels},
      {"allCutScenes", &director->allCutScenes},
      {"allLevelsProps", &director->allLevelsProps},
      {"arrows1", &director->arrows1},
      {"arrows2", &director->arrows2}};
  for (const auto& [name, list] : arrays) {
    // A list of the wrong length ends the test here, which keeps every later index, including
    // those into Levels, within range.
    ASSERT_EQ(list->size(), count) << name;
    for (std::size_t i = 0; i < count; ++i)
      EXPECT_TRUE((*list)[i]) << name << " entry " << i << " is empty";
  }
  // Each mission's groups are its own: mission n's level is named "Level<n>".
  for (std::size_t i = 0; i < count; ++i)
    EXPECT_EQ(director->Levels[i]->name(), "Level" + std::to_string(i + 1));
}

}  // namespace
