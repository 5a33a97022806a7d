#include "app/AutoplaySight.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

#include <algorithm>

namespace {

// A straight road 12 m wide along +z with a van parked on its right-hand side at z = 18..22, and
// the driver's own car on the path at z = 5. The path runs down the middle of the road.
class AutoplaySightTest : public sctest::TestWorld {
protected:
  AutoplaySightTest() : path({{0, 0, 0}, {0, 0, 50}}) {
    sc::GameObject& road = world.createObject("Road");
    road.transform().setPosition({0, -0.5f, 25});
    road.addComponent<sc::BoxCollider>().size = {12, 1, 60};
    road.addComponent<sc::NavSurface>();
    sc::GameObject& van = world.createObject("Van");
    van.transform().setPosition({2.5f, 1, 20});
    van.addComponent<sc::BoxCollider>().size = {2, 2, 4};
    sc::GameObject& car = world.createObject("Car");
    car.transform().setPosition({0, 1, 5});
    car.addComponent<sc::BoxCollider>().size = {2, 1.5f, 4};
    own = &car.addComponent<sc::Rigidbody>();
    own->isKinematic = true;
    frames(1);
  }
  app::AutoplaySight sight() {
    return app::AutoplaySight(world.system<sc::PhysicsWorld>(), path, 0.0f, 0.9f, 1.3f, own);
  }
  app::AutoplayPath path;
  sc::Rigidbody* own = nullptr;
};

TEST_F(AutoplaySightTest, the_corridor_ahead_is_blocked_only_where_something_stands_in_it) {
  const app::AutoplaySight eyes = sight();
  struct Case {
    const char* name;
    float s, offset, range;
    float blocked;  // m along the path from s; -1: clear
  } cases[] = {
      {"down_the_middle_the_van_is_beside_the_way", 0, 0, 40, -1},
      {"shifted_right_the_van_is_in_the_way", 0, 2.5f, 40, 18},
      {"measured_from_where_the_car_is", 10, 2.5f, 40, 8},
      {"shifted_left_the_way_is_clear", 0, -2.5f, 40, -1},
      {"the_van_beyond_the_range_is_not_seen", 0, 2.5f, 15, -1},
      {"past_the_van_the_way_is_clear", 23, 2.5f, 20, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const float got = eyes.blockedAt(k.s, k.offset, k.range);
    if (k.blocked < 0)
      EXPECT_LT(got, 0.0f);
    else
      EXPECT_NEAR(got, k.blocked, 0.05f);
  }
  // Heading from the middle across to the right-hand side runs into the van.
  EXPECT_GT(eyes.blockedOnLine({0, 0}, {2.5f, 30}), 0.0f);
  EXPECT_LT(eyes.blockedOnLine({0, 0}, {-2.5f, 30}), 0.0f);
}

TEST_F(AutoplaySightTest, the_road_is_read_from_the_mesh_that_keeps_clear_of_its_edges) {
  ASSERT_TRUE(world.system<sc::NavMeshSystem>().ready());
  const sc::NavMeshSystem& nav = world.system<sc::NavMeshSystem>();
  const app::AutoplaySight eyes = sight();
  // The mesh keeps 1.4 m inside the road's 6 m half-width.
  EXPECT_NEAR(eyes.roadReach(nav, 10, 1, 6), 4.5f, 0.6f);
  EXPECT_NEAR(eyes.roadReach(nav, 10, -1, 6), 4.5f, 0.6f);
  EXPECT_NEAR(eyes.roadReach(nav, 10, 1, 2), 2.0f, 1e-3f);  // no further than asked
  EXPECT_LT(eyes.roadReach(nav, 20, 1, 6), 1.0f);           // the van takes the right side
  EXPECT_TRUE(eyes.onRoad(nav, 0, -3, 40));
  EXPECT_FALSE(eyes.onRoad(nav, 0, 3, 40));      // through the van
  EXPECT_FALSE(eyes.onRoad(nav, 0, -5.5f, 10));  // off the road
  // Asked for less, the reach is the full one cut there, to the bit: the lane search bounds each
  // probe by the narrowest reach found so far.
  for (const float at : {10.0f, 20.0f, 30.0f})
    for (const float side : {1.0f, -1.0f}) {
      const float full = eyes.roadReach(nav, at, side, 6);
      for (float most = 0.0f; most <= 6.0f; most += 0.5f) {
        SCOPED_TRACE(testing::Message() << "at " << at << ", side " << side << ", most " << most);
        EXPECT_EQ(eyes.roadReach(nav, at, side, most), std::min(full, most));
      }
    }
}

}  // namespace
