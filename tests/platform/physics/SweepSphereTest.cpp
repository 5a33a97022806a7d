// Sphere sweeps and box look-ups, with the filters a chase camera uses: thin props and
// colliders on bodies can be looked past.
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

#include <algorithm>

namespace {

class SweepSphereTest : public sctest::TestWorld {
protected:
  sc::BoxCollider& box(const char* name, glm::vec3 at, glm::vec3 size) {
    sc::GameObject& o = world.createObject(name);
    o.transform().setPosition(at);
    auto& c = o.addComponent<sc::BoxCollider>();
    c.size = size;
    return c;
  }
  sc::Collider* sweep(const sc::QueryOptions& o, float* distance = nullptr) {
    sc::RaycastHit hit;
    if (!sc::Physics::sweepSphere({0, 1, 0}, {0, 0, 1}, 20.0f, 0.5f, hit, o)) return nullptr;
    if (distance) *distance = hit.distance;
    return hit.collider.get();
  }
};

TEST_F(SweepSphereTest, the_sphere_stops_its_radius_short_of_a_wall) {
  box("Wall", {0, 1, 10.5f}, {10, 4, 1});  // face at z = 10
  frames(1);
  float d = 0;
  ASSERT_NE(sweep({}, &d), nullptr);
  EXPECT_NEAR(d, 9.5f, 0.05f);
  // A sweep that starts past the wall, moving away from it, meets nothing.
  sc::RaycastHit hit;
  EXPECT_FALSE(sc::Physics::sweepSphere({0, 1, 12}, {0, 0, 1}, 20.0f, 0.5f, hit));
  // Nor does one that stops short of it.
  EXPECT_FALSE(sc::Physics::sweepSphere({0, 1, 0}, {0, 0, 1}, 9.0f, 0.5f, hit));
  // A wide sphere touches a wall a thin ray would pass beside.
  box("Post", {0.6f, 1, 5}, {0.3f, 4, 0.3f});
  frames(1);
  EXPECT_FALSE(sc::Physics::raycast({0, 1, 0}, {0, 0, 1}, 9.0f));
  ASSERT_TRUE(sc::Physics::sweepSphere({0, 1, 0}, {0, 0, 1}, 9.0f, 0.5f, hit));
  EXPECT_EQ(hit.object.get(), world.find("Post"));
  EXPECT_LT(hit.distance, 5.0f);
}

TEST_F(SweepSphereTest, thin_props_and_bodies_are_looked_past_only_when_asked) {
  sc::BoxCollider& wall = box("Wall", {0, 1, 15}, {10, 4, 1});
  sc::BoxCollider& pole = box("Pole", {0, 1, 5}, {0.3f, 4, 0.3f});
  pole.thin = true;
  sc::BoxCollider& car = box("Car", {0, 1, 10}, {2, 2, 4});
  car.gameObject().addComponent<sc::Rigidbody>().isKinematic = true;
  sc::BoxCollider& shell = box("Shell", {0, 1, 3}, {2, 2, 2});
  shell.raycastOnly = true;
  frames(1);
  struct Case {
    bool hitThin, hitBodies;
    sc::Collider* first;
  } cases[] = {
      {true, true, &pole}, {false, true, &car}, {true, false, &pole}, {false, false, &wall}};
  for (const Case& k : cases) {
    sc::QueryOptions o;
    o.hitThin = k.hitThin;
    o.hitBodies = k.hitBodies;
    EXPECT_EQ(sweep(o), k.first) << k.hitThin << k.hitBodies;
  }
  // The same filters hold for rays.
  sc::QueryOptions o;
  o.hitThin = false;
  o.hitBodies = false;
  o.hitRaycastOnly = false;
  sc::RaycastHit hit;
  ASSERT_TRUE(sc::Physics::raycast({0, 1, 0}, {0, 0, 1}, 30.0f, hit, o));
  EXPECT_EQ(hit.collider.get(), &wall);
}

TEST_F(SweepSphereTest, a_box_look_up_finds_what_stands_in_it_in_creation_order) {
  sc::BoxCollider& far = box("Far", {40, 1, 0}, {1, 2, 1});
  sc::BoxCollider& b = box("B", {3, 1, 0}, {1, 2, 1});
  sc::BoxCollider& a = box("A", {-3, 1, 0}, {1, 2, 1});
  sc::BoxCollider& moving = box("Moving", {0, 1, 3}, {1, 2, 1});
  moving.gameObject().addComponent<sc::Rigidbody>().isKinematic = true;
  sc::BoxCollider& zone = box("Zone", {0, 1, -3}, {1, 2, 1});
  zone.isTrigger = true;
  frames(1);
  const glm::vec3 lo{-5, 0, -5}, hi{5, 3, 5};
  using List = std::vector<sc::Collider*>;
  EXPECT_EQ(sc::Physics::collidersInBox(lo, hi), (List{&b, &a, &moving}));
  sc::QueryOptions staticOnly;
  staticOnly.hitBodies = false;
  EXPECT_EQ(sc::Physics::collidersInBox(hi, lo, staticOnly), (List{&b, &a}));
  sc::QueryOptions triggers;
  triggers.hitTriggers = true;
  EXPECT_EQ(sc::Physics::collidersInBox(lo, hi, triggers), (List{&b, &a, &moving, &zone}));
  // A collider moved into the box since the last step is found where it now stands.
  far.transform().setPosition({0, 1, 0});
  frames(1);
  EXPECT_EQ(sc::Physics::collidersInBox(lo, hi), (List{&far, &b, &a, &moving}));
}

}  // namespace
