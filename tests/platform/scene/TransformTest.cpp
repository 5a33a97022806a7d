#include "support/TestWorld.h"

#include <glm/gtc/epsilon.hpp>

namespace {

class TransformTest : public sctest::TestWorld {};

void expectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(TransformTest, world_position_follows_parent_rotation_and_scale) {
  sc::GameObject& parent = world.createObject("p");
  sc::GameObject& child = world.createObject("c", &parent);
  parent.transform().setPosition({10, 0, 0});
  parent.transform().setEulerAngles({0, 90, 0});
  parent.transform().setLocalScale({2, 2, 2});
  child.transform().setLocalPosition({0, 0, 1});
  // Yaw of 90 degrees turns local forward (+Z) to world +X.
  expectNear(child.transform().position(), {12, 0, 0});
  expectNear(child.transform().forward(), {1, 0, 0});
  child.transform().setPosition({10, 4, 0});
  expectNear(child.transform().localPosition(), {0, 2, 0});
}

TEST_F(TransformTest, reparenting_keeps_the_world_pose_unless_told_otherwise) {
  sc::GameObject& a = world.createObject("a");
  sc::GameObject& b = world.createObject("b");
  a.transform().setPosition({5, 0, 0});
  b.transform().setPosition({1, 2, 3});
  b.transform().setParent(&a.transform(), true);
  expectNear(b.transform().position(), {1, 2, 3});
  b.transform().setParent(nullptr, false);
  expectNear(b.transform().position(), {-4, 2, 3});
}

TEST_F(TransformTest, euler_angles_round_trip_in_z_x_y_order) {
  const glm::vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 200, 30}, {350, 10, 5}};
  for (glm::vec3 e : cases) {
    const glm::quat q = sc::quatFromEuler(e);
    const glm::quat back = sc::quatFromEuler(sc::eulerFromQuat(q));
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f) << e.x << " " << e.y << " " << e.z;
  }
  // Y then X then Z: pitching down 90 after a yaw of 90 looks straight down.
  expectNear(sc::quatFromEuler({90, 90, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
}

TEST_F(TransformTest, look_at_points_forward_at_the_target_with_up_kept_up) {
  sc::GameObject& o = world.createObject("o");
  o.transform().setPosition({0, 0, 0});
  o.transform().lookAt({-3, 0, 0});
  expectNear(o.transform().forward(), {-1, 0, 0});
  expectNear(o.transform().up(), {0, 1, 0});
  // Straight up is degenerate for a world-up look-at; it must still face the target.
  o.transform().lookAt({0, 5, 0});
  expectNear(o.transform().forward(), {0, 1, 0});
}

TEST_F(TransformTest, rotating_about_local_up_turns_the_heading) {
  sc::GameObject& o = world.createObject("o");
  o.transform().setEulerAngles({0, 0, 30});  // rolled: local up is tilted
  const glm::vec3 upBefore = o.transform().up();
  o.transform().rotate({0, 1, 0}, 90.0f, true);
  expectNear(o.transform().up(), upBefore);
}

TEST_F(TransformTest, find_follows_a_path_of_child_names) {
  sc::GameObject& root = world.createObject("root");
  sc::GameObject& a = world.createObject("a", &root);
  sc::GameObject& b = world.createObject("b", &a);
  EXPECT_EQ(root.transform().find("a/b"), &b.transform());
  EXPECT_EQ(root.transform().find("b"), nullptr);
}

TEST_F(TransformTest, a_parent_cannot_become_its_own_descendant) {
  sc::GameObject& a = world.createObject("a");
  sc::GameObject& b = world.createObject("b", &a);
  a.transform().setParent(&b.transform());
  EXPECT_EQ(a.transform().parent(), nullptr);
  EXPECT_EQ(b.transform().parent(), &a.transform());
}

}  // namespace
