// The box test in front of rays says "nothing to meet" only where every ray inside the box misses,
// with the rays' own filters: triggers, raycast-only colliders, an ignored body.
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

#include <functional>
#include <string>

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
  // Right after building, and once the unmoving objects have settled into the broadphase's tree
  // of static objects, apart from the body's.
  for (const int settled : {0, 10}) {
    frames(settled);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (settled ? ", settled" : ""));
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
      if (!mayHit) {
        EXPECT_FALSE(anyHit);
      }
      if (c.mayHit) {
        EXPECT_TRUE(anyHit) << "the case should put a collider in the rays' way";
      }
    }
  }
}

// A box's fields changed after it was built are met by the next query, each frame as a game
// might change them: grown, shrunk, moved off its centre, made a trigger, made solid again.
TEST_F(RayBoxTest, a_box_changed_after_it_was_built_is_met_as_it_is_now) {
  sc::BoxCollider& wall = box("Wall", {10, 1, 0});
  frames(1);
  sc::PhysicsWorld& physics = world.system<sc::PhysicsWorld>();
  struct Case {
    const char* what;
    std::function<void(sc::BoxCollider&)> change;
    float hitX;  // where a ray along +x from the origin meets it; 0 for a miss
  };
  const Case cases[] = {
      {"as built", [](sc::BoxCollider&) {}, 9.0f},
      {"grown",
       [](sc::BoxCollider& b) {
         b.size = {6, 2, 2};
       },
       7.0f},
      {"shrunk below the ray",
       [](sc::BoxCollider& b) {
         b.size = {6, 0.5f, 2};
       },
       0.0f},
      {"back to its height",
       [](sc::BoxCollider& b) {
         b.size = {6, 2, 2};
       },
       7.0f},
      {"centre moved nearer",
       [](sc::BoxCollider& b) {
         b.center = {-2, 0, 0};
       },
       5.0f},
      {"a trigger", [](sc::BoxCollider& b) { b.isTrigger = true; }, 0.0f},
      {"solid again", [](sc::BoxCollider& b) { b.isTrigger = false; }, 5.0f},
      {"shrunk along the ray",
       [](sc::BoxCollider& b) {
         b.size = {2, 2, 2};
       },
       7.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frames(3);  // each change is made to a box seen unchanged for a few frames
    c.change(wall);
    frames(1);
    sc::RaycastHit hit;
    const bool met = physics.raycast({0, 1.5f, 0}, {1, 0, 0}, 50.0f, hit, {});
    EXPECT_EQ(met, c.hitX > 0.0f);
    if (met && c.hitX > 0.0f) {
      EXPECT_NEAR(hit.point.x, c.hitX, 1e-3f);
    }
  }
}

}  // namespace
