// Static colliders, triggers and kinematic bodies follow their transforms however the chain of
// transforms changes: through an ancestor, by reparenting, by a new centre, or while switched
// off. The physics world skips colliders whose transforms are unchanged, so each of these ways
// must count as a change.
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

#include <functional>
#include <optional>
#include <string>

namespace {

// Counts the trigger hooks its object hears.
class ZoneCounter : public sc::Component {
public:
  static void describe(sc::TypeBuilder<ZoneCounter>&) {}
  int enters = 0, stays = 0, exits = 0;
  void onTriggerEnter(sc::Collider&) override { ++enters; }
  void onTriggerStay(sc::Collider&) override { ++stays; }
  void onTriggerExit(sc::Collider&) override { ++exits; }
};
SC_REGISTER_COMPONENT(ZoneCounter)

// City > Block > Shelf: a thin shelf with its top at 2.1 and its centre at x = -3 (the block
// stands at -3, the city at the origin). Yard is a bare parent at x = 6. A crate falls on the
// shelf and goes to sleep there.
class StaticMoveTest : public sctest::TestWorld {
protected:
  StaticMoveTest() {
    sc::GameObject& ground = world.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<sc::BoxCollider>().size = {40, 1, 40};
    city = &world.createObject("City");
    block = &world.createObject("Block", city);
    block->transform().setLocalPosition({-3, 0, 0});
    shelf = &world.createObject("Shelf", block);
    shelf->transform().setLocalPosition({0, 2, 0});
    shelf->addComponent<sc::BoxCollider>().size = {2, 0.2f, 2};
    yard = &world.createObject("Yard");
    yard->transform().setPosition({6, 0, 0});
  }

  sc::GameObject& crateOnShelf() {
    sc::GameObject& c = world.createObject("Crate");
    c.transform().setPosition({-3, 3, 0});
    c.addComponent<sc::BoxCollider>();
    c.addComponent<sc::Rigidbody>();
    frames(200);
    return c;
  }

  // The height at which a ray straight down at x meets the shelf (crates left out), if it does.
  std::optional<float> shelfTopAt(float x, const sc::Rigidbody* crate = nullptr) {
    sc::QueryOptions q;
    q.ignore = crate;
    sc::RaycastHit hit;
    if (!sc::Physics::raycast({x, 10, 0}, {0, -1, 0}, 20, hit, q) || hit.object.get() != shelf)
      return std::nullopt;
    return hit.point.y;
  }

  sc::GameObject *city, *block, *shelf, *yard;
};

struct MoveCase {
  const char* name;
  std::function<void(sc::GameObject& city, sc::GameObject& block, sc::GameObject& shelf,
                     sc::GameObject& yard)>
      move;
  float x;  // where the shelf's centre is afterwards
};

class ShelfMoveTest : public StaticMoveTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ShelfMoveTest, a_shelf_moved_under_a_sleeping_crate_is_met_where_it_went_and_wakes_it) {
  const MoveCase& k = GetParam();
  sc::GameObject& crate = crateOnShelf();
  auto& rb = *crate.getComponent<sc::Rigidbody>();
  ASSERT_TRUE(rb.isSleeping());
  k.move(*city, *block, *shelf, *yard);
  frames(1);
  const std::optional<float> top = shelfTopAt(k.x, &rb);
  ASSERT_TRUE(top.has_value());
  EXPECT_NEAR(*top, 2.1f, 1e-3f);
  const bool moved = k.x != -3.0f;
  EXPECT_EQ(shelfTopAt(-3, &rb).has_value(), !moved);
  frames(100);
  // Moved away, the shelf no longer holds the crate up; kept in place, it still does.
  EXPECT_NEAR(crate.transform().position().y, moved ? 0.5f : 2.6f, 0.05f);
}

using sc::GameObject;
INSTANTIATE_TEST_SUITE_P(
    Ways, ShelfMoveTest,
    ::testing::Values(MoveCase{"its_own_position",
                               [](GameObject&, GameObject&, GameObject& s, GameObject&) {
                                 s.transform().setPosition({3, 2, 0});
                               },
                               3},
                      MoveCase{"its_parents_position",
                               [](GameObject&, GameObject& b, GameObject&, GameObject&) {
                                 b.transform().setLocalPosition({3, 0, 0});
                               },
                               3},
                      MoveCase{"its_grandparents_position",
                               [](GameObject& c, GameObject&, GameObject&, GameObject&) {
                                 c.transform().setPosition({6, 0, 0});
                               },
                               3},
                      MoveCase{"its_grandparents_rotation",
                               [](GameObject& c, GameObject&, GameObject&, GameObject&) {
                                 c.transform().setEulerAngles({0, 180, 0});
                               },
                               3},
                      MoveCase{"its_centre",
                               [](GameObject&, GameObject&, GameObject& s, GameObject&) {
                                 s.getComponent<sc::BoxCollider>()->center = {6, 0, 0};
                               },
                               3},
                      MoveCase{"reparented_keeping_its_local_values",
                               [](GameObject&, GameObject&, GameObject& s, GameObject& y) {
                                 s.transform().setParent(&y.transform(), false);
                               },
                               6},
                      MoveCase{"its_parent_reparented_keeping_local_values",
                               [](GameObject&, GameObject& b, GameObject&, GameObject& y) {
                                 b.transform().setParent(&y.transform(), false);
                               },
                               3},
                      MoveCase{"reparented_keeping_its_world_pose",
                               [](GameObject&, GameObject&, GameObject& s, GameObject& y) {
                                 s.transform().setParent(&y.transform(), true);
                               },
                               -3}),
    [](const auto& c) { return std::string(c.param.name); });

// How a shelf is switched off while its block moves, and whether a step runs in between.
struct OffCase {
  const char* name;
  std::function<void(sc::GameObject& shelf, sc::GameObject& block, bool on)> turn;
  int stepsOff;
};

class ShelfOffTest : public StaticMoveTest, public ::testing::WithParamInterface<OffCase> {};

TEST_P(ShelfOffTest, a_shelf_switched_on_again_after_moving_while_off_is_where_it_went) {
  const OffCase& k = GetParam();
  frames(2);
  ASSERT_TRUE(shelfTopAt(-3).has_value());
  k.turn(*shelf, *block, false);
  block->transform().setLocalPosition({3, 0, 0});
  frames(k.stepsOff);
  EXPECT_FALSE(shelfTopAt(3).has_value());
  k.turn(*shelf, *block, true);
  frames(1);
  EXPECT_FALSE(shelfTopAt(-3).has_value());
  const std::optional<float> top = shelfTopAt(3);
  ASSERT_TRUE(top.has_value());
  EXPECT_NEAR(*top, 2.1f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ShelfOffTest,
    ::testing::Values(OffCase{"collider_disabled_over_steps",
                              [](sc::GameObject& s, sc::GameObject&, bool on) {
                                s.getComponent<sc::BoxCollider>()->setEnabled(on);
                              },
                              3},
                      OffCase{"collider_disabled_within_a_frame",
                              [](sc::GameObject& s, sc::GameObject&, bool on) {
                                s.getComponent<sc::BoxCollider>()->setEnabled(on);
                              },
                              0},
                      OffCase{"object_deactivated",
                              [](sc::GameObject& s, sc::GameObject&, bool on) { s.setActive(on); },
                              3},
                      OffCase{"parent_deactivated",
                              [](sc::GameObject&, sc::GameObject& b, bool on) { b.setActive(on); },
                              3}),
    [](const auto& c) { return std::string(c.param.name); });

// The shelf leaves its root for another, and the root it left is destroyed before the physics
// looks again: the physics must not reach for the destroyed root.
TEST_F(StaticMoveTest, a_shelf_moved_off_a_root_destroyed_at_once_is_met_where_it_went) {
  frames(3);
  ASSERT_TRUE(shelfTopAt(-3).has_value());
  shelf->transform().setParent(&yard->transform(), false);
  world.destroy(*city);
  world.flushDestroyed();
  frames(1);
  EXPECT_FALSE(shelfTopAt(-3).has_value());
  const std::optional<float> top = shelfTopAt(6);
  ASSERT_TRUE(top.has_value());
  EXPECT_NEAR(*top, 2.1f, 1e-3f);
}

TEST_F(StaticMoveTest, a_zone_moved_through_its_parent_onto_a_still_car_enters_and_exits) {
  sc::GameObject& car = world.createObject("Car");
  car.transform().setPosition({10, 1, 10});
  car.addComponent<sc::BoxCollider>();
  car.addComponent<sc::Rigidbody>().isKinematic = true;
  sc::GameObject& sign = world.createObject("Sign");
  sign.transform().setPosition({-10, 1, 10});
  sc::GameObject& zone = world.createObject("Zone", &sign);
  auto& box = zone.addComponent<sc::BoxCollider>();
  box.isTrigger = true;
  box.size = glm::vec3(2);
  auto& hooks = zone.addComponent<ZoneCounter>();
  frames(3);
  EXPECT_EQ(hooks.enters, 0);
  sign.transform().setPosition({10, 1, 10});
  frames(3);
  EXPECT_EQ(hooks.enters, 1);
  EXPECT_EQ(hooks.stays, 2);
  // Past the car's edge by a little: exact shapes, not padded boxes, decide.
  sign.transform().setPosition({10, 1, 11.6f});
  frames(1);
  EXPECT_EQ(hooks.exits, 1);
  EXPECT_EQ(world.system<sc::PhysicsWorld>().overlapCount(), 0u);
}

TEST_F(StaticMoveTest, a_kinematic_body_follows_its_parent_and_a_dynamic_one_stays_asleep) {
  sc::GameObject& lift = world.createObject("Lift");
  lift.transform().setPosition({10, 1, 0});
  sc::GameObject& platform = world.createObject("Platform", &lift);
  platform.addComponent<sc::BoxCollider>().size = {2, 0.2f, 2};
  platform.addComponent<sc::Rigidbody>().isKinematic = true;
  sc::GameObject& crate = crateOnShelf();
  auto& rb = *crate.getComponent<sc::Rigidbody>();
  ASSERT_TRUE(rb.isSleeping());
  lift.transform().setPosition({10, 4, 0});
  frames(1);
  sc::RaycastHit hit;
  ASSERT_TRUE(sc::Physics::raycast({10, 10, 0}, {0, -1, 0}, 20, hit));
  EXPECT_EQ(hit.object.get(), &platform);
  EXPECT_NEAR(hit.point.y, 4.1f, 1e-3f);
  // The crate's own pose, written back by the steps, never moves it again by itself.
  const glm::vec3 rest = crate.transform().position();
  frames(50);
  EXPECT_TRUE(rb.isSleeping());
  EXPECT_EQ(crate.transform().position(), rest);
}

}  // namespace
