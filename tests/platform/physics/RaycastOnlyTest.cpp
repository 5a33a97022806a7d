#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

namespace {

// Writes every trigger hook it hears as "enter:Other", "stay:Other", "exit:Other".
class HookLog : public sc::Component {
public:
  static void describe(sc::TypeBuilder<HookLog>&) {}
  std::vector<std::string>* sink = nullptr;
  void onTriggerEnter(sc::Collider& o) override { note("enter", o); }
  void onTriggerStay(sc::Collider& o) override { note("stay", o); }
  void onTriggerExit(sc::Collider& o) override { note("exit", o); }

private:
  void note(const char* hook, sc::Collider& o) {
    if (sink) sink->push_back(std::string(hook) + ":" + o.gameObject().name());
  }
};
SC_REGISTER_COMPONENT(HookLog)

// A car as the game builds the player's: a body box tagged "Main" (what the zones test) and a
// raycast-only shell tagged "Player" a little larger (what traffic looks for).
class RaycastOnlyTest : public sctest::TestWorld {
protected:
  sc::GameObject& car(glm::vec3 at, bool kinematic, bool shellIsTrigger = false) {
    sc::GameObject& o = world.createObject("Car");
    o.setTag("Main");
    o.transform().setPosition(at);
    o.addComponent<sc::BoxCollider>().size = glm::vec3(1.0f);
    auto& rb = o.addComponent<sc::Rigidbody>();
    rb.isKinematic = kinematic;
    o.addComponent<HookLog>().sink = &carEvents;
    sc::GameObject& shell = world.createObject("Shell", &o);
    shell.setTag("Player");
    auto& c = shell.addComponent<sc::BoxCollider>();
    c.size = glm::vec3(2.0f);
    c.raycastOnly = true;
    c.isTrigger = shellIsTrigger;
    shell.addComponent<HookLog>().sink = &shellEvents;
    return o;
  }
  sc::GameObject& zone(glm::vec3 at, glm::vec3 size) {
    sc::GameObject& z = world.createObject("Zone");
    z.transform().setPosition(at);
    auto& c = z.addComponent<sc::BoxCollider>();
    c.size = size;
    c.isTrigger = true;
    z.addComponent<HookLog>().sink = &zoneEvents;
    return z;
  }
  std::vector<std::string> zoneEvents, carEvents, shellEvents;
};

TEST_F(RaycastOnlyTest, rays_see_a_raycast_only_shell_but_sweeps_overlaps_and_wheel_rays_do_not) {
  sc::GameObject& c = car({0, 1, 0}, true);
  frames(1);
  sc::Rigidbody* own = c.getComponent<sc::Rigidbody>();

  struct Case {
    const char* name;
    bool hitRaycastOnly;
    bool ignoreCar;
    const char* tag;  // nullptr: no hit
    float distance;
  } rays[] = {
      {"a_game_ray_meets_the_shell_first", true, false, "Player", 4.0f},
      {"a_wheel_ray_meets_the_body", false, false, "Main", 4.5f},
      {"the_car_s_own_ray_skips_its_shell", true, true, nullptr, 0},
  };
  for (const Case& k : rays) {
    SCOPED_TRACE(k.name);
    sc::QueryOptions q;
    q.hitRaycastOnly = k.hitRaycastOnly;
    if (k.ignoreCar) q.ignore = own;
    sc::RaycastHit hit;
    const bool got = sc::Physics::raycast({0, 1, -5}, {0, 0, 1}, 10, hit, q);
    ASSERT_EQ(got, k.tag != nullptr);
    if (!got) continue;
    EXPECT_EQ(hit.tag(), k.tag);
    EXPECT_NEAR(hit.distance, k.distance, 1e-3f);
  }

  auto& physics = world.system<sc::PhysicsWorld>();
  const std::vector<sc::RaycastHit> all = physics.raycastAll({0, 1, -5}, {0, 0, 1}, 10);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].tag(), "Player");
  EXPECT_EQ(all[1].tag(), "Main");

  // A capsule of radius 0.25 swept at the car touches the body's face at z = -0.5.
  sc::RaycastHit swept;
  ASSERT_TRUE(physics.sweepCapsule({0, 1, -5}, {0, 0, 1}, 10, 0.25f, 0.5f, swept));
  EXPECT_EQ(swept.tag(), "Main");
  EXPECT_NEAR(swept.distance, 4.25f, 0.02f);

  // Inside the shell but outside the body: nothing there to overlap.
  EXPECT_TRUE(physics.overlapSphere({0, 1, -0.8f}, 0.15f).empty());
  EXPECT_EQ(physics.overlapSphere({0, 1, -0.3f}, 0.15f).size(), 1u);
}

TEST_F(RaycastOnlyTest, a_zone_hears_the_body_and_never_the_raycast_only_shell) {
  // Set as a trigger too, the shell stays raycast-only.
  for (bool shellIsTrigger : {false, true}) {
    SCOPED_TRACE(shellIsTrigger ? "shell_also_marked_trigger" : "plain_shell");
    zoneEvents.clear();
    carEvents.clear();
    shellEvents.clear();
    sc::GameObject& z = zone({0, 1, 0}, {2, 2, 2});
    // At z = -1.8 the shell reaches into the zone (its front at -0.8); the body does not.
    sc::GameObject& c = car({0, 1, -1.8f}, true, shellIsTrigger);
    frames(5);
    EXPECT_TRUE(zoneEvents.empty());
    EXPECT_TRUE(shellEvents.empty());
    // Driven through: the body enters and leaves once; the shell is never named.
    for (int i = 0; i <= 50; ++i) {
      c.transform().setPosition({0, 1, -1.8f + 0.1f * i});
      frames(1);
    }
    ASSERT_FALSE(zoneEvents.empty());
    EXPECT_EQ(zoneEvents.front(), "enter:Car");
    EXPECT_EQ(zoneEvents.back(), "exit:Car");
    for (const std::string& e : zoneEvents) EXPECT_EQ(e.substr(e.find(':')), ":Car");
    for (const std::string& e : carEvents) EXPECT_EQ(e.substr(e.find(':')), ":Zone");
    EXPECT_TRUE(shellEvents.empty());
    world.destroy(z);
    world.destroy(c);
    frames(1);
  }
}

TEST_F(RaycastOnlyTest, a_raycast_only_slab_holds_nothing_up) {
  sc::GameObject& ground = world.createObject("Ground");
  ground.transform().setPosition({0, -0.5f, 0});
  ground.addComponent<sc::BoxCollider>().size = {20, 1, 20};
  sc::GameObject& slab = world.createObject("Slab");
  slab.transform().setPosition({0, 2, 0});
  auto& s = slab.addComponent<sc::BoxCollider>();
  s.size = {4, 0.2f, 4};
  s.raycastOnly = true;
  sc::GameObject& crate = world.createObject("Crate");
  crate.transform().setPosition({0, 3, 0});
  crate.addComponent<sc::BoxCollider>();
  crate.addComponent<sc::Rigidbody>();
  frames(150);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
  EXPECT_TRUE(sc::Physics::raycast({0, 5, 0}, {0, -1, 0}, 10));
  sc::RaycastHit hit;
  ASSERT_TRUE(sc::Physics::raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
  EXPECT_EQ(hit.object.get(), &slab);
}

TEST_F(RaycastOnlyTest, the_shell_of_a_falling_body_is_where_the_last_step_left_the_body) {
  sc::GameObject& c = car({0, 20, 0}, false);
  frames(30);
  const float y = c.transform().position().y;
  ASSERT_LT(y, 19.0f);
  // Just above the shell's underside: a step earlier (0.1 higher) the ray would pass below it.
  sc::RaycastHit hit;
  ASSERT_TRUE(sc::Physics::raycast({0, y - 0.95f, -5}, {0, 0, 1}, 10, hit));
  EXPECT_EQ(hit.tag(), "Player");
  EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
}

}  // namespace
