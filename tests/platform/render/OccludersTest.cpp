// What the draw list leaves out behind a wall: only what is wholly hidden, seen from the eye.
#include "platform/render/DrawList.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/World.h"
#include "support/TestWorld.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const glm::vec3 kEye{0, 2, 0};

// A left-handed view straight along +z, 60 degrees high, with the near plane at 0.3 m. The cases
// below are placed by hand for this view, so changing it can move them out of sight.
glm::mat4 lookingAlongZ(glm::vec3 eye = kEye) {
  return glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 500.0f) *
         glm::lookAtLH(eye, eye + glm::vec3(0, 0, 1), {0, 1, 0});
}

class OccludersTest : public sctest::TestWorld {
protected:
  // Size goes in as the object's scale, since the shapes are unit sized. The renderer is returned
  // so that a test can still change its material.
  sc::MeshRenderer& box(const char* name, glm::vec3 centre, glm::vec3 size,
                        const char* shape = "box") {
    sc::GameObject& o = world.createObject(name);
    o.transform().setLocalPosition(centre);
    o.transform().setLocalScale(size);
    auto& m = o.addComponent<sc::MeshRenderer>();
    m.mesh = shape;
    return m;
  }
  // A wall 20 m wide and 8 m high, 20 m ahead of the eye.
  sc::MeshRenderer& wall() { return box("Wall", {0, 4, 20}, {20, 8, 1}); }
  // Gathers the world, then selects for this eye, and returns the names of what is left to draw.
  // view.order holds indices into list.items(), so they mean something only until the next gather.
  // The view stays filled for the test to read its batches and its occluded count.
  std::vector<std::string> drawn(const glm::mat4& vp, glm::vec3 eye = kEye) {
    list.gather(world);
    list.select(vp, 720.0f, eye, view);
    std::vector<std::string> names;
    for (int i : view.order)
      names.push_back(list.items()[std::size_t(i)].renderer->gameObject().name());
    return names;
  }
  static bool has(const std::vector<std::string>& names, const char* name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  }

  sc::DrawList list;
  sc::DrawList::View view;
};

TEST_F(OccludersTest, a_wall_hides_only_what_lies_wholly_behind_it) {
  struct Case {
    const char* what;
    glm::vec3 centre, size;
    const char* shape;
    bool hidden;
  };
  // The wall's near face is at z 19.5 and reaches x 10 and y 8. Seen from the eye at height 2, it
  // hides up to x/z = 10/19.5, about 0.513, and at z 60 up to a height of about 20.5. The post
  // runs from 14.9/30.5 = 0.489 to 15.9/29.5 = 0.539, so part of it shows, and the mast's top at
  // 30 m clears the wall.
  const Case cases[] = {
      {"a car behind the wall", {3, 1, 40}, {2, 1.5f, 4.5f}, "box", true},
      {"a tree behind the wall", {-5, 3, 35}, {2, 6, 2}, "sphere", true},
      {"a tower seen over the wall", {0, 19, 40}, {4, 2, 4}, "box", false},
      {"a house past the wall's end", {26, 2, 40}, {6, 4, 6}, "box", false},
      {"a post straddling the wall's edge, seen from the side",
       {15.4f, 2, 30},
       {1, 4, 1},
       "box",
       false},
      {"a kiosk in front of the wall", {0, 1, 12}, {2, 2, 2}, "box", false},
      {"a sign drawn on the wall's near face", {0, 4, 19.51f}, {3, 1, 0.02f}, "box", false},
      {"a mast behind the wall, its top seen over it",
       {0, 15, 60},
       {0.5f, 30, 0.5f},
       "cylinder",
       false},
  };
  wall();
  for (const Case& c : cases) box(c.what, c.centre, c.size, c.shape);
  const std::vector<std::string> names = drawn(lookingAlongZ());
  EXPECT_TRUE(has(names, "Wall"));
  int hidden = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(!has(names, c.what), c.hidden) << c.what;
    hidden += c.hidden;
  }
  // The count must match as well as the names, so an object missing for some other reason is not
  // taken for a hidden one.
  EXPECT_EQ(view.occluded, hidden);
}

TEST_F(OccludersTest, only_an_opaque_box_square_to_the_axes_and_outside_the_eye_hides) {
  struct Case {
    const char* what;
    glm::vec3 eye;
    float opacity, yaw;
    const char* shape;
    bool perspective;
    bool hides;
  };
  const Case cases[] = {
      {"an opaque box", kEye, 1.0f, 0.0f, "box", true, true},
      {"a box turned a quarter turn", kEye, 1.0f, 90.0f, "box", true, true},
      {"a see-through box", kEye, 0.5f, 0.0f, "box", true, false},
      {"a box turned at an angle", kEye, 1.0f, 30.0f, "box", true, false},
      {"a cylinder of the same size", kEye, 1.0f, 0.0f, "cylinder", true, false},
      {"an opaque box seen from inside", {0, 4, 20}, 1.0f, 0.0f, "box", true, false},
      {"an opaque box in an orthographic view", kEye, 1.0f, 0.0f, "box", false, false},
  };
  for (const Case& c : cases) {
    // Each case has a world and draw list of its own, so no wall from an earlier case can hide the
    // car.
    sc::World fresh;
    sc::GameObject& w = fresh.createObject("Wall");
    w.transform().setLocalPosition({0, 4, 20});
    // A quarter turn about Y swaps the wall's width and depth: scale it back to the same box.
    const bool quarter = c.yaw == 90.0f;
    w.transform().setLocalScale(quarter ? glm::vec3(1, 8, 40) : glm::vec3(40, 8, 1));
    w.transform().setLocalEulerAngles({0, c.yaw, 0});
    auto& m = w.addComponent<sc::MeshRenderer>();
    m.mesh = c.shape;
    m.color.a = c.opacity;
    sc::GameObject& car = fresh.createObject("Car");
    car.transform().setLocalPosition({3, 1, 40});
    car.transform().setLocalScale({2, 1.5f, 4.5f});
    // The car keeps the default mesh and stands where the case above found it hidden, so only the
    // wall and the view decide the result.
    car.addComponent<sc::MeshRenderer>();
    // The orthographic view keeps the same eye and direction, so the projection is the only
    // difference from the first case.
    const glm::mat4 vp = c.perspective
                             ? lookingAlongZ(c.eye)
                             : glm::orthoLH_NO(-30.0f, 30.0f, -30.0f, 30.0f, 0.3f, 500.0f) *
                                   glm::lookAtLH(c.eye, c.eye + glm::vec3(0, 0, 1), {0, 1, 0});
    sc::DrawList l;
    sc::DrawList::View v;
    l.gather(fresh);
    l.select(vp, 720.0f, c.eye, v);
    // One is the car alone: the wall must not count itself as hidden.
    EXPECT_EQ(v.occluded, c.hides ? 1 : 0) << c.what;
  }
}

TEST_F(OccludersTest, a_wall_the_near_plane_could_cut_hides_nothing) {
  // The eye is 0.2 m from the wall, nearer than the near plane: the wall is cut open there.
  box("Wall", {0, 4, 0.2f + 0.5f}, {40, 8, 1});
  // The wall spans z 0.2 to 1.2 and the near plane lies at 0.3, inside it. The car stands where a
  // wall farther off would hide it.
  box("Car", {3, 1, 40}, {2, 1.5f, 4.5f});
  EXPECT_TRUE(has(drawn(lookingAlongZ()), "Car"));
  EXPECT_EQ(view.occluded, 0);
}

TEST_F(OccludersTest, turned_off_nothing_is_hidden_and_the_batches_keep_their_order) {
  wall();
  // Made before the other checker box, so its material is met first in the world even when the car
  // itself is left out.
  box("Hidden", {3, 1, 40}, {2, 1.5f, 4.5f}).texture = "checker";
  box("Seen", {0, 1, 12}, {2, 2, 2}, "sphere");
  box("Also seen", {2, 1, 12}, {2, 2, 2}).texture = "checker";
  std::vector<int> on, off;
  drawn(lookingAlongZ());
  // The materials are copied out because the next call to drawn fills the same view again.
  for (const sc::DrawList::Batch& b : view.batches) on.push_back(b.material);
  list.setOcclusion(false);
  const std::vector<std::string> all = drawn(lookingAlongZ());
  for (const sc::DrawList::Batch& b : view.batches) off.push_back(b.material);
  EXPECT_TRUE(has(all, "Hidden"));
  EXPECT_EQ(view.occluded, 0);
  // The checker material comes before the sphere's with or without the hidden car.
  EXPECT_EQ(on, off);
}

}  // namespace
