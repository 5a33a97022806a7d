// The boarding zones of the shipped gameplay scene: which missions start with the crew on foot,
// what each zone swaps, and the run to the vehicle played by the walking input, as a player
// walks it: the vehicle waits meanwhile, and the swap, the fade and the siren follow.
#include "app/WalkStick.h"
#include "mission/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/motion/CharacterController.h"
#include "platform/motion/WalkInput.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Widgets.h"
#include "support/ShippedScenes.h"
#include "world/CrewOnFoot.h"
#include "world/TruckInHandler.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

bool isUnder(const sc::GameObject& o, const sc::GameObject& root) {
  for (const sc::GameObject* p = &o; p; p = p->parent())
    if (p == &root) return true;
  return false;
}

class GameplayBoarding : public sctest::ShippedScenes {
protected:
  ~GameplayBoarding() override { sc::WalkInput::reset(); }

  // The mission loaded in the ambulance, past its first frame.
  game::GameManager& load(int mission) {
    sc::Prefs::setInt("levelno", mission);
    sc::Prefs::setInt("Equiped", 0);
    EXPECT_TRUE(loadScene("GamePlay"));
    frames(2);
    game::GameManager* gm = world.findComponent<game::GameManager>(true);
    EXPECT_NE(gm, nullptr);
    return *gm;
  }
  // The zone of the loaded mission, if it has one.
  game::TruckInHandler* zone() {
    game::TruckInHandler* z = game::TruckInHandler::instance.get();
    return z && z->gameObject().activeInHierarchy() ? z : nullptr;
  }
  // The missions whose level has a boarding zone, found from the scene itself (every mission's
  // groups are in it, inactive but the loaded one's).
  std::vector<int> boardingMissions() {
    game::GameManager& gm = load(1);
    std::vector<int> found;
    for (std::size_t i = 0; i < gm.Levels.size(); ++i)
      for (game::TruckInHandler* z : world.findComponents<game::TruckInHandler>(true))
        if (gm.Levels[i] && isUnder(z->gameObject(), *gm.Levels[i])) {
          found.push_back(static_cast<int>(i) + 1);
          break;
        }
    return found;
  }
};

TEST_F(GameplayBoarding, the_director_finds_a_zone_whose_crew_waits_for_the_end_of_the_cut_scene) {
  const std::vector<int> missions = boardingMissions();
  ASSERT_FALSE(missions.empty()) << "no mission starts with the crew on foot";
  for (int mission : missions) {
    SCOPED_TRACE(mission);
    game::GameManager& gm = load(mission);
    game::TruckInHandler* z = zone();
    ASSERT_NE(z, nullptr);
    const sc::GameObject& props = *gm.allLevelsProps.at(mission - 1);
    ASSERT_FALSE(props.activeInHierarchy());
    // The crew shows only once the cut scene has handed over: all of it is in the props.
    int walkers = 0;
    for (const auto& o : z->CharacterObjs) {
      ASSERT_TRUE(o);
      EXPECT_TRUE(isUnder(*o, props)) << o->name();
      if (auto* walker = o->getComponent<sc::CharacterController>()) {
        ++walkers;
        EXPECT_TRUE(o->compareTag("Player")) << "the zone listens for the tag Player";
        EXPECT_NE(o->getComponent<sc::Collider>(), nullptr);
        EXPECT_NE(o->getComponent<game::CrewOnFoot>(), nullptr);
        ASSERT_TRUE(walker->camera);
        EXPECT_TRUE(isUnder(*walker->camera, props));
      }
    }
    EXPECT_EQ(walkers, 1);
    // What the director brings out is the driving, nothing of the crew's.
    ASSERT_FALSE(z->TruckObjs.empty());
    for (const auto& o : z->TruckObjs) EXPECT_TRUE(o && o.get() == gm.drvCanvas.get());
    ASSERT_TRUE(z->FadeInFadeOutImage);
    EXPECT_FALSE(z->FadeInFadeOutImage->gameObject().activeInHierarchy());
    EXPECT_NE(z->gameObject().getComponent<sc::MeshRenderer>(), nullptr);
    EXPECT_TRUE(z->gameObject().getComponent<sc::Collider>()->isTrigger);
  }
}

TEST_F(GameplayBoarding, the_crew_walked_by_the_stick_boards_and_the_vehicle_waits_till_then) {
  for (int mission : boardingMissions()) {
    SCOPED_TRACE(mission);
    game::GameManager& gm = load(mission);
    game::TruckInHandler* z = zone();
    ASSERT_NE(z, nullptr);
    sc::GameObject* walkerObject = nullptr;
    for (const auto& o : z->CharacterObjs)
      if (o && o->getComponent<sc::CharacterController>()) walkerObject = o.get();
    ASSERT_NE(walkerObject, nullptr);
    for (int i = 0; i < 1200 && !walkerObject->activeInHierarchy(); ++i) frames(1);
    ASSERT_TRUE(walkerObject->activeInHierarchy()) << "the crew never came out";
    frames(1);  // the hand-over brings the vehicle and its controls out; the crew holds them
    sc::GameObject& vehicle = *gm.Trucks[0];
    const glm::vec3 parked = vehicle.transform().position();
    const sc::Rigidbody& body = *vehicle.getComponent<sc::Rigidbody>();
    const sc::CharacterController& walker = *walkerObject->getComponent<sc::CharacterController>();
    const glm::vec3 start = walkerObject->transform().position();

    // The stick held towards the zone, in the crew camera's heading, as a player holds it.
    int steps = 0;
    for (; steps < 1500 && walkerObject->activeInHierarchy(); ++steps) {
      EXPECT_TRUE(body.isKinematic);
      EXPECT_FALSE(gm.drvCanvas->activeSelf());
      const glm::vec3 at = walkerObject->transform().position(), to = z->transform().position();
      sc::WalkInput::set(
          app::walkStick(walker.camera->transform().forward(), {to.x - at.x, to.z - at.z}, true));
      frames(1);
    }
    sc::WalkInput::set(glm::vec2(0.0f));
    ASSERT_FALSE(walkerObject->activeInHierarchy()) << "the crew never reached the zone";
    EXPECT_GT(glm::length(walkerObject->transform().position() - start), 10.0f);
    EXPECT_LT(glm::length(vehicle.transform().position() - parked), 0.05f);
    EXPECT_FALSE(body.isKinematic);
    EXPECT_TRUE(gm.drvCanvas->activeSelf());
    EXPECT_TRUE(z->FadeInFadeOutImage->gameObject().activeInHierarchy()) << "swapped behind it";

    runFor(2.5);
    EXPECT_FALSE(z->gameObject().activeInHierarchy());
    EXPECT_FALSE(z->FadeInFadeOutImage->gameObject().activeInHierarchy());
    sc::GameObject* siren = world.find("SirenSource");
    ASSERT_NE(siren, nullptr);
    EXPECT_TRUE(isUnder(*siren, vehicle)) << "the boarded vehicle's siren";
    EXPECT_TRUE(siren->getComponent<sc::AudioSource>()->isPlaying());
    EXPECT_TRUE(gm.siranBtnOn->activeSelf());
  }
}

}  // namespace
