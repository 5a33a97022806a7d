/*
 * Checks how a car steers round a looping list of waypoints and how its look-ahead rays set the
 * agent's speed and the slowing flag of its wheels. The fixture builds a car with car(), then
 * waypoints and boxes around it; stepping the world lets the controller act, and the results are
 * read from the agent and the wheels. Waypoints must exist and be active before the first step,
 * because the controller collects its route then. Tests that build several cars in one world must
 * destroy the old car and route and empty the wheel list between them.
 */
#include "ambient/CarRouteController.h"
#include "ambient/HeliFanRotation.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using game::CarRouteController;
using game::HeliFanRotation;

class CarRouteControllerTest : public sctest::TestWorld {
protected:
  // A car at the origin facing +Z with two wheels, and a route group far behind it.
  CarRouteController& car(float speed = 3.0f) {
    // Each call points agent and route at the newest car but appends to wheels, so a second call
    // without clearing that list leaves wheels[0] and wheels[1] on the earlier car.
    sc::GameObject& c = world.createObject("Car");
    agent = &c.addComponent<sc::NavAgent>();
    agent->speed = speed;
    for (const char* name : {"WheelL", "WheelR"}) {
      auto& w = world.createObject(name, &c).addComponent<HeliFanRotation>();
      wheels.push_back(&w);
    }
    route = &world.createObject("Route");
    route->transform().setPosition({0, 0, -50});
    auto& r = c.addComponent<CarRouteController>();
    r.WaypointGroup = route;
    return r;
  }
  sc::GameObject& waypoint(const std::string& name, glm::vec3 at,
                           sc::GameObject* parent = nullptr) {
    sc::GameObject& w = world.createObject(name, parent ? parent : route);
    // The position is set in world space after parenting, so neither the route group's offset of
    // -50 nor a parent waypoint shifts the coordinates a test passes in.
    w.transform().setPosition(at);
    return w;
  }
  sc::GameObject& box(const std::string& tag, glm::vec3 at, glm::vec3 size, bool trigger = false) {
    sc::GameObject& o = world.createObject(tag.empty() ? "Wall" : tag);
    if (!tag.empty()) o.setTag(tag);
    o.transform().setPosition(at);
    auto& b = o.addComponent<sc::BoxCollider>();
    b.size = size;
    b.isTrigger = trigger;
    return o;
  }
  // This is not the opposite of wheelsFree: when the two wheels disagree, both return false, so a
  // test of either one also proves that the wheels agree.
  bool wheelsSlowing() const { return wheels[0]->IsSlowing && wheels[1]->IsSlowing; }
  bool wheelsFree() const { return !wheels[0]->IsSlowing && !wheels[1]->IsSlowing; }

  sc::NavAgent* agent = nullptr;
  sc::GameObject* route = nullptr;
  std::vector<HeliFanRotation*> wheels;
};

bool near(glm::vec3 a, glm::vec3 b) { return glm::distance(a, b) < 1e-4f; }

// Where a ray turned by the given angle from +Z passes at range 8, one unit up.
glm::vec3 onRay(float degrees) {
  // At 10 degrees the point is about (1.39, 1, 7.88). A box 0.5 wide placed there reaches only
  // 0.25 to each side, so it blocks its own ray and leaves the one straight ahead clear.
  const float r = glm::radians(degrees);
  return {8.0f * std::sin(r), 1.0f, 8.0f * std::cos(r)};
}

TEST_F(CarRouteControllerTest,
       the_route_is_the_active_children_in_hierarchy_order_looping_forever) {
  CarRouteController& c = car();
  sc::GameObject& a = waypoint("A", {10, 0, 0});
  waypoint("A1", {10, 0, 10}, &a);
  waypoint("B", {0, 0, 20}).setActive(false);
  waypoint("C", {-10, 0, 10});
  std::vector<glm::vec3> targets;
  // A destination is recorded only when it changes, because the agent keeps the same one for more
  // than a frame: one frame notices the arrival and the next hands over the new target. Forty
  // frames leave ample room for the seven targets that prove two full loops and the start of a
  // third.
  for (int i = 0; i < 40; ++i) {
    world.step(0.02);
    if (targets.empty() || targets.back() != agent->destination)
      targets.push_back(agent->destination);
    // Drive the car by hand onto whatever it is heading for.
    c.transform().setPosition(agent->destination);
  }
  const glm::vec3 loop[] = {{10, 0, 0}, {10, 0, 10}, {-10, 0, 10}};
  ASSERT_GE(targets.size(), 7u);
  for (std::size_t i = 0; i < targets.size(); ++i) EXPECT_TRUE(near(targets[i], loop[i % 3])) << i;
}

TEST_F(CarRouteControllerTest, within_two_units_the_next_target_goes_to_the_agent_a_frame_later) {
  // The limit itself counts as reached. The first step sends the car to A and already notices that
  // A is close enough; the second step passes B on. At 2.1 the car is still heading for A after
  // both steps.
  struct Case {
    float gap;
    bool switches;
  } cases[] = {{1.9f, true}, {2.0f, true}, {2.1f, false}};
  for (const Case& c : cases) {
    CarRouteController& r = car();
    waypoint("A", {0, 0, c.gap});
    waypoint("B", {30, 0, 0});
    world.step(0.02);
    EXPECT_TRUE(near(agent->destination, {0, 0, c.gap})) << c.gap;
    world.step(0.02);
    EXPECT_TRUE(near(agent->destination, c.switches ? glm::vec3(30, 0, 0) : glm::vec3(0, 0, c.gap)))
        << c.gap;
    world.destroy(r.gameObject());
    world.destroy(*route);
    world.flushDestroyed();
    // These pointers belong to the car just destroyed; the next case's pair must land at index 0
    // and 1.
    wheels.clear();
  }
}

TEST_F(CarRouteControllerTest, the_first_ray_that_meets_a_collider_decides_speed_and_wheels) {
  // Over 0.02 s a clear way adds 0.04 (2 per second), a tagged hit dead ahead takes off 0.1 (5 per
  // second) and one on a side ray takes off 0.04. The rays are tried straight ahead, then at +10,
  // then at -10, and the first hit ends the search: a wall without a tag ahead hides the player at
  // +10, so speed and wheels stay as they were.
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, glm::vec3>> boxes;  // tag ("" for none) and place
    bool trigger;
    float speedAfter;  // from 3 after one 0.02 s frame
    int wheels;        // 1 slowing, 0 free, -1 left as they were
  } cases[] = {
      {"clear way", {}, false, 3.04f, 0},
      {"obstacle dead ahead", {{"Obstacle", onRay(0)}}, false, 2.9f, 1},
      {"player dead ahead", {{"Player", onRay(0)}}, false, 2.9f, 1},
      {"player at +10 only", {{"Player", onRay(10)}}, false, 2.96f, 1},
      {"obstacle at -10 only", {{"Obstacle", onRay(-10)}}, false, 2.96f, 1},
      {"untagged wall ahead, player at +10",
       {{"", onRay(0)}, {"Player", onRay(10)}},
       false,
       3.0f,
       -1},
      {"other tag at +10, player at -10",
       {{"Road", onRay(10)}, {"Player", onRay(-10)}},
       false,
       3.0f,
       -1},
      {"obstacle beyond the rays", {{"Obstacle", {0, 1, 12}}}, false, 3.04f, 0},
      {"player trigger volume ahead", {{"Player", onRay(0)}}, true, 3.04f, 0},
  };
  for (const Case& c : cases) {
    // Both starting states are needed: they show that a clear way and a tagged hit really write
    // the flag, and that a hit on another tag leaves it alone.
    for (bool slowingBefore : {false, true}) {
      CarRouteController& r = car(3.0f);
      waypoint("Far", {0, 0, -40});
      for (HeliFanRotation* w : wheels) w->IsSlowing = slowingBefore;
      std::vector<sc::GameObject*> made;
      for (const auto& [tag, at] : c.boxes)
        made.push_back(&box(tag, at, glm::vec3(0.5f), c.trigger));
      world.step(0.02);
      EXPECT_NEAR(agent->speed, c.speedAfter, 1e-5f) << c.what;
      const bool expectSlowing = c.wheels == -1 ? slowingBefore : c.wheels == 1;
      EXPECT_EQ(wheels[0]->IsSlowing, expectSlowing) << c.what;
      EXPECT_EQ(wheels[1]->IsSlowing, expectSlowing) << c.what;
      world.destroy(r.gameObject());
      world.destroy(*route);
      for (sc::GameObject* o : made) world.destroy(*o);
      world.flushDestroyed();
      wheels.clear();
    }
  }
}

TEST_F(CarRouteControllerTest, the_players_vehicle_is_braked_for_by_its_raycast_only_player_shell) {
  // The player's vehicles are tagged "Main" for the zones; the shell carries "Player" for traffic.
  struct Case {
    const char* what;
    bool shell;
    float speedAfter;
  } cases[] = {{"with its shell", true, 2.9f}, {"body alone", false, 3.0f}};
  for (const Case& c : cases) {
    CarRouteController& r = car(3.0f);
    waypoint("Far", {0, 0, -40});
    sc::GameObject& player = box("Main", {0, 1, 8}, {2, 1.5f, 4});
    player.addComponent<sc::Rigidbody>().isKinematic = true;
    if (c.shell) {
      sc::GameObject& shell = world.createObject("Bodywork", &player);
      shell.setTag("Player");
      auto& b = shell.addComponent<sc::BoxCollider>();
      // The shell is slightly larger than the body, so a ray from the origin meets it first: its
      // near face is at 8 - 2.05 = 5.95, the body's at 6. A shell inside the body would be hidden
      // behind the \"Main\" tag, and the speed would hold at 3.
      b.size = {2.1f, 1.55f, 4.1f};
      b.raycastOnly = true;
    }
    world.step(0.02);
    EXPECT_NEAR(agent->speed, c.speedAfter, 1e-5f) << c.what;
    world.destroy(r.gameObject());
    world.destroy(*route);
    world.destroy(player);
    world.flushDestroyed();
    wheels.clear();
  }
}

TEST_F(CarRouteControllerTest, braking_stops_lowering_the_speed_once_it_is_below_zero) {
  car(0.05f);
  waypoint("Far", {0, 0, -40});
  sc::GameObject& block = box("Obstacle", onRay(0), glm::vec3(1));
  world.step(0.02);
  // The speed is checked before the step is taken, so 0.05 loses a full 0.1 and lands at -0.05
  // instead of stopping at zero. From there braking changes only the wheel flags.
  EXPECT_NEAR(agent->speed, -0.05f, 1e-6f);
  frames(5);
  EXPECT_NEAR(agent->speed, -0.05f, 1e-6f);
  EXPECT_TRUE(wheelsSlowing());
  world.destroy(block);
  world.flushDestroyed();
  frames(3);
  EXPECT_NEAR(agent->speed, -0.05f + 3 * 0.04f, 1e-5f);
  EXPECT_TRUE(wheelsFree());
}

TEST_F(CarRouteControllerTest, a_clear_way_speeds_up_to_about_four_and_never_lowers_a_faster_car) {
  car(3.99f);
  waypoint("Far", {0, 0, -40});
  frames(3);
  EXPECT_NEAR(agent->speed, 4.03f, 1e-5f);  // the step that crosses 4 overshoots, then it holds
  // A speed set from outside above the limit is left exactly as it is, which is why the next check
  // can ask for equality; braking still works from there.
  agent->speed = 6.0f;
  frames(20);
  EXPECT_EQ(agent->speed, 6.0f);
  box("Player", onRay(0), glm::vec3(1));
  world.step(0.02);
  EXPECT_NEAR(agent->speed, 5.9f, 1e-5f);
}

TEST_F(CarRouteControllerTest, a_frozen_game_keeps_the_speed_but_still_routes_and_flags_wheels) {
  CarRouteController& c = car(3.0f);
  waypoint("A", {0, 0, -1});
  waypoint("B", {20, 0, 0});
  box("Obstacle", onRay(0), glm::vec3(1));
  world.clock().setTimeScale(0);
  // Two frames are just enough: A lies 1 unit away and counts as reached in the first, B goes to
  // the agent in the second. The speed cannot change because its step is multiplied by a frame
  // time of zero.
  frames(2);
  EXPECT_EQ(agent->speed, 3.0f);
  EXPECT_TRUE(wheelsSlowing());
  EXPECT_TRUE(near(agent->destination, {20, 0, 0}));
  EXPECT_EQ(c.transform().position(), glm::vec3(0, 0, 0));
}

TEST_F(CarRouteControllerTest, a_route_without_waypoints_leaves_the_agent_alone_and_says_so_once) {
  car(3.0f);
  waypoint("Hidden", {5, 0, 5}).setActive(false);
  frames(10);
  EXPECT_FALSE(agent->hasDestination);
  EXPECT_EQ(
      std::count(logLines().begin(), logLines().end(),
                 "CarRouteController: Car has no waypoints on its route, it stays where it is"),
      1);
}

TEST_F(CarRouteControllerTest, waypoints_activated_after_the_first_frame_are_never_targets) {
  CarRouteController& c = car();
  waypoint("A", {10, 0, 0});
  sc::GameObject& late = waypoint("Late", {0, 0, 30});
  late.setActive(false);
  waypoint("C", {-10, 0, 0});
  world.step(0.02);
  late.setActive(true);
  // Twenty frames take the car round the two remaining waypoints several times, so a late addition
  // to the list would show up.
  for (int i = 0; i < 20; ++i) {
    c.transform().setPosition(agent->destination);
    world.step(0.02);
    EXPECT_FALSE(near(agent->destination, {0, 0, 30}));
  }
}

TEST_F(CarRouteControllerTest, a_removed_waypoint_counts_as_reached) {
  CarRouteController& c = car();
  waypoint("A", {10, 0, 0});
  sc::GameObject& b = waypoint("B", {0, 0, 30});
  waypoint("C", {-10, 0, 0});
  world.step(0.02);
  // The controller has already put B in its list by now, so the entry goes dead in the middle of
  // the route and has to be passed over without the car getting anywhere near it.
  world.destroy(b);
  world.flushDestroyed();
  c.transform().setPosition({10, 0, 0});
  frames(3);  // A reached, B gone, C given to the agent
  EXPECT_TRUE(near(agent->destination, {-10, 0, 0}));
}

TEST_F(CarRouteControllerTest, the_cars_own_body_does_not_block_its_look_ahead) {
  CarRouteController& c = car(3.0f);
  waypoint("Far", {0, 0, -40});
  c.gameObject().addComponent<sc::Rigidbody>().isKinematic = true;
  // The collider sits on a child at ray height, with its near face at z 2.5, so it lies right in
  // the path of the ray ahead. Were it not skipped, it would count as an untagged hit and hold the
  // speed at 3 instead of 3.04.
  sc::GameObject& bumper = world.createObject("Bumper", &c.gameObject());
  bumper.transform().setLocalPosition({0, 1, 3});
  bumper.addComponent<sc::BoxCollider>().size = {2, 1, 1};
  world.step(0.02);
  EXPECT_NEAR(agent->speed, 3.04f, 1e-5f);
  EXPECT_TRUE(wheelsFree());
}

TEST_F(CarRouteControllerTest, on_a_real_road_mesh_a_car_drives_its_whole_route) {
  sc::GameObject& yard = world.createObject("Yard");
  // The box is 1 high, so its top lies at y 0, level with the waypoints.
  yard.transform().setPosition({0, -0.5f, 0});
  yard.addComponent<sc::BoxCollider>().size = {60, 1, 60};
  yard.addComponent<sc::NavSurface>();
  CarRouteController& c = car(4.0f);
  const glm::vec3 corners[] = {{10, 0, 10}, {-10, 0, 10}, {-10, 0, -10}};
  for (int i = 0; i < 3; ++i) waypoint("P" + std::to_string(i), corners[i]);
  std::vector<glm::vec3> targets;
  // The way to the first corner for the second time is about 82 units, some 21 s at speed 4. The
  // cap of 2500 frames is 50 s, so a car that gets stuck fails the count below instead of looping
  // forever.
  for (int i = 0; i < 2500 && targets.size() < 5; ++i) {
    world.step(0.02);
    if (targets.empty() || targets.back() != agent->destination)
      targets.push_back(agent->destination);
  }
  ASSERT_EQ(targets.size(), 5u);
  for (std::size_t i = 0; i < targets.size(); ++i)
    EXPECT_TRUE(near(targets[i], corners[i % 3])) << i;
  // The fifth target comes up as the car reaches the first corner the second time round.
  EXPECT_LT(glm::distance(c.transform().position(), corners[0]), 2.5f);
}

}  // namespace
