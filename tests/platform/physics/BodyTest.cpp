/*
 * Runs small scenes through the physics world and checks where bodies end up, how fast they move
 * and what rays meet. A test builds objects with colliders and rigid bodies, advances the world by
 * frames, then reads the transforms and velocities that the steps wrote back. The expected values
 * take one frame as one step of 0.02 seconds. Changes made between frames, such as a push, a new
 * position or a switch to kinematic, are judged after a later step, while rays query the scene
 * directly.
 */
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Reflection.h"
#include "support/TestWorld.h"

#include <cmath>

namespace {

// Shared scene pieces. The resting heights in the tests follow from their sizes: the ground's top
// is at y = 0, so a crate one unit high comes to rest with its centre at 0.5.
class BodyTest : public sctest::TestWorld {
protected:
  // The box is 1 high and centred at -0.5, which puts its top face at exactly y = 0. The "Road"
  // tag is what the downward raycast case expects to read back.
  sc::GameObject& ground() {
    sc::GameObject& g = world.createObject("Ground");
    g.setTag("Road");
    g.transform().setPosition({0, -0.5f, 0});
    g.addComponent<sc::BoxCollider>().size = {40, 1, 40};
    return g;
  }
  // The mass of 2 enters the expected velocities of the force cases, so changing it here breaks
  // them. Passing false for gravity leaves pushes and set velocities as the sole cause of motion.
  sc::GameObject& crate(const std::string& name, glm::vec3 at, bool gravity = true) {
    sc::GameObject& o = world.createObject(name);
    o.transform().setPosition(at);
    o.addComponent<sc::BoxCollider>();
    auto& rb = o.addComponent<sc::Rigidbody>();
    rb.useGravity = gravity;
    rb.mass = 2.0f;
    return o;
  }
  // The result of getComponent is dereferenced unchecked, so the object must already have a
  // Rigidbody.
  static sc::Rigidbody& body(sc::GameObject& o) { return *o.getComponent<sc::Rigidbody>(); }
};

TEST_F(BodyTest, a_crate_falls_and_comes_to_rest_on_the_ground) {
  ground();
  sc::GameObject& c = crate("Crate", {0, 3, 0});
  frames(150);
  EXPECT_NEAR(c.transform().position().y, 0.5f, 0.02f);
  EXPECT_LT(glm::length(body(c).velocity), 0.05f);
}

TEST_F(BodyTest, a_crate_asleep_on_a_shelf_falls_when_the_shelf_goes) {
  ground();
  sc::GameObject& shelf = world.createObject("Shelf");
  shelf.transform().setPosition({0, 2, 0});
  shelf.addComponent<sc::BoxCollider>().size = {2, 0.2f, 2};
  sc::GameObject& c = crate("Crate", {0, 3, 0});
  // The shelf's top is at 2.1, so the crate settles at about 2.6 and has time to fall asleep.
  // Switching the shelf off must then wake it, since a sleeping body left alone would hang in the
  // air.
  frames(200);
  ASSERT_TRUE(body(c).isSleeping());
  shelf.setActive(false);
  frames(100);
  EXPECT_NEAR(c.transform().position().y, 0.5f, 0.02f);
}

TEST_F(BodyTest, a_kinematic_body_holds_its_place_and_falls_again_when_released) {
  ground();
  sc::GameObject& c = crate("Crate", {0, 3, 0});
  // The crate gathers falling speed first, so the hold is tested on a moving body and not on one
  // already at rest.
  frames(10);
  body(c).setKinematic(true);
  frames(1);
  const glm::vec3 held = c.transform().position();
  for (int i = 0; i < 50; ++i) {
    body(c).addForce({0, 0, 500});
    frames(1);
  }
  EXPECT_EQ(c.transform().position(), held);
  // The game moves a kinematic body by its transform; the body follows it.
  c.transform().setPosition({2, 2, 0});
  // This moves the body about 2 units within one step, a very high speed if it were read as
  // velocity. The bounds after the release allow for about one step of gravity, roughly -0.2, and
  // rule out such a leftover.
  frames(1);
  EXPECT_EQ(c.transform().position(), glm::vec3(2, 2, 0));
  body(c).setKinematic(false);
  frames(1);
  EXPECT_LT(body(c).velocity.y, 0.0f);
  EXPECT_GT(body(c).velocity.y, -0.5f);  // released at rest, not with its scripted motion
  frames(120);
  EXPECT_NEAR(c.transform().position().y, 0.5f, 0.02f);
}

TEST_F(BodyTest, forces_and_impulses_change_velocity_by_their_mode) {
  struct Case {
    sc::ForceMode mode;
    // With a step of 0.02 the four modes give 0.1, 0.2, 5 and 10: a force is scaled by time and
    // divided by mass, an acceleration is scaled by time alone, an impulse is divided by mass
    // alone, and a velocity change is taken as it is.
    float expected;  // velocity change along x from a push of 10 on a 2 kg body
  } cases[] = {{sc::ForceMode::Force, 10 * 0.02f / 2},
               {sc::ForceMode::Acceleration, 10 * 0.02f},
               {sc::ForceMode::Impulse, 10 / 2.0f},
               {sc::ForceMode::VelocityChange, 10}};
  for (const Case& k : cases) {
    sc::GameObject& c = crate("Crate", {0, 10, 0}, false);
    frames(1);
    body(c).addForce({10, 0, 0}, k.mode);
    frames(1);
    EXPECT_NEAR(body(c).velocity.x, k.expected, 1e-4f) << static_cast<int>(k.mode);
    frames(3);  // a continuous force lasts one step only
    EXPECT_NEAR(body(c).velocity.x, k.expected, 1e-4f) << static_cast<int>(k.mode);
    // The next crate is made at the same spot, so this one must be gone first or the two would
    // overlap and push each other apart.
    world.destroy(c);
    frames(1);
  }
}

TEST_F(BodyTest, moving_a_dynamic_body_teleports_it_and_keeps_its_velocity) {
  sc::GameObject& c = crate("Crate", {0, 10, 0}, false);
  body(c).setVelocity({1, 0, 0});
  frames(5);
  // After the jump one step still runs at velocity 1, which adds 1 * 0.02 to the new x and gives
  // -19.98.
  c.transform().setPosition({-20, 3, 0});
  frames(1);
  EXPECT_NEAR(c.transform().position().x, -20 + 0.02f, 1e-4f);
  EXPECT_NEAR(body(c).velocity.x, 1.0f, 1e-4f);
}

TEST_F(BodyTest, raycasts_find_the_nearest_collider_and_its_tag_within_their_length) {
  ground();
  sc::GameObject& wall = world.createObject("Wall");
  wall.setTag("Obstacle");
  wall.transform().setPosition({0, 1, 8});
  wall.addComponent<sc::BoxCollider>().size = {4, 2, 1};
  sc::GameObject& zone = world.createObject("Zone");
  zone.transform().setPosition({0, 1, 4});
  zone.addComponent<sc::BoxCollider>().isTrigger = true;

  // The wall spans z = 7.5 to 8.5 and the trigger zone z = 3.5 to 4.5, so rays from the origin
  // along z meet them at 7.5 and 3.5. A length of 7.4 ends just before the wall.
  struct Case {
    const char* name;
    glm::vec3 from, dir;
    float length;
    bool triggers;
    const char* tag;  // nullptr: no hit
    float distance;
  } cases[] = {
      {"ahead_hits_the_wall", {0, 1, 0}, {0, 0, 1}, 10, false, "Obstacle", 7.5f},
      {"too_short_misses", {0, 1, 0}, {0, 0, 1}, 7.4f, false, nullptr, 0},
      {"direction_need_not_be_unit", {0, 1, 0}, {0, 0, 5}, 10, false, "Obstacle", 7.5f},
      {"triggers_when_asked", {0, 1, 0}, {0, 0, 1}, 10, true, "Untagged", 3.5f},
      {"down_hits_the_road", {3, 5, 3}, {0, -1, 0}, 10, false, "Road", 5},
      {"from_inside_the_wall_skips_it", {0, 1, 8}, {0, 0, 1}, 10, false, nullptr, 0},
      {"sideways_misses", {0, 1, 0}, {1, 0, 0}, 10, false, nullptr, 0},
      {"zero_direction_misses", {0, 1, 0}, {0, 0, 0}, 10, false, nullptr, 0},
  };
  // No frame has run since the objects were made, so the queries must find colliders that no step
  // has seen yet.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    sc::QueryOptions q;
    q.hitTriggers = k.triggers;
    sc::RaycastHit hit;
    const bool got = sc::Physics::raycast(k.from, k.dir, k.length, hit, q);
    ASSERT_EQ(got, k.tag != nullptr);
    if (!got) continue;
    EXPECT_EQ(hit.tag(), k.tag);
    EXPECT_NEAR(hit.distance, k.distance, 1e-3f);
    EXPECT_EQ(hit.object.get(), &hit.collider->gameObject());
  }
}

TEST_F(BodyTest, a_ray_can_leave_out_its_own_body) {
  sc::GameObject& car = crate("Car", {0, 10, 0}, false);
  sc::GameObject& other = crate("Other", {0, 10, 5}, false);
  frames(1);
  sc::RaycastHit hit;
  sc::QueryOptions q;
  q.ignore = &body(car);
  ASSERT_TRUE(sc::Physics::raycast({0, 10, -3}, {0, 0, 1}, 20, hit, q));
  EXPECT_EQ(hit.object.get(), &other);
  // The same ray without the filter meets the car, which proves the car stood in the way above.
  ASSERT_TRUE(sc::Physics::raycast({0, 10, -3}, {0, 0, 1}, 20, hit));
  EXPECT_EQ(hit.object.get(), &car);
}

TEST_F(BodyTest, a_copy_of_a_body_gets_bodies_of_its_own) {
  sc::GameObject& rocket = crate("Rocket", {0, 10, 0}, false);
  frames(1);
  // The rocket has been through a step before it is cloned, so its body already exists in the
  // physics world. The copy must get a new one and not share it, or the push would move both.
  sc::GameObject& copy = sc::cloneObject(rocket, nullptr);
  copy.transform().setPosition({5, 10, 0});
  body(copy).addForce({-100, 0, 0});
  frames(1);
  EXPECT_EQ(world.system<sc::PhysicsWorld>().bodyCount(), 2u);
  EXPECT_EQ(rocket.transform().position(), glm::vec3(0, 10, 0));
  EXPECT_LT(body(copy).velocity.x, 0.0f);
  EXPECT_EQ(body(rocket).velocity, glm::vec3(0.0f));
  sc::RaycastHit hit;
  ASSERT_TRUE(sc::Physics::raycast({5, 20, 0}, {0, -1, 0}, 20, hit));
  EXPECT_EQ(hit.object.get(), &copy);
}

TEST_F(BodyTest, a_sphere_rests_on_a_static_mesh) {
  sc::GameObject& road = world.createObject("Road");
  auto& mesh = road.addComponent<sc::MeshCollider>();
  // Two triangles form a 20 by 20 square at y = 0, both wound so that their normals point up. The
  // ball comes down at x = z = 1, on the diagonal edge they share.
  mesh.setMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 2, 1, 0, 3, 2});
  sc::GameObject& ball = world.createObject("Ball");
  ball.transform().setPosition({1, 2, 1});
  ball.addComponent<sc::SphereCollider>().radius = 0.25f;
  ball.addComponent<sc::Rigidbody>();
  frames(150);
  EXPECT_NEAR(ball.transform().position().y, 0.25f, 0.02f);
}

TEST_F(BodyTest, bad_collider_data_is_reported_once_and_left_out) {
  sc::GameObject& road = world.createObject("Road");
  auto& mesh = road.addComponent<sc::MeshCollider>();
  mesh.setMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}}, {0, 2, 7});
  sc::GameObject& c = crate("Crate", {0, 3, 0});
  body(c).mass = 0;
  frames(10);
  EXPECT_FALSE(sc::Physics::raycast({5, 5, 5}, {0, -1, 0}, 10));
  EXPECT_TRUE(logged(
      "physics: MeshCollider on \"Road\" has index 7 outside its 3 vertices; it is left out"));
  EXPECT_TRUE(logged("physics: Rigidbody on \"Crate\" has mass 0; using 1"));
  // Ten steps ran with both faults in place, so a total of two lines shows that neither report is
  // repeated on each step.
  EXPECT_EQ(logLines().size(), 2u);
  EXPECT_LT(c.transform().position().y, 3.0f);  // it still falls, with the mass it was given
}

TEST_F(BodyTest, a_position_that_is_not_a_number_is_reported_and_held) {
  ground();
  sc::GameObject& bad = crate("Bad", {0, 0.5f, 0});
  sc::GameObject& good = crate("Good", {5, 3, 0});
  frames(5);
  bad.transform().setPosition({std::nanf(""), 1, 0});
  frames(100);
  // Comparing the whole log checks that a hundred steps with the bad position give one line. The
  // other crate must still land normally, so the bad value may not spread through the simulation.
  EXPECT_EQ(logLines(), std::vector<std::string>{"physics: \"Bad\" has a position or rotation that "
                                                 "is not a number; it is held where it was"});
  EXPECT_NEAR(good.transform().position().y, 0.5f, 0.02f);
  sc::RaycastHit hit;
  ASSERT_TRUE(sc::Physics::raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
  EXPECT_EQ(hit.object.get(), &bad);  // still where it stood
  // A valid position must end the hold, and the crate is simulated again from there.
  bad.transform().setPosition({0, 0.5f, 0});
  frames(5);
  EXPECT_NEAR(bad.transform().position().y, 0.5f, 0.02f);
}

TEST_F(BodyTest, the_same_pushes_give_the_same_positions_on_two_runs) {
  // Each run builds its own world, so nothing carries over from the first to the second. It
  // returns copied positions because the crate pointers are of no use once that world is gone.
  auto run = [] {
    sc::World w;
    sc::GameObject& g = w.createObject("Ground");
    g.transform().setPosition({0, -0.5f, 0});
    g.addComponent<sc::BoxCollider>().size = {40, 1, 40};
    std::vector<sc::GameObject*> crates;
    for (int i = 0; i < 12; ++i) {
      sc::GameObject& o = w.createObject("Crate");
      // The crates start 0.1 apart in height and shifted sideways in a repeating pattern, so they
      // land unevenly on one another and the result depends on many contacts being solved in the
      // same order.
      o.transform().setPosition({0.3f * (i % 3), 1.0f + 1.1f * i, 0.2f * (i % 2)});
      o.addComponent<sc::BoxCollider>();
      o.addComponent<sc::Rigidbody>();
      crates.push_back(&o);
    }
    for (int f = 0; f < 200; ++f) {
      if (f == 50)
        crates[5]->getComponent<sc::Rigidbody>()->addForce({300, 0, 0}, sc::ForceMode::Impulse);
      w.step(0.02);
    }
    std::vector<glm::vec3> out;
    for (auto* o : crates) out.push_back(o->transform().position());
    return out;
  };
  const auto a = run();
  const auto b = run();
  // The comparison is exact, with no tolerance, because even a last-digit difference would mean
  // the runs had parted.
  EXPECT_EQ(a, b);
  EXPECT_GT(std::abs(a[5].x), 0.5f);  // the push really moved things
}

}  // namespace
