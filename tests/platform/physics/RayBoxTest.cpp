// The box test in front of rays says "nothing to meet" only where every ray inside the box misses,
// with the rays' own filters: triggers, raycast-only colliders, an ignored body.
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

#include <functional>

namespace {

class RayBoxTest : public sctest::TestWorld {
protected:
  sc::BoxCollider& box(const char* name, glm::vec3 at) {
    sc::GameObject& o = world.createObject(name);
    o.transform().setPosition(at);
    auto& c = o.addComponent<sc::BoxCollider>();
    c.size = glm::vec3(2.0f);
    return c;
  }
};

TEST_F(RayBoxTest, a_clear_box_means_every_ray_inside_it_misses) {
  box("Wall", {10, 1, 0});
  box("Zone", {-10, 1, 0}).isTrigger = true;
  box("Shell", {0, 1, 10}).raycastOnly = true;
  sc::GameObject& car = box("Car", {0, 1, -10}).gameObject();
  car.addComponent<sc::Rigidbody>().isKinematic = true;
  frames(1);
  sc::PhysicsWorld& physics = world.system<sc::PhysicsWorld>();

  struct Case {
    const char* what;
    glm::vec3 lo, hi;
    std::function<void(sc::QueryOptions&)> options;
    bool mayHit;
  };
  const auto none = [](sc::QueryOptions&) {};
  const Case cases[] = {
      {"open ground", {-4, 1, -4}, {4, 1, 4}, none, false},
      {"reaching the wall", {0, 1, -0.5f}, {9.5f, 1, 0.5f}, none, true},
      {"stopping short of the wall", {0, 1, -0.5f}, {8.5f, 1, 0.5f}, none, false},
      {"over the wall's top", {8, 2.5f, -0.5f}, {12, 2.5f, 0.5f}, none, false},
      {"through a trigger", {-12, 1, -0.5f}, {-4, 1, 0.5f}, none, false},
      {"through a trigger, triggers asked for",
       {-12, 1, -0.5f},
       {-4, 1, 0.5f},
       [](sc::QueryOptions& o) { o.hitTriggers = true; },
       true},
      {"through a raycast-only shell", {-0.5f, 1, 4}, {0.5f, 1, 12}, none, true},
      {"through the shell, raycast-only left out",
       {-0.5f, 1, 4},
       {0.5f, 1, 12},
       [](sc::QueryOptions& o) { o.hitRaycastOnly = false; },
       false},
      {"through a body", {-0.5f, 1, -12}, {0.5f, 1, -4}, none, true},
      {"through the body it ignores",
       {-0.5f, 1, -12},
       {0.5f, 1, -4},
       [&](sc::QueryOptions& o) { o.ignore = car.getComponent<sc::Rigidbody>(); },
       false},
      {"corners given the other way round", {9.5f, 1, 0.5f}, {0, 1, -0.5f}, none, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sc::QueryOptions q;
    c.options(q);
    const bool mayHit = physics.raysMayHitIn(c.lo, c.hi, q);
    EXPECT_EQ(mayHit, c.mayHit);
    // Rays along and across the box, corner to corner: where it says clear, all of them miss.
    const glm::vec3 lo = glm::min(c.lo, c.hi), hi = glm::max(c.lo, c.hi);
    bool anyHit = false;
    for (int i = 0; i <= 4; ++i) {
      const float t = float(i) / 4.0f;
      const glm::vec3 from{lo.x, lo.y, lo.z + (hi.z - lo.z) * t};
      const glm::vec3 to{hi.x, hi.y, hi.z - (hi.z - lo.z) * t};
      sc::RaycastHit hit;
      if (glm::distance(from, to) > 1e-3f &&
          physics.raycast(from, to - from, glm::distance(from, to), hit, q))
        anyHit = true;
    }
    if (!mayHit) EXPECT_FALSE(anyHit);
    if (c.mayHit) EXPECT_TRUE(anyHit) << "the case should put a collider in the rays' way";
  }
}

}  // namespace
