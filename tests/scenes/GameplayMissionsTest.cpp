// Missions 2 to 15 in the gameplay scene as shipped: each cut scene is filmed by the mission's
// own camera at its own site, and what the director keeps for mission 1 (its cut-scene camera
// and the cut-scene buildings at the Super Market) never shows in another mission.
#include "mission/GameManager.h"
#include "mission/MissionTables.h"
#include "platform/render/Camera.h"
#include "platform/scenes/SceneManager.h"
#include "platform/scenes/SceneRegistry.h"
#include "platform/services/Analytics.h"
#include "platform/store/Prefs.h"
#include "support/TestWorld.h"
#include "world/PointActivityController.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <memory>
#include <string>

namespace {

bool under(const sc::GameObject* o, const sc::GameObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

class GameplayMission : public sctest::TestWorld, public ::testing::WithParamInterface<int> {
protected:
  GameplayMission() {
    std::string error;
    scenes().setRegistry(
        sc::SceneRegistry::fromFile(sc::assetDirectory() / "scenes" / "registry.json", error));
    EXPECT_EQ(error, "");
    sc::Analytics::install(std::make_unique<sc::Analytics>());
  }
  ~GameplayMission() override { sc::Analytics::install(nullptr); }

  sc::SceneManager& scenes() { return world.system<sc::SceneManager>(); }
  game::GameManager& director() { return *world.findComponent<game::GameManager>(true); }

  // The camera drawn last, so on top of every other: the one the player sees.
  const sc::Camera* topCamera() {
    const sc::Camera* top = nullptr;
    for (const sc::Camera* c : world.findComponents<sc::Camera>())
      if (!top || c->depth >= top->depth) top = c;
    return top;
  }
  // Something of the director's mission 1 objects that is live in this mission.
  std::string missionOneShowing() {
    game::GameManager& gm = director();
    for (const sc::Ref<sc::GameObject>* o :
         {&gm.mainBrainCam, &gm.building1, &gm.building2, &gm.building3})
      if (*o && (*o)->activeInHierarchy()) return (*o)->name();
    return "";
  }
};

TEST_P(GameplayMission, films_its_own_site_in_the_cut_scene_and_never_shows_mission_ones_objects) {
  const int n = GetParam();
  sc::Prefs::setInt("levelno", n);
  ASSERT_TRUE(scenes().loadNow(*scenes().registry().byName("GamePlay")));
  frames(2);
  game::GameManager& gm = director();
  ASSERT_EQ(gm.allCutScenes.size(), 15u);
  sc::GameObject* cut = gm.allCutScenes[n - 1].get();
  sc::GameObject* props = gm.allLevelsProps[n - 1].get();
  ASSERT_TRUE(cut && props);
  EXPECT_TRUE(cut->activeInHierarchy());
  EXPECT_TRUE(gm.Levels[n - 1]->activeInHierarchy());
  for (int k = 0; k < 15; ++k) {
    if (k != n - 1) {
      EXPECT_FALSE(gm.allCutScenes[k]->activeInHierarchy()) << "cut scene " << k + 1;
    }
  }

  const sc::Camera* top = topCamera();
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(under(&top->gameObject(), cut)) << top->gameObject().name() << " is on top";
  const sc::Component* point = nullptr;
  for (game::PointActivityController* p : world.findComponents<game::PointActivityController>(true))
    if (under(&p->gameObject(), props)) point = p;
  ASSERT_NE(point, nullptr);
  EXPECT_LT(glm::distance(top->transform().position(), point->transform().position()), 80.0f)
      << "the cut scene films somewhere else";
  EXPECT_EQ(missionOneShowing(), "");

  // Through the hand-over and the road-closed sign two seconds later.
  runFor(game::MissionTables::cutScene(n)->seconds + 2.2);
  EXPECT_TRUE(props->activeInHierarchy());
  EXPECT_FALSE(cut->activeInHierarchy());
  EXPECT_TRUE(gm.building3->activeSelf()) << "the director has put the sign up";
  EXPECT_EQ(missionOneShowing(), "");
}

INSTANTIATE_TEST_SUITE_P(Missions, GameplayMission, ::testing::Range(2, 16),
                         [](const ::testing::TestParamInfo<int>& mission) {
                           return "mission" + std::to_string(mission.param);
                         });

}  // namespace
