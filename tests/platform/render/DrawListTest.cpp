// What each camera is given to draw: world matrices, the meshes in view, and their batches.
#include "platform/render/DrawList.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestWorld.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// The renderer's camera conventions: left-handed, depth -1..1.
glm::mat4 perspective(glm::vec3 eye, glm::vec3 target, float fovDeg = 60.0f,
                      float farClip = 100.0f) {
  // Multiplies projection by view, so the result takes world positions to clip space. At 60
  // degrees and 16:9 the view reaches about 0.58 units up and down and 1.03 to each side per unit
  // of distance. The up vector is +y, so the target must not lie straight above or below the eye.
  return glm::perspectiveLH_NO(glm::radians(fovDeg), 16.0f / 9.0f, 0.3f, farClip) *
         glm::lookAtLH(eye, target, {0, 1, 0});
}

class DrawListTest : public sctest::TestWorld {
protected:
  // The position and scale are local to the parent, or to the world when there is none. The
  // returned component lets a test change colour, layer or turn afterwards.
  sc::MeshRenderer& mesh(const char* name, glm::vec3 pos, glm::vec3 scale = glm::vec3(1.0f),
                         const char* shape = "box", const char* texture = "",
                         sc::GameObject* parent = nullptr) {
    sc::GameObject& o = world.createObject(name, parent);
    o.transform().setLocalPosition(pos);
    o.transform().setLocalScale(scale);
    auto& m = o.addComponent<sc::MeshRenderer>();
    m.mesh = shape;
    m.texture = texture;
    return m;
  }
  // Names of the objects in view, in drawing order.
  std::vector<std::string> drawn(const glm::mat4& viewProj, glm::vec3 eye) {
    // Gathers afresh on each call, so changes made since the last one are seen. gather() must come
    // before select(), which picks from the gathered items for one camera.
    list.gather(world);
    list.select(viewProj, 720.0f, eye, view);
    std::vector<std::string> names;
    // The order holds indices into the list's items, not the items themselves, so they have
    // meaning only until the next gather.
    for (int i : view.order)
      names.push_back(list.items()[std::size_t(i)].renderer->gameObject().name());
    return names;
  }
  bool seen(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  }

  sc::DrawList list;
  sc::DrawList::View view;
};

TEST_F(DrawListTest, world_matrices_are_exactly_the_transforms_own) {
  sc::GameObject& root = world.createObject("Root");
  root.transform().setLocalPosition({10, 2, -4});
  root.transform().setLocalEulerAngles({0, 35, 10});
  root.transform().setLocalScale({2, 1, 3});
  sc::GameObject& arm = world.createObject("Arm", &root);
  arm.transform().setLocalPosition({1, 0.5f, 0});
  arm.transform().setLocalEulerAngles({20, 0, -15});
  sc::MeshRenderer& a = mesh("Hand", {0, 1, 2}, {0.5f, 0.5f, 4}, "box", "", &arm);
  sc::MeshRenderer& b = mesh("Thumb", {0.2f, 0, 0}, {1, 1, 1}, "cone", "", &arm);
  // This renderer is added last, on the parent of the other two. It makes the third item, and the
  // checks at the end show that being the parent does not put it ahead of Hand and Thumb.
  arm.addComponent<sc::MeshRenderer>();

  list.gather(world);
  ASSERT_EQ(list.items().size(), 3u);
  for (const sc::DrawList::Item& it : list.items()) {
    // Compared with exact equality, so a matrix that is merely close to the transform's own fails.
    // The chain mixes turns with uneven scales, which makes any shortcut in the multiplication
    // show.
    const glm::mat4 want = it.renderer->transform().localToWorld();
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r)
        EXPECT_EQ(it.model[c][r], want[c][r])
            << it.renderer->gameObject().name() << " [" << c << "][" << r << "]";
  }
  EXPECT_EQ(list.items()[0].renderer, &a);
  EXPECT_EQ(list.items()[1].renderer, &b);
}

TEST_F(DrawListTest, only_meshes_whose_box_reaches_into_the_view_are_drawn) {
  const glm::vec3 eye{0, 2, 0};
  const glm::mat4 vp = perspective(eye, {0, 2, 10});
  struct Case {
    const char* name;
    glm::vec3 pos, scale, euler;
    bool seen;
  };
  // At z = 10 the view reaches about 10.3 to each side. The box at x = -11 has its centre outside,
  // but its width of 4 brings its right end to -9, inside. The road at x = -40 spans -140 to 60.
  // Turned by 90 degrees it runs along z from -70 to 130 and enters the widening view farther out.
  // At x = -300 the turned road stays out, since even at the far plane the view reaches only about
  // 103.
  const Case cases[] = {
      {"ahead", {0, 2, 10}, {1, 1, 1}, {0, 0, 0}, true},
      {"behind", {0, 2, -10}, {1, 1, 1}, {0, 0, 0}, false},
      {"past the far plane", {0, 2, 120}, {1, 1, 1}, {0, 0, 0}, false},
      {"straddling the far plane", {0, 2, 100}, {10, 10, 10}, {0, 0, 0}, true},
      {"far off to the left", {-60, 2, 10}, {1, 1, 1}, {0, 0, 0}, false},
      {"just inside the left edge", {-11, 2, 10}, {4, 1, 1}, {0, 0, 0}, true},
      {"high overhead", {0, 40, 10}, {1, 1, 1}, {0, 0, 0}, false},
      // Centres outside the view: the boxes follow the scale and the turn.
      {"a long road lying across the view", {-40, 0, 30}, {200, 0.1f, 4}, {0, 0, 0}, true},
      {"the same road turned along the view", {-40, 0, 30}, {200, 0.1f, 4}, {0, 90, 0}, true},
      {"a road far to the side turned along it", {-300, 0, 30}, {200, 0.1f, 4}, {0, 90, 0}, false},
      {"that road turned across the view", {-300, 0, 30}, {800, 0.1f, 4}, {0, 0, 0}, true},
      {"the camera inside a big box", {0, 0, 0}, {50, 50, 50}, {0, 0, 0}, true},
  };
  for (const Case& c : cases) {
    sc::MeshRenderer& m = mesh(c.name, c.pos, c.scale);
    m.transform().setLocalEulerAngles(c.euler);
  }
  const std::vector<std::string> names = drawn(vp, eye);
  int culled = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(seen(names, c.name), c.seen) << c.name;
    culled += c.seen ? 0 : 1;
  }
  // All the cases share one world and one draw, so the count must equal the rows marked false,
  // which is 5 of the 12.
  EXPECT_EQ(view.culled, culled);
}

TEST_F(DrawListTest, a_child_is_culled_where_its_parent_puts_it) {
  sc::GameObject& truck = world.createObject("Truck");
  // Centred 3 ahead of the truck and 6 long, the ladder reaches from the truck's own position to 6
  // in front of it.
  mesh("Ladder", {0, 0, 3}, {1, 1, 6}, "box", "", &truck);
  const glm::vec3 eye{0, 2, 0};
  const glm::mat4 vp = perspective(eye, {0, 2, 10});
  truck.transform().setPosition({0, 0, 20});
  EXPECT_TRUE(seen(drawn(vp, eye), "Ladder"));
  truck.transform().setPosition({0, 0, -20});
  EXPECT_FALSE(seen(drawn(vp, eye), "Ladder"));
  // With the truck 3 behind the camera, the ladder covers z = -9 to -3 when turned round and -3 to
  // 3 when facing forward. In the second case its top at y = 0.5 comes into view only near the
  // tip, where the view's lower edge has dropped to about 0.27.
  truck.transform().setPosition({0, 0, -3});
  truck.transform().setEulerAngles({0, 180, 0});  // now the ladder points away, behind
  EXPECT_FALSE(seen(drawn(vp, eye), "Ladder"));
  truck.transform().setEulerAngles({0, 0, 0});  // and now it reaches forward into the view
  EXPECT_TRUE(seen(drawn(vp, eye), "Ladder"));
}

TEST_F(DrawListTest, an_orthographic_map_camera_keeps_what_lies_under_its_square) {
  const glm::vec3 eye{0, 120, 0};
  // The camera looks straight down, so +y cannot serve as its up vector and +z is used. The map
  // then covers -60 to 60 in both x and z.
  const glm::mat4 vp = glm::orthoLH_NO(-60.0f, 60.0f, -60.0f, 60.0f, 0.3f, 1000.0f) *
                       glm::lookAtLH(eye, {0, 0, 0}, {0, 0, 1});
  mesh("Under", {50, 0, -50}, {4, 4, 4});
  mesh("Outside", {80, 0, 0}, {4, 4, 4});
  // Centred outside the square, but its width of 8 spans 58 to 66 and so crosses the edge at 60.
  // "Outside" begins at 78.
  mesh("Edge", {62, 0, 0}, {8, 4, 4});
  const std::vector<std::string> names = drawn(vp, eye);
  EXPECT_TRUE(seen(names, "Under"));
  EXPECT_FALSE(seen(names, "Outside"));
  EXPECT_TRUE(seen(names, "Edge"));
}

TEST_F(DrawListTest, solid_meshes_are_batched_by_primitive_and_texture_in_scene_order) {
  mesh("Wall 1", {0, 0, 10}, glm::vec3(1), "box", "windows");
  mesh("Roof 1", {0, 1, 10}, glm::vec3(1), "box");
  mesh("Wall 2", {2, 0, 10}, glm::vec3(1), "box", "windows");
  mesh("Road", {0, -1, 10}, glm::vec3(1), "plane", "road");
  mesh("Roof 2", {2, 1, 10}, glm::vec3(1), "box");
  mesh("Tree", {-2, 0, 10}, glm::vec3(1), "cone");
  const glm::vec3 eye{0, 0, 0};
  // Groups come in the order in which their first member was made. Wall 2 therefore moves up
  // beside Wall 1, ahead of Roof 1, while members of a group keep their own order.
  EXPECT_EQ(drawn(perspective(eye, {0, 0, 10}), eye),
            (std::vector<std::string>{"Wall 1", "Wall 2", "Roof 1", "Roof 2", "Road", "Tree"}));
  struct Want {
    std::string mesh, texture;
    int count;
  };
  const Want want[] = {
      {"box", "windows", 2}, {"box", "", 2}, {"plane", "road", 1}, {"cone", "", 1}};
  ASSERT_EQ(view.batches.size(), std::size(want));
  // Batches must follow one another in the order without gaps or overlaps, so they start at 0, 2,
  // 4 and 5.
  int first = 0;
  for (std::size_t i = 0; i < std::size(want); ++i) {
    const sc::DrawList::Batch& b = view.batches[i];
    const sc::DrawList::Material& m = list.materials()[std::size_t(b.material)];
    EXPECT_EQ(m.mesh, want[i].mesh) << i;
    EXPECT_EQ(m.texture, want[i].texture) << i;
    EXPECT_EQ(b.count, want[i].count) << i;
    EXPECT_EQ(b.first, first) << i;
    EXPECT_FALSE(b.blended);
    first += b.count;
  }
}

TEST_F(DrawListTest, see_through_meshes_come_after_the_solid_ones_farthest_first) {
  mesh("Solid", {0, 0, 5});
  mesh("Glass near", {0, 0, 8}).color.a = 0.5f;
  mesh("Glass far", {0, 0, 30}).color.a = 0.5f;
  // Has another alpha than the other glass and must still share a batch with it, so alpha is not
  // part of what tells materials apart.
  mesh("Glass middle", {1, 0, 20}).color.a = 0.4f;
  mesh("Smoke", {0, 1, 15}, glm::vec3(1), "sphere").color.a = 0.3f;
  const glm::vec3 eye{0, 0, 0};
  EXPECT_EQ(
      drawn(perspective(eye, {0, 0, 10}), eye),
      (std::vector<std::string>{"Solid", "Glass far", "Glass middle", "Smoke", "Glass near"}));
  // Neighbours of one material share a call; the smoke between them splits the glass.
  std::vector<int> counts;
  // The sign carries the blended flag: solid batches count as negative. The expected list reads as
  // one solid mesh, the far and middle glass together, the smoke, then the near glass.
  for (const sc::DrawList::Batch& b : view.batches)
    counts.push_back(b.blended ? b.count : -b.count);
  EXPECT_EQ(counts, (std::vector<int>{-1, 2, 1, 1}));
}

TEST_F(DrawListTest, round_meshes_a_pixel_or_two_across_use_their_far_version) {
  // 60 degrees high on 720 pixels: 624 pixels across per unit at one unit away.
  struct Case {
    const char* name;
    const char* mesh;
    glm::vec3 pos, scale;
    bool far;
  };
  // Width in pixels is size times 624 over distance. The 0.2 pole is about 6 pixels wide at 20
  // units and 1.2 at 100, the lamp about 1.2 and the wheel nearly 5. The pole lying across is 6
  // units wide on one of its round axes, about 37 pixels, so its thin side does not count. The
  // bollard is just as thin but is a box, not a round mesh.
  const Case cases[] = {
      {"a pole near by", "cylinder", {0, 0, 20}, {0.2f, 6, 0.2f}, false},
      {"a pole down the street", "cylinder", {1, 0, 100}, {0.2f, 6, 0.2f}, true},
      {"a pole lying across, far off", "cylinder", {-1, 0, 100}, {0.2f, 0.2f, 6}, false},
      {"a wheel far off", "cylinder", {2, 0, 90}, {0.7f, 0.3f, 0.7f}, false},
      {"a lamp far off", "sphere", {3, 0, 150}, {0.3f, 0.3f, 0.3f}, true},
      {"a crown far off", "sphere", {4, 0, 150}, {4, 4, 4}, false},
      {"a bollard far off", "box", {5, 0, 100}, {0.2f, 1, 0.2f}, false},
  };
  for (const Case& c : cases) mesh(c.name, c.pos, c.scale, c.mesh);
  const glm::vec3 eye{0, 0, 0};
  // The far plane is pushed out to 500 because the default of 100 would cull the meshes at 150.
  // The call is made for the view it fills, not for the names.
  drawn(perspective(eye, {0, 0, 10}, 60.0f, 500.0f), eye);
  std::vector<std::string> farOnes;
  for (const sc::DrawList::Batch& b : view.batches)
    for (int k = b.first; k < b.first + b.count; ++k)
      if (b.far)
        farOnes.push_back(
            list.items()[std::size_t(view.order[std::size_t(k)])].renderer->gameObject().name());
  for (const Case& c : cases) EXPECT_EQ(seen(farOnes, c.name), c.far) << c.name;
  // A material's far copies follow its near ones, so it still draws in its place.
  ASSERT_GE(view.batches.size(), 2u);
  EXPECT_EQ(list.materials()[std::size_t(view.batches[0].material)].mesh, "cylinder");
  EXPECT_FALSE(view.batches[0].far);
  // The first two batches share one material and differ only in the far flag.
  EXPECT_EQ(view.batches[1].material, view.batches[0].material);
  EXPECT_TRUE(view.batches[1].far);
}

// Matrices are kept from frame to frame while nothing up a renderer's chain changes; each change
// below must reach the next frame's item.
TEST_F(DrawListTest, a_kept_world_matrix_follows_every_change_up_its_chain) {
  sc::GameObject& root = world.createObject("Root");
  sc::GameObject& arm = world.createObject("Arm", &root);
  sc::GameObject& other = world.createObject("Other");
  other.transform().setLocalPosition({-5, 0, 0});
  sc::MeshRenderer& hand = mesh("Hand", {0, 1, 2}, {0.5f, 0.5f, 4}, "box", "", &arm);
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The changes build on one another and their order matters: the last one reaches the hand only
  // because the arm was given a new parent just before. The first does nothing, so that a matrix
  // has been kept before anything moves.
  const Change changes[] = {
      {"nothing", [] {}},
      {"the root moves",
       [&] {
         root.transform().setLocalPosition({3, 0, 1});
       }},
      {"the arm turns",
       [&] {
         arm.transform().setLocalEulerAngles({0, 40, 0});
       }},
      {"the hand grows",
       [&] {
         hand.transform().setLocalScale({1, 2, 3});
       }},
      {"the root shrinks",
       [&] {
         root.transform().setLocalScale({0.5f, 0.5f, 0.5f});
       }},
      {"the arm moves to another parent",
       [&] { arm.transform().setParent(&other.transform(), false); }},
      {"the new parent moves",
       [&] {
         other.transform().setLocalPosition({7, 1, 0});
       }},
  };
  for (const Change& c : changes) {
    c.apply();
    list.gather(world);
    ASSERT_EQ(list.items().size(), 1u);
    const glm::mat4 want = hand.transform().localToWorld();
    const sc::DrawList::Item& it = list.items()[0];
    for (int col = 0; col < 4; ++col)
      for (int r = 0; r < 4; ++r) EXPECT_EQ(it.model[col][r], want[col][r]) << c.what;
    // The last column of the matrix is its translation. It equals the centre of the bounds because
    // the box mesh is centred on its own origin.
    EXPECT_EQ(it.bounds.center, glm::vec3(want[3])) << c.what;
  }
}

// What a list keeps per renderer must always be that renderer's: with two lists reading one
// world in turn, after renderers are destroyed and others made (perhaps at the same address),
// and after a renderer hidden long enough for its state to be dropped comes back.
TEST_F(DrawListTest, kept_state_is_always_the_renderers_own) {
  sc::DrawList second;
  std::vector<sc::MeshRenderer*> many;
  for (int i = 0; i < 300; ++i)
    many.push_back(&mesh("Crowd", {float(i), 0, 10}, glm::vec3(1), i % 2 ? "box" : "sphere"));
  sc::MeshRenderer& kept = mesh("Kept", {0, 5, 0}, glm::vec3(2), "cone", "stripes");
  // Each item against its renderer's own pose and material.
  const auto check = [&](const sc::DrawList& l, const char* when) {
    std::size_t want = 0;
    // Renderers at or below the hidden limit must have no item, so the expected number is counted
    // from the world itself.
    for (sc::MeshRenderer* m : world.findComponents<sc::MeshRenderer>())
      want += m->opacity() > sc::DrawList::kHidden;
    // A failure here returns from the lambda only, so the remaining steps still run.
    ASSERT_EQ(l.items().size(), want) << when;
    for (const sc::DrawList::Item& it : l.items()) {
      const glm::mat4 model = it.renderer->transform().localToWorld();
      EXPECT_EQ(it.model, model) << when << ": " << it.renderer->gameObject().name();
      const sc::DrawList::Material& mat = l.materials()[std::size_t(it.material)];
      EXPECT_EQ(mat.mesh, it.renderer->mesh) << when;
      EXPECT_EQ(mat.texture, it.renderer->texture) << when;
    }
  };
  struct Step {
    const char* what;
    std::function<void()> apply;
  };
  const Step steps[] = {
      {"first frame", [] {}},
      {"the kept one moves and changes shape",
       [&] {
         kept.transform().setLocalPosition({1, 2, 3});
         kept.mesh = "sphere";
       }},
      {"half the crowd destroyed, as many made",
       [&] {
         for (int i = 0; i < 150; ++i) world.destroy(many[std::size_t(i)]->gameObject());
         // Destruction is queued, so it is carried out here. The new renderers are then made after
         // the old ones are gone and may take over their memory.
         world.flushDestroyed();
         for (int i = 0; i < 150; ++i)
           many[std::size_t(i)] =
               &mesh("Made", {float(i), 3, -10}, glm::vec3(0.5f), "wedge", "road");
       }},
      {"the kept one hidden for many frames",
       [&] {
         // A fade of 0 takes this renderer out of the gathered items while both lists run on for
         // several frames.
         kept.fade = 0.0f;
         for (int i = 0; i < 5; ++i) {
           list.gather(world);
           second.gather(world);
         }
         for (int i = 0; i < 200; ++i) world.destroy(many[std::size_t(i)]->gameObject());
         world.flushDestroyed();
         // Only the first list gathers here, so the two lists have seen different numbers of
         // frames when they are compared again.
         for (int i = 0; i < 3; ++i) list.gather(world);
         for (int i = 0; i < 200; ++i)
           many[std::size_t(i)] = &mesh("Again", {float(i), 6, 0}, glm::vec3(3), "cylinder");
         list.gather(world);
         kept.fade = 1.0f;
         // Changed while it has no item, so a matrix kept from before it was hidden would be wrong
         // when it returns.
         kept.transform().setLocalScale({4, 1, 1});
       }},
  };
  for (const Step& step : steps) {
    step.apply();
    list.gather(world);
    check(list, step.what);
    second.gather(world);
    check(second, step.what);
    // Nothing has changed since this list last gathered, but the other has read the world in
    // between. Neither may use up a change or disturb state that the other relies on.
    list.gather(world);
    check(list, step.what);
  }
}

TEST_F(DrawListTest, material_numbers_stay_the_same_from_frame_to_frame) {
  mesh("A", {0, 0, 5}, glm::vec3(1), "box", "checker");
  sc::MeshRenderer& b = mesh("B", {0, 0, 6}, glm::vec3(1), "sphere");
  list.gather(world);
  const int checker = list.items()[0].material, sphere = list.items()[1].material;
  // B takes on A's material, and the new C takes the one B had. Both must get the existing numbers
  // back, and the table must not grow beyond two entries.
  b.mesh = "box";
  b.texture = "checker";
  mesh("C", {0, 0, 7}, glm::vec3(1), "sphere");
  list.gather(world);
  EXPECT_EQ(list.items()[1].material, checker);
  EXPECT_EQ(list.items()[2].material, sphere);
  EXPECT_EQ(list.materials().size(), 2u);
}

TEST_F(DrawListTest, a_camera_draws_only_the_layers_its_mask_names) {
  const glm::vec3 eye{0, 2, 0};
  const glm::mat4 vp = perspective(eye, {0, 2, 10});
  mesh("World", {0, 2, 8}).layer = 0;
  mesh("Road Guide", {1, 2, 8}).layer = 1;
  mesh("Map Line", {-1, 2, 8}).layer = 2;
  mesh("Top Layer", {0, 3, 8}).layer = 31;
  // A mask has bits 0 to 31, so neither this layer nor -1 below matches one, not even when every
  // bit is set.
  mesh("Bad Layer", {0, 1, 8}).layer = 32;
  mesh("Negative Layer", {0, 1.5f, 8}).layer = -1;
  const struct {
    const char* camera;
    // Bit n stands for layer n, so 0b101 names layers 0 and 2.
    unsigned mask;
    std::vector<std::string> want;
  } cases[] = {
      {"a camera of the default mask", 1u, {"World"}},
      {"the chase camera", 0b011u, {"World", "Road Guide"}},
      {"the map camera", 0b101u, {"World", "Map Line"}},
      {"the top bit", 1u << 31, {"Top Layer"}},
      {"every layer", ~0u, {"World", "Road Guide", "Map Line", "Top Layer"}},
      {"none", 0u, {}},
  };
  list.gather(world);
  for (const auto& c : cases) {
    // One gather serves all the masks. Each select() must fill the view anew, without names left
    // from the camera before.
    list.select(vp, 720.0f, eye, view, c.mask);
    std::vector<std::string> names;
    for (int i : view.order)
      names.push_back(list.items()[std::size_t(i)].renderer->gameObject().name());
    EXPECT_EQ(names, c.want) << c.camera;
    // Every mesh here lies in the view, and those left out by the mask are not counted as culled.
    EXPECT_EQ(view.culled, 0) << c.camera;
  }
  // One line per renderer whose layer no camera can name, however often it is gathered.
  list.gather(world);
  const auto lines = std::count_if(logLines().begin(), logLines().end(), [](const std::string& l) {
    return l.find("outside 0 to 31; no camera draws it") != std::string::npos;
  });
  // Two renderers have a bad layer, and gathering a second time must not log them again.
  EXPECT_EQ(lines, 2);
  EXPECT_TRUE(logged("render: \"Bad Layer\" has layer 32, outside 0 to 31; no camera draws it"));
}

}  // namespace
