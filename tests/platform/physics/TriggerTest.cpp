/*
 * Steps small worlds of box colliders and checks which enter, stay and exit hooks reach the
 * objects on both sides of a trigger overlap. The fixture's box() builds an object with a
 * TriggerLog, frames() advances the world, and the log turns the hooks it hears into strings that
 * the tests count or compare in order. Where an object may be destroyed, the events are read from
 * fixture vectors fed through the log's sink, since the log dies with its object. Two
 * parameterized suites put the same zone and car through tables of ways to leave and of hooks that
 * switch one side off.
 */
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Writes every trigger hook it hears as "enter:Other", "stay:Other", "exit:Other".
class TriggerLog : public sc::Component {
public:
  static void describe(sc::TypeBuilder<TriggerLog>&) {}
  std::vector<std::string> events;
  // Not owned. While it is null, note() writes to the log's own list alone.
  std::vector<std::string>* sink = nullptr;  // a copy that outlives the object
  std::function<void(const std::string& hook, sc::Collider& other)> onEvent;

  void onTriggerEnter(sc::Collider& o) override { note("enter", o); }
  void onTriggerStay(sc::Collider& o) override { note("stay", o); }
  void onTriggerExit(sc::Collider& o) override { note("exit", o); }
  int count(const std::string& hook) const {
    int n = 0;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test,
    // and the bool adds 1 or 0. With "enter:Car" and "stay:Car" recorded, count("stay") gives 1.
    for (const auto& e : events) n += e.rfind(hook + ":", 0) == 0;
    return n;
  }

private:
  void note(const std::string& hook, sc::Collider& o) {
    events.push_back(hook + ":" + o.gameObject().name());
    if (sink) sink->push_back(events.back());
    // Runs last, so the event is already in both lists when a callback deactivates or destroys one
    // of the objects.
    if (onEvent) onEvent(hook, o);
  }
};
SC_REGISTER_COMPONENT(TriggerLog)

class TriggerTest : public sctest::TestWorld {
protected:
  // A box at x; a trigger when trigger is set; with a kinematic body when moving is set.
  sc::GameObject& box(const std::string& name, float x, float size, bool trigger, bool moving) {
    sc::GameObject& o = world.createObject(name);
    o.transform().setPosition({x, 0, 0});
    auto& c = o.addComponent<sc::BoxCollider>();
    // The size is the full edge length. A zone of 2 and a car of 1 therefore overlap while their
    // centres are less than 1 + 0.5 = 1.5 apart.
    c.size = glm::vec3(size);
    c.isTrigger = trigger;
    // A kinematic body is not moved by gravity, so the object stays where the test puts it.
    if (moving) o.addComponent<sc::Rigidbody>().isKinematic = true;
    o.addComponent<TriggerLog>();
    return o;
  }
  // Dereferences without a check, so the object must still exist and carry a TriggerLog. Objects
  // not made by box() need one added by hand.
  static TriggerLog& log(sc::GameObject& o) { return *o.getComponent<TriggerLog>(); }
  // Does the same count as TriggerLog::count() on a plain list, for use when the log itself may be
  // gone.
  static int count(const std::vector<std::string>& events, const std::string& hook) {
    int n = 0;
    for (const auto& e : events) n += e.rfind(hook + ":", 0) == 0;
    return n;
  }
  std::vector<std::string> zoneEvents, carEvents;
  // The usual pair: a trigger zone and a kinematic car, both recording into the fixture.
  void zoneAndCar(sc::GameObject*& zone, sc::GameObject*& car, float carX = 0) {
    // Both pointers are outputs. With the default carX of 0 the car starts at the zone's centre,
    // so the first step already finds them overlapping.
    zone = &box("Zone", 0, 2, true, false);
    car = &box("Car", carX, 1, false, true);
    log(*zone).sink = &zoneEvents;
    log(*car).sink = &carEvents;
  }
};

TEST_F(TriggerTest, box_moved_through_a_trigger_enters_once_stays_every_later_step_and_exits_once) {
  sc::GameObject& zone = box("Zone", 0, 2, true, false);
  sc::GameObject& car = box("Car", -5.05f, 1, false, true);
  car.setTag("Player");
  std::string seenTag;
  // Overwritten on each event, so after the run it holds the tag read through the collider passed
  // to the last hook.
  log(zone).onEvent = [&](const std::string&, sc::Collider& other) { seenTag = other.tag(); };

  // One fixed step per frame; the box is inside while |x| < 1.5: from -1.45 to 1.45, 30 steps.
  for (int i = 0; i <= 100; ++i) {
    // The odd 0.05 keeps the car off the exact limit of 1.5. It is first inside at i = 36 (x =
    // -1.45), last inside at i = 65 (x = 1.45) and out again at i = 66 (x = 1.55).
    car.transform().setPosition({-5.05f + 0.1f * i, 0, 0});
    frames(1);
  }
  for (sc::GameObject* o : {&zone, &car}) {
    SCOPED_TRACE(o->name());
    EXPECT_EQ(log(*o).count("enter"), 1);
    // Of the 30 steps spent inside, the first reports enter and the other 29 report stay.
    EXPECT_EQ(log(*o).count("stay"), 29);
    EXPECT_EQ(log(*o).count("exit"), 1);
    EXPECT_EQ(log(*o).events.front().substr(0, 6), "enter:");
    EXPECT_EQ(log(*o).events.back().substr(0, 5), "exit:");
  }
  EXPECT_EQ(log(zone).events.front(), "enter:Car");
  EXPECT_EQ(log(car).events.front(), "enter:Zone");
  EXPECT_EQ(seenTag, "Player");
}

TEST_F(TriggerTest, no_stay_steps_while_the_time_scale_is_zero) {
  sc::GameObject& zone = box("Zone", 0, 2, true, false);
  box("Car", 0, 1, false, true);
  frames(5);
  // Five frames give one enter and four stays.
  EXPECT_EQ(log(zone).count("stay"), 4);
  world.clock().setTimeScale(0);
  frames(20);
  EXPECT_EQ(log(zone).count("stay"), 4);
  world.clock().setTimeScale(1);
  frames(3);
  // Three running frames add three stays to the four from before the pause. The single enter below
  // shows that the pause did not end the overlap and start a new one.
  EXPECT_EQ(log(zone).count("stay"), 7);
  EXPECT_EQ(log(zone).count("enter"), 1);
}

// The zone is a trigger and the boxes do overlap, but neither has a Rigidbody, and a pair needs
// one on at least one side to be reported.
TEST_F(TriggerTest, two_colliders_without_a_body_never_report) {
  sc::GameObject& zone = box("Zone", 0, 2, true, false);
  sc::GameObject& road = box("Road", 0, 1, false, false);
  frames(5);
  EXPECT_TRUE(log(zone).events.empty());
  EXPECT_TRUE(log(road).events.empty());
}

TEST_F(TriggerTest, a_dynamic_body_falling_through_a_trigger_reports_both_ways) {
  sc::GameObject& zone = box("Zone", 0, 2, true, false);
  sc::GameObject& crate = world.createObject("Crate");
  crate.transform().setPosition({0, 4, 0});
  // Half of 0.5 plus half of the zone's 2 puts the crate inside while its centre is within 1.25 of
  // the zone's, so at y = 4 it starts outside.
  crate.addComponent<sc::BoxCollider>().size = glm::vec3(0.5f);
  crate.addComponent<sc::Rigidbody>();
  frames(100);
  EXPECT_EQ(log(zone).count("enter"), 1);
  EXPECT_EQ(log(zone).count("exit"), 1);
  // Gravity decides how many steps the fall through the zone takes, so this is a loose lower bound
  // and not an exact count.
  EXPECT_GT(log(zone).count("stay"), 3);
  // The zone's underside is at y = -1, so ending this far down shows that the trigger did not hold
  // the crate up.
  EXPECT_LT(crate.transform().position().y, -5.0f);
}

TEST_F(TriggerTest, a_trigger_on_a_child_of_a_body_also_reports_to_the_body_object) {
  sc::GameObject& zone = box("Zone", 0, 2, true, false);
  sc::GameObject& truck = world.createObject("Truck");
  // The truck has the body and a log but no collider. Whatever it hears must come from the
  // bumper's collider below it.
  truck.addComponent<sc::Rigidbody>().isKinematic = true;
  truck.addComponent<TriggerLog>();
  sc::GameObject& bumper = world.createObject("Bumper", &truck);
  bumper.addComponent<sc::BoxCollider>();
  bumper.addComponent<TriggerLog>();
  frames(2);
  EXPECT_EQ(log(truck).events, (std::vector<std::string>{"enter:Zone", "stay:Zone"}));
  EXPECT_EQ(log(bumper).events, log(truck).events);
  // The zone is told of the collider that touched it, so the name is that of the child and not of
  // the object with the body.
  EXPECT_EQ(log(zone).events.front(), "enter:Bumper");
}

// How a collider can leave while inside a trigger, and who hears the exit then.
struct LeaveCase {
  const char* name;
  // Called between two frames, once the overlap is established.
  std::function<void(sc::World&, sc::GameObject& zone, sc::GameObject& car)> leave;
  int zoneExits;
  int carExits;
};

class TriggerLeaveTest : public TriggerTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(TriggerLeaveTest, leaving_ends_the_overlap_at_once_for_the_sides_still_active) {
  sc::GameObject *zone, *car;
  zoneAndCar(zone, car);
  frames(3);
  // Without an established overlap the exit counts below would say nothing about leaving.
  ASSERT_EQ(count(zoneEvents, "enter"), 1);
  GetParam().leave(world, *zone, *car);
  frames(1);  // queued destruction happens at the end of this frame
  EXPECT_EQ(count(zoneEvents, "exit"), GetParam().zoneExits);
  EXPECT_EQ(count(carEvents, "exit"), GetParam().carExits);
  // Taken after the leave, so the next five frames must not add a single stay for a pair that has
  // ended.
  const int stays = count(zoneEvents, "stay");
  frames(5);
  EXPECT_EQ(count(zoneEvents, "stay"), stays);
  EXPECT_EQ(world.system<sc::PhysicsWorld>().overlapCount(), 0u);
}

// The side that is deactivated or destroyed hears no exit, and the other side hears one. Disabling
// just the collider leaves both objects active, so both hear it.
INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerLeaveTest,
    ::testing::Values(
        LeaveCase{"car_deactivated",
                  [](sc::World&, sc::GameObject&, sc::GameObject& c) { c.setActive(false); }, 1, 0},
        LeaveCase{"zone_deactivated",
                  [](sc::World&, sc::GameObject& z, sc::GameObject&) { z.setActive(false); }, 0, 1},
        LeaveCase{"car_collider_disabled",
                  [](sc::World&, sc::GameObject&, sc::GameObject& c) {
                    c.getComponent<sc::BoxCollider>()->setEnabled(false);
                  },
                  1, 1},
        LeaveCase{"car_destroyed",
                  [](sc::World& w, sc::GameObject&, sc::GameObject& c) { w.destroy(c); }, 1, 0},
        LeaveCase{"zone_destroyed",
                  [](sc::World& w, sc::GameObject& z, sc::GameObject&) { w.destroy(z); }, 0, 1}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(TriggerTest, an_object_activated_again_inside_a_trigger_enters_again) {
  sc::GameObject& zone = box("Zone", 0, 2, true, false);
  sc::GameObject& car = box("Car", 0, 1, false, true);
  frames(2);
  car.setActive(false);
  frames(2);
  car.setActive(true);
  frames(2);
  // Each pair of frames adds its part: enter and stay, then a lone exit while the car is off, then
  // enter and stay again.
  EXPECT_EQ(log(zone).events, (std::vector<std::string>{"enter:Car", "stay:Car", "exit:Car",
                                                        "enter:Car", "stay:Car"}));
}

// A hook that switches off one of the two objects, on a given hook.
struct HookCase {
  const char* name;
  // Must be spelled as TriggerLog passes it to onEvent: "enter", "stay" or "exit".
  const char* hook;
  bool onZoneSide;  // the zone's hook acts (else the car's)
  bool hitsZone;    // it acts on the zone (else on the car)
  bool destroy;     // destroys (else deactivates)
};

class TriggerHookTest : public TriggerTest, public ::testing::WithParamInterface<HookCase> {};

TEST_P(TriggerHookTest, a_hook_that_switches_off_either_object_leaves_consistent_events) {
  const HookCase& p = GetParam();
  sc::GameObject *zone, *car;
  zoneAndCar(zone, car);
  sc::Ref<sc::GameObject> target = p.hitsZone ? zone : car;
  // The hook may destroy the car, so the loop below tests this reference and does not touch the
  // raw pointer again.
  sc::Ref<sc::GameObject> carRef = car;
  bool done = false;
  log(p.onZoneSide ? *zone : *car).onEvent = [&](const std::string& hook, sc::Collider&) {
    // Acts on the first matching event only. A stay hook would otherwise switch the target off
    // again on later steps.
    if (done || hook != p.hook) return;
    done = true;
    if (p.destroy)
      world.destroy(*target);
    else
      target->setActive(false);
  };
  // Leave again after a few steps so that exit hooks can act too.
  for (int i = 0; i < 12; ++i) {
    // Frames 0 to 3 leave room for the enter and stay rows to act. Moving the car to x = 9 then
    // ends the overlap for the exit rows. A car already destroyed or inactive is left alone.
    if (i == 4 && carRef && carRef->activeSelf()) carRef->transform().setPosition({9, 0, 0});
    frames(1);
  }
  // If the chosen hook never fired, the checks below could pass without having tested anything.
  ASSERT_TRUE(done);
  for (const auto* events : {&zoneEvents, &carEvents}) {
    // Every side sees enter before anything else, and nothing after its exit but a new enter.
    bool in = false;
    for (const std::string& e : *events) {
      const bool enter = e.rfind("enter:", 0) == 0;
      // An event must be an enter exactly when the side is outside. For enter, stay, exit the flag
      // goes true, true, false, and a stray stay after that would fail. A list that ends while
      // still inside passes, because a side that was switched off need not hear its exit.
      EXPECT_EQ(enter, !in) << e;
      in = e.rfind("exit:", 0) != 0;
    }
  }
  EXPECT_EQ(world.system<sc::PhysicsWorld>().overlapCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Hooks, TriggerHookTest,
    ::testing::Values(HookCase{"zone_enter_deactivates_zone", "enter", true, true, false},
                      HookCase{"zone_enter_deactivates_car", "enter", true, false, false},
                      HookCase{"car_enter_deactivates_car", "enter", false, false, false},
                      HookCase{"car_enter_deactivates_zone", "enter", false, true, false},
                      HookCase{"zone_stay_destroys_car", "stay", true, false, true},
                      HookCase{"car_stay_destroys_zone", "stay", false, true, true},
                      HookCase{"zone_stay_deactivates_zone", "stay", true, true, false},
                      HookCase{"car_exit_deactivates_zone", "exit", false, true, false},
                      HookCase{"zone_exit_destroys_car", "exit", true, false, true}),
    [](const auto& c) { return std::string(c.param.name); });

// Another engine system that comes after physics in the frame, as audio or UI input do.
struct IdleSystem : sc::WorldSystem {
  explicit IdleSystem(sc::World&) {}
};

TEST_F(TriggerTest, a_hook_may_wake_objects_whose_engine_systems_do_not_exist_yet) {
  sc::GameObject& zone = box("Zone", 0, 2, true, false);
  box("Car", 0, 1, false, true);
  // Put in place before the first step, so that physics is not the last system when the hook
  // brings another one into being.
  world.system<IdleSystem>();
  // The first navigation agent of the scene appears from a trigger hook, as traffic that a
  // zone switches on would: its system is made in the middle of the physics step.
  sc::GameObject& traffic = world.createObject("Traffic");
  // Switched off before the agent is added, so that the agent first wakes inside the hook.
  traffic.setActive(false);
  traffic.addComponent<sc::NavAgent>();
  for (int i = 0; i < 8; ++i) world.createObject("Filler").addComponent<TriggerLog>();
  log(zone).onEvent = [&](const std::string& hook, sc::Collider&) {
    if (hook == "enter") traffic.setActive(true);
  };
  frames(3);
  EXPECT_TRUE(traffic.activeInHierarchy());
  EXPECT_NE(world.findSystem<sc::NavMeshSystem>(), nullptr);
}

}  // namespace
