/*
 * Checks which goal a vehicle's pointer aims at and which of several pointers is turned. The
 * fixture puts a director, two goals and three pointers in the world; the handler reads the
 * director's count and the stored \"Equiped\" number on a step, and the tests then read the
 * pointers' facing. A pointer that was not touched faces +Z, away from both goals, so a wrong or
 * missing turn shows up at once.
 */
#include "ambient/PointerHandler.h"
#include "mission/GameManager.h"
#include "platform/scene/Reflection.h"
#include "platform/store/Prefs.h"
#include "support/TestWorld.h"

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using game::GameManager;
using game::PointerHandler;

// Three vehicles' pointers at the origin, the first goal along +X, the destination along -Z.
class PointerHandlerTest : public sctest::TestWorld {
protected:
  PointerHandlerTest() {
    // The director sits on an inactive object: only its count and its instance matter here,
    // and none of its scene set-up runs.
    sc::GameObject& d = world.createObject("Director");
    d.setActive(false);
    director = &d.addComponent<GameManager>();
    // The instance is set by hand, and the destructor clears it, so that a later test does not
    // find a director whose world is gone.
    GameManager::instance = director;
    goal = &world.createObject("Goal");
    goal->transform().setPosition({10, 0, 0});
    destination = &world.createObject("Hospital");
    destination->transform().setPosition({0, 0, -10});
    handler = &world.createObject("Guidance").addComponent<PointerHandler>();
    handler->Points = goal;
    handler->DestinationObject = destination;
    for (int i = 0; i < 3; ++i) {
      sc::GameObject& p = world.createObject("Pointer" + std::to_string(i));
      // The order matters: the stored \"Equiped\" number is used as the index into this list, and
      // pointers keeps the same order for the checks.
      handler->PointerObject.emplace_back(&p);
      pointers.push_back(&p);
    }
  }
  ~PointerHandlerTest() override { GameManager::instance = nullptr; }

  glm::vec3 facing(int i) const { return pointers[i]->transform().forward(); }
  long linesAbout(const std::string& start) const {
    // Only the start of a line is compared, so one search text covers messages that go on with
    // different stored values.
    return std::count_if(logLines().begin(), logLines().end(),
                         [&](const std::string& l) { return l.rfind(start, 0) == 0; });
  }

  GameManager* director = nullptr;
  sc::GameObject* goal = nullptr;
  sc::GameObject* destination = nullptr;
  PointerHandler* handler = nullptr;
  std::vector<sc::GameObject*> pointers;
};

bool near(glm::vec3 a, glm::vec3 b) { return glm::distance(a, b) < 1e-4f; }

TEST_F(PointerHandlerTest, the_pointer_aims_at_the_destination_only_while_the_count_is_one) {
  const sc::FieldInfo* entered = handler->type().field("isEntered");
  ASSERT_NE(entered, nullptr);
  world.step(0.02);
  EXPECT_TRUE(near(facing(0), {1, 0, 0}));
  EXPECT_FALSE(sc::getField(*handler, *entered).get<bool>());
  director->PointsIncrement();
  world.step(0.02);
  EXPECT_TRUE(near(facing(0), {0, 0, -1}));
  EXPECT_TRUE(sc::getField(*handler, *entered).get<bool>());
  director->PointsIncrement();
  world.step(0.02);
  EXPECT_TRUE(near(facing(0), {1, 0, 0}));
  // Aiming only reads the count; the two increments made here are the only changes to it.
  EXPECT_EQ(director->Points, 2);
}

TEST_F(PointerHandlerTest, only_the_equipped_vehicles_pointer_is_turned) {
  for (int equipped = 0; equipped < 3; ++equipped) {
    // The pointer equipped in the round before is still turned towards the goal, so without this
    // reset it would fail the check for untouched pointers.
    for (sc::GameObject* p : pointers) p->transform().setRotation(glm::quat(1, 0, 0, 0));
    sc::Prefs::setInt("Equiped", equipped);
    world.step(0.02);
    for (int i = 0; i < 3; ++i)
      EXPECT_TRUE(near(facing(i), i == equipped ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1)))
          << "equipped " << equipped << ", pointer " << i;
  }
}

TEST_F(PointerHandlerTest, the_aim_keeps_world_up_when_the_goal_is_higher) {
  goal->transform().setPosition({10, 10, 0});
  pointers[0]->transform().setEulerAngles({0, 0, 40});  // a rolled pointer is set upright
  world.step(0.02);
  EXPECT_TRUE(near(facing(0), glm::normalize(glm::vec3(1, 1, 0))));
  // A level right axis means no roll, but that also holds for a pointer lying upside down, which
  // the check on the up axis rules out.
  EXPECT_NEAR(pointers[0]->transform().right().y, 0.0f, 1e-4f);
  EXPECT_GT(pointers[0]->transform().up().y, 0.0f);
}

TEST_F(PointerHandlerTest, a_stored_vehicle_without_a_pointer_turns_nothing_and_says_so_once) {
  const std::string line = "PointerHandler: stored \"Equiped\" ";
  // These are one past the last index, a negative number and one far outside the list.
  for (int stored : {3, -1, 99}) {
    // Clearing the log makes the count belong to this value alone: five frames give one line, and
    // the next bad value has to be reported afresh.
    sc::Log::clear();
    sc::Prefs::setInt("Equiped", stored);
    frames(5);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(near(facing(i), {0, 0, 1})) << stored;
    EXPECT_EQ(linesAbout(line), 1) << stored;
  }
  EXPECT_EQ(logLines().back(),
            "PointerHandler: stored \"Equiped\" 99 has no pointer in PointerObject (3 entries); "
            "no pointer turned");
  sc::Prefs::setInt("Equiped", 1);
  world.step(0.02);
  EXPECT_TRUE(near(facing(1), {1, 0, 0}));
}

TEST_F(PointerHandlerTest, a_removed_pointer_is_skipped_with_one_line) {
  world.destroy(*pointers[0]);
  // From here on pointers[0] refers to a destroyed object, so facing(0) must not be called in this
  // test.
  world.flushDestroyed();
  frames(5);
  EXPECT_EQ(linesAbout("PointerHandler: stored \"Equiped\" 0 has no pointer"), 1);
}

TEST_F(PointerHandlerTest, without_a_live_director_the_pointer_aims_at_the_first_goal) {
  // With a count of 1 a live director would send the pointer to the destination, so facing the
  // first goal proves that the count is no longer used.
  director->Points = 1;
  world.destroy(director->gameObject());
  world.flushDestroyed();
  world.step(0.02);
  EXPECT_TRUE(near(facing(0), {1, 0, 0}));
}

}  // namespace
