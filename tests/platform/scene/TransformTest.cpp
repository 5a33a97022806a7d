/*
 * Checks poses and tree links of transforms, and the stamps and inverse matrices derived from
 * them. Simple cases compare a computed pose with one worked out by hand, within a small
 * tolerance. The stamp and matrix tests run a table of changes in order on one set of objects, so
 * an entry starts from the state the entry before it left, and moving or removing one can alter
 * what later ones mean. Around each change they compare a value read before with one read after,
 * or with a value computed afresh.
 */
#include "support/TestWorld.h"

#include <glm/gtc/epsilon.hpp>

#include <algorithm>
#include <functional>

namespace {

class TransformTest : public sctest::TestWorld {};

// Compares axis by axis, so a failure shows which coordinate is off. The default tolerance absorbs
// the rounding of float rotations.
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
  // The local offset of 1 is scaled to 2 by the parent, turned from +Z to +X by the yaw and added
  // to the parent's x of 10, which gives 12.
  child.transform().setLocalPosition({0, 0, 1});
  // Yaw of 90 degrees turns local forward (+Z) to world +X.
  expectNear(child.transform().position(), {12, 0, 0});
  // A direction stays of unit length: the parent's scale of 2 must not show in it.
  expectNear(child.transform().forward(), {1, 0, 0});
  // The same chain run backwards: the world offset from the parent is (0, 4, 0), the yaw leaves Y
  // alone, and dividing by the scale of 2 gives a local y of 2.
  child.transform().setPosition({10, 4, 0});
  expectNear(child.transform().localPosition(), {0, 2, 0});
}

TEST_F(TransformTest, reparenting_keeps_the_world_pose_unless_told_otherwise) {
  sc::GameObject& a = world.createObject("a");
  sc::GameObject& b = world.createObject("b");
  a.transform().setPosition({5, 0, 0});
  b.transform().setPosition({1, 2, 3});
  // Keeping the world pose means new local values: with the parent at x = 5, the local x becomes 1
  // - 5 = -4.
  b.transform().setParent(&a.transform(), true);
  expectNear(b.transform().position(), {1, 2, 3});
  // With false the local values are kept instead, so the -4 worked out above becomes the world x
  // once there is no parent.
  b.transform().setParent(nullptr, false);
  expectNear(b.transform().position(), {-4, 2, 3});
}

TEST_F(TransformTest, euler_angles_round_trip_in_z_x_y_order) {
  const glm::vec3 cases[] = {{0, 0, 0},  {30, 0, 0},    {0, 45, 0},
                             {0, 0, 60}, {10, 200, 30}, {350, 10, 5}};
  for (glm::vec3 e : cases) {
    const glm::quat q = sc::quatFromEuler(e);
    // The trip is judged by the rotation and not by the angles, because different angle triples
    // can describe the same rotation.
    const glm::quat back = sc::quatFromEuler(sc::eulerFromQuat(q));
    // q and -q are the same rotation, so the dot product may come out as 1 or -1; hence the
    // absolute value.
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
  // The last argument picks the object's own space. Turning about its own up axis leaves that axis
  // where it is, while a turn about world Y would swing the tilted axis round.
  o.transform().rotate({0, 1, 0}, 90.0f, true);
  expectNear(o.transform().up(), upBefore);
}

TEST_F(TransformTest, find_follows_a_path_of_child_names) {
  sc::GameObject& root = world.createObject("root");
  sc::GameObject& a = world.createObject("a", &root);
  sc::GameObject& b = world.createObject("b", &a);
  EXPECT_EQ(root.transform().find("a/b"), &b.transform());
  // The path starts at the direct children, and b is a grandchild, so its bare name finds nothing.
  EXPECT_EQ(root.transform().find("b"), nullptr);
}

TEST_F(TransformTest, a_parent_cannot_become_its_own_descendant) {
  sc::GameObject& a = world.createObject("a");
  sc::GameObject& b = world.createObject("b", &a);
  // This would close a ring of a under b under a, and a walk up the parents would not end. The
  // call has to leave both links as they were.
  a.transform().setParent(&b.transform());
  EXPECT_EQ(a.transform().parent(), nullptr);
  EXPECT_EQ(b.transform().parent(), &a.transform());
}

TEST_F(TransformTest, the_world_stamp_changes_with_every_change_along_the_chain_and_only_then) {
  sc::GameObject& top = world.createObject("top");
  sc::GameObject& mid = world.createObject("mid", &top);
  sc::GameObject& leaf = world.createObject("leaf", &mid);
  sc::GameObject& below = world.createObject("below", &leaf);
  sc::GameObject& aside = world.createObject("aside");
  sc::Transform &t = top.transform(), &m = mid.transform(), &l = leaf.transform();
  // The entries share the transforms and run from top to bottom. Some exist to prepare the next:
  // the angle of 45 is set once as a change so that setting it again can be tested as none.
  struct Case {
    const char* name;
    std::function<void()> change;
    bool counts;  // whether the leaf's world stamp must change
  } cases[] = {
      {"local_position",
       [&] {
         l.setLocalPosition({1, 0, 0});
       },
       true},
      {"local_rotation", [&] { l.setLocalRotation(glm::quat(0, 0, 1, 0)); }, true},
      {"local_scale",
       [&] {
         l.setLocalScale({2, 2, 2});
       },
       true},
      {"local_euler_angles",
       [&] {
         l.setLocalEulerAngles({0, 30, 0});
       },
       true},
      {"world_position",
       [&] {
         l.setPosition({0, 1, 0});
       },
       true},
      {"world_rotation", [&] { l.setRotation(glm::quat(1, 0, 0, 0)); }, true},
      {"world_euler_angles",
       [&] {
         l.setEulerAngles({10, 0, 0});
       },
       true},
      {"rotate_in_self_space",
       [&] {
         l.rotate({0, 1, 0}, 5, true);
       },
       true},
      {"rotate_in_world_space",
       [&] {
         l.rotate({0, 1, 0}, 5, false);
       },
       true},
      {"translate",
       [&] {
         l.translate({0, 0, 1});
       },
       true},
      {"look_at",
       [&] {
         l.lookAt({5, 5, 5});
       },
       true},
      {"the_parents_position",
       [&] {
         // The leaf's local values stay the same here, yet its world pose moves with its parent,
         // so the world stamp has to take in the ancestors.
         m.setLocalPosition({0, 3, 0});
       },
       true},
      {"the_grandparents_rotation",
       [&] {
         t.rotate({1, 0, 0}, 10);
       },
       true},
      {"reparented_keeping_the_world_pose", [&] { l.setParent(&aside.transform(), true); }, true},
      {"reparented_back_keeping_local_values", [&] { l.setParent(&m, false); }, true},
      {"the_parent_reparented", [&] { m.setParent(nullptr); }, true},
      {"the_parent_put_back", [&] { m.setParent(&t); }, true},
      {"a_child_moved",
       [&] {
         below.transform().setLocalPosition({4, 0, 0});
       },
       false},
      {"an_unrelated_object_moved",
       [&] {
         aside.transform().setPosition({9, 9, 9});
       },
       false},
      {"reparented_to_the_same_parent", [&] { l.setParent(&m); }, false},
      // A set to what it already holds is no change; a -0 for a 0 is one.
      {"the_same_local_position_again", [&] { l.setLocalPosition(l.localPosition()); }, false},
      {"the_same_scale_again", [&] { l.setLocalScale(l.localScale()); }, false},
      {"the_parent_set_where_it_is", [&] { m.setLocalPosition(m.localPosition()); }, false},
      {"an_angle",
       [&] {
         l.setLocalEulerAngles({0, 45, 0});
       },
       true},
      {"the_same_angle_again",
       [&] {
         l.setLocalEulerAngles({0, 45, 0});
       },
       false},
      {"a_position",
       [&] {
         l.setLocalPosition({1, 0, 0});
       },
       true},
      {"a_minus_zero_for_its_zero",
       [&] {
         // Ordinary float comparison calls -0 and 0 equal, so a check with == alone would miss
         // this change. The position set just before supplies the 0 that is replaced.
         l.setLocalPosition({1, -0.0f, 0});
       },
       true},
      {"read_in_every_way", [&] { (void)l.localToWorld(), (void)l.position(), (void)l.forward(); },
       false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Read right before the change, so the effects of earlier entries do not count. The test asks
    // just whether the stamp differs, not by how much.
    const std::uint64_t before = l.worldStamp();
    k.change();
    EXPECT_EQ(l.worldStamp() != before, k.counts);
  }
  // The leaf's world stamp is the newest one along its chain.
  EXPECT_EQ(l.worldStamp(), std::max({t.stamp(), m.stamp(), l.stamp()}));
}

// A root's subtree stamp tells that nothing under it changed: every change of a pose or of the
// tree below it moves it, and nothing else does.
TEST_F(TransformTest, a_subtree_stamp_moves_with_every_change_below_and_only_then) {
  sc::GameObject& city = world.createObject("city");
  sc::GameObject& block = world.createObject("block", &city);
  sc::GameObject& shelf = world.createObject("shelf", &block);
  sc::GameObject& yard = world.createObject("yard");
  sc::Transform &c = city.transform(), &b = block.transform(), &s = shelf.transform(),
                &y = yard.transform();
  struct Case {
    const char* name;
    std::function<void()> change;
    // A stamp covers a transform and what lies below it, not what lies above. Moving the city
    // therefore moves the city's stamp and leaves the block's alone.
    bool city, block, yard;  // whose subtree stamps must move
  } cases[] = {
      {"a_leaf_moved",
       [&] {
         s.setLocalPosition({1, 0, 0});
       },
       true, true, false},
      {"the_middle_turned",
       [&] {
         b.rotate({0, 1, 0}, 30);
       },
       true, true, false},
      {"the_root_moved",
       [&] {
         c.setPosition({0, 0, 5});
       },
       true, false, false},
      {"a_leaf_moved_to_another_root", [&] { s.setParent(&y, false); }, true, true, true},
      {"moved_under_the_other_root",
       [&] {
         // The shelf now hangs under the yard, so its old ancestors must no longer notice it. Once
         // the yard itself is put under the block, all three stamps have to move.
         s.setLocalPosition({2, 0, 0});
       },
       false, false, true},
      {"the_other_root_put_under_the_first", [&] { y.setParent(&b, true); }, true, true, true},
      {"set_where_it_is", [&] { s.setLocalPosition(s.localPosition()); }, false, false, false},
      {"an_object_made_under_the_root", [&] { (void)world.createObject("crate", &block); }, true,
       true, false},
      {"read_in_every_way", [&] { (void)s.localToWorld(), (void)s.position(); }, false, false,
       false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const std::uint64_t city0 = c.subtreeStamp(), block0 = b.subtreeStamp(),
                        yard0 = y.subtreeStamp();
    k.change();
    EXPECT_EQ(c.subtreeStamp() != city0, k.city);
    EXPECT_EQ(b.subtreeStamp() != block0, k.block);
    EXPECT_EQ(y.subtreeStamp() != yard0, k.yard);
    // Never older than a stamp below it.
    const sc::Transform* top = &s;
    while (top->parent()) top = top->parent();
    // The root is looked up again for each entry, since the shelf changes trees on the way through
    // the table.
    EXPECT_GE(top->subtreeStamp(), s.worldStamp());
  }
}

// A parent's inverse world matrix is kept for its children placed in world space; after any
// change, and after its last child has gone, it is the inverse of the matrix as it is then.
TEST_F(TransformTest, the_inverse_world_matrix_follows_every_change) {
  sc::GameObject& lift = world.createObject("lift");
  sc::GameObject& cab = world.createObject("cab", &lift);
  sc::GameObject& rider = world.createObject("rider", &cab);
  sc::Transform &l = lift.transform(), &c = cab.transform(), &r = rider.transform();
  struct Case {
    const char* name;
    std::function<void()> change;
  } cases[] = {
      {"as_made", [] {}},
      {"the_cab_moved",
       [&] {
         c.setLocalPosition({0, 3, 0});
       }},
      {"the_lift_turned",
       [&] {
         // Nothing in the cab itself changes here, yet its world matrix does, so the turn must
         // also reach an inverse kept lower down.
         l.rotate({0, 1, 0}, 90);
       }},
      {"the_rider_placed_in_the_world",
       [&] {
         r.setPosition({1, 2, 3});
       }},
      {"the_rider_gone", [&] { r.setParent(nullptr); }},
      {"the_cab_moved_with_no_child",
       [&] {
         // The cab has no child now, so an update that went by way of the children would miss this
         // move.
         c.setLocalPosition({5, 0, 0});
       }},
      {"the_lift_moved_with_no_child_below_the_cab",
       [&] {
         l.setPosition({0, 0, 7});
       }},
      {"the_rider_back", [&] { r.setParent(&c, false); }},
  };
  // Both inverses are asked for after every step. A kept matrix is thus likely to exist when the
  // next change comes, and that change must make it out of date.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    k.change();
    // The comparison is exact: the result must equal a fresh inverse of the present matrix, not
    // merely come close to it.
    EXPECT_EQ(c.worldToLocal(), glm::inverse(c.localToWorld()));
    EXPECT_EQ(l.worldToLocal(), glm::inverse(l.localToWorld()));
  }
  // Placed in world space under a moved parent, the rider is where it was put.
  r.setPosition({4, 5, 6});
  // A tolerance is needed here, because the position passes through the parent's inverse and back
  // through its matrix, with rounding on both ways.
  EXPECT_TRUE(glm::all(glm::epsilonEqual(r.position(), glm::vec3(4, 5, 6), 1e-4f)));
}

}  // namespace
