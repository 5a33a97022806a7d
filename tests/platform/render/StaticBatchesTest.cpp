// Merging the meshes that never change: what is merged, what leaves, and which faces are hidden.
#include "platform/render/DrawList.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestWorld.h"

#include <glm/gtc/matrix_transform.hpp>

#include <string>
#include <vector>

namespace {

glm::mat4 lookingDown() {
  return glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 500.0f) *
         glm::lookAtLH(glm::vec3(0, 80, -60), glm::vec3(0), {0, 1, 0});
}

class StaticBatchesTest : public sctest::TestWorld {
protected:
  StaticBatchesTest() { list.setBatching(true); }
  sc::MeshRenderer& mesh(const char* name, glm::vec3 pos, glm::vec3 scale = glm::vec3(1.0f),
                         const char* shape = "box") {
    sc::GameObject& o = world.createObject(name);
    o.transform().setLocalPosition(pos);
    o.transform().setLocalScale(scale);
    auto& m = o.addComponent<sc::MeshRenderer>();
    m.mesh = shape;
    return m;
  }
  // Gathers n frames, as the renderer does once a frame, and selects the last one's view.
  void gather(int n = 1) {
    for (int i = 0; i < n; ++i) list.gather(world);
    list.select(lookingDown(), 720.0f, glm::vec3(0, 80, -60), view);
  }
  bool isItem(const sc::MeshRenderer& m) const {
    for (const sc::DrawList::Item& it : list.items())
      if (it.renderer == &m) return true;
    return false;
  }
  std::size_t mergedTriangles() const {
    std::size_t v = 0;
    for (const auto& [key, g] : list.statics().groups()) v += g.vertices.size();
    return v / 3;
  }

  // A fresh start for the next case of a table.
  void reset() {
    for (sc::GameObject* o : world.roots()) world.destroy(*o);
    world.flushDestroyed();
    list = sc::DrawList();
    list.setBatching(true);
  }

  static constexpr int kSettled = sc::StaticBatches::kSettleFrames + 1;
  sc::DrawList list;
  sc::DrawList::View view;
};

TEST_F(StaticBatchesTest, still_solid_meshes_are_merged_once_settled_and_the_rest_stay_items) {
  sc::MeshRenderer& wall = mesh("Wall", {0, 2, 0}, {4, 4, 1});
  sc::MeshRenderer& glass = mesh("Glass", {10, 2, 0}, {4, 4, 0.1f});
  glass.color.a = 0.5f;
  sc::MeshRenderer& wheel = mesh("Wheel", {-10, 1, 0}, {1, 1, 1}, "cylinder");
  sc::MeshRenderer& odd = mesh("Odd", {0, 1, 10}, {1, 1, 1}, "teapot");
  sc::MeshRenderer& marker = mesh("Marker", {0, 1, -10});
  marker.layer = 40;
  gather(sc::StaticBatches::kSettleFrames);
  EXPECT_TRUE(isItem(wall)) << "not yet settled";
  gather();
  EXPECT_FALSE(isItem(wall)) << "merged";
  EXPECT_EQ(list.statics().mergedCount(), 1);
  EXPECT_EQ(mergedTriangles(), 12u);
  ASSERT_EQ(view.statics.size(), 1u);
  EXPECT_EQ(view.order.size(), 3u) << "the glass, the wheel and the odd one";
  // See-through, round (it has a far version), unknown and out-of-range layers are drawn as
  // they were.
  for (const sc::MeshRenderer* m : {&glass, &wheel, &odd})
    EXPECT_TRUE(isItem(*m)) << m->gameObject().name();
  EXPECT_FALSE(list.statics().groups().empty());
  for (const auto& [key, g] : list.statics().groups()) {
    EXPECT_EQ(key.layerBit, 1u);
    EXPECT_GT(g.bounds.extent.x, 1.9f);
  }
}

TEST_F(StaticBatchesTest, the_merged_vertices_are_the_meshes_in_world_space_with_their_colour) {
  sc::MeshRenderer& a = mesh("A", {3, 1, 2}, {2, 2, 2});
  a.color = {0.25f, 0.5f, 0.75f, 1.0f};
  a.texture = "windows";
  a.textureScale = {2, 3};
  a.gameObject().transform().setLocalEulerAngles({0, 30, 0});
  gather(kSettled);
  ASSERT_EQ(list.statics().groups().size(), 1u);
  const sc::StaticBatches::Group& g = list.statics().groups().begin()->second;
  ASSERT_EQ(g.vertices.size(), 36u);
  const glm::mat4 model = a.transform().localToWorld();
  const sc::MeshData box = sc::MeshBuilder::build("box");
  ASSERT_EQ(list.statics().textures(), std::vector<std::string>{"windows"});
  for (std::size_t i = 0; i < box.vertices.size(); ++i) {
    const sc::StaticBatches::Vertex& v = g.vertices[i];
    const glm::vec3 want = glm::vec3(model * glm::vec4(box.vertices[i].position, 1.0f));
    EXPECT_LT(glm::distance(v.position, want), 1e-4f) << i;
    const glm::vec3 n = glm::normalize(glm::mat3(model) * box.vertices[i].normal);
    EXPECT_GT(glm::dot(v.normal, n), 0.9999f) << i;
    EXPECT_EQ(v.uv, box.vertices[i].uv * glm::vec2(2, 3)) << i;
    EXPECT_EQ(v.color, glm::vec4(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(v.texture, 1.0f) << "the first layer of the array";
  }
}

// Which faces of two touching parts are left out.
TEST_F(StaticBatchesTest, faces_inside_or_against_another_merged_solid_are_left_out) {
  const struct {
    const char* what;
    glm::vec3 pos, scale;
    const char* shape;
    std::size_t triangles;  // of both parts together
  } cases[] = {
      // A 1 m box on the 2 m box's top: its bottom and the part of the top under it. The
      // top face is only partly covered, so it stays; the small box's bottom goes.
      {"a box standing on a bigger one", {0, 1.5f, 0}, {1, 1, 1}, "box", 24 - 2},
      // Same size, stacked: the bottom of the upper and the top of the lower both go.
      {"two equal boxes stacked", {0, 2, 0}, {2, 2, 2}, "box", 24 - 4},
      // A box wholly inside the other: all of it.
      {"a box inside another", {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, "box", 12},
      // Apart: nothing.
      {"two boxes apart", {5, 0, 0}, {1, 1, 1}, "box", 24},
      // A sign on the wall facing out stays, though it lies on the box's surface.
      {"a sign flat on a wall", {0, 0, -1.0f}, {1, 1, 1}, "quad", 12 + 2},
      // A floor plane inside the box (under it, 2 cm up from its bottom) goes.
      {"a plane inside a box", {0, -0.98f, 0}, {1.5f, 1, 1.5f}, "plane", 12},
  };
  for (const auto& c : cases) {
    reset();
    mesh("Base", {0, 0, 0}, {2, 2, 2});
    mesh("Part", c.pos, c.scale, c.shape);
    gather(kSettled);
    EXPECT_EQ(list.statics().mergedCount(), 2) << c.what;
    EXPECT_EQ(mergedTriangles(), c.triangles) << c.what;
    EXPECT_EQ(list.statics().hiddenTriangles(),
              (c.shape == std::string("box") ? 24u : 14u) - c.triangles)
        << c.what;
  }
}

TEST_F(StaticBatchesTest, a_box_bottom_on_a_ground_plane_is_left_out_but_not_one_above_it) {
  const struct {
    float boxBottom;
    std::size_t triangles;  // of the box
  } cases[] = {{0.0f, 10}, {0.005f, 10}, {-0.05f, 10}, {0.5f, 12}, {-0.5f, 12}};
  for (const auto& c : cases) {
    reset();
    mesh("Ground", {0, 0, 0}, {100, 1, 100}, "plane");
    mesh("Box", {0, c.boxBottom + 1.0f, 0}, {2, 2, 2});
    gather(kSettled);
    EXPECT_EQ(mergedTriangles(), 2 + c.triangles) << c.boxBottom;
  }
}

// Once it moves, changes or goes, a merged renderer is drawn by itself for good and its cell is
// built again without it.
TEST_F(StaticBatchesTest, a_merged_renderer_that_moves_changes_or_goes_leaves_its_group) {
  const struct {
    const char* what;
    void (*change)(sc::World&, sc::MeshRenderer&);
    bool itemAfter;  // drawn as an item afterwards (false: not drawn at all)
  } cases[] = {
      {"moved",
       [](sc::World&, sc::MeshRenderer& m) {
         m.gameObject().transform().setLocalPosition({0, 3, 0});
       },
       true},
      {"its parent moved",
       [](sc::World& w, sc::MeshRenderer& m) {
         sc::GameObject& p = w.createObject("Parent");
         m.gameObject().transform().setParent(&p.transform());
       },
       true},
      {"recoloured", [](sc::World&, sc::MeshRenderer& m) { m.color.g = 0.2f; }, true},
      {"retextured", [](sc::World&, sc::MeshRenderer& m) { m.texture = "stripes"; }, true},
      {"texture scrolled",
       [](sc::World&, sc::MeshRenderer& m) {
         m.setTextureOffset("_MainTex", {0.5f, 0});
       },
       true},
      {"faded", [](sc::World&, sc::MeshRenderer& m) { m.fade = 0.5f; }, true},
      {"deactivated", [](sc::World&, sc::MeshRenderer& m) { m.gameObject().setActive(false); },
       false},
      {"disabled", [](sc::World&, sc::MeshRenderer& m) { m.setEnabled(false); }, false},
  };
  for (const auto& c : cases) {
    reset();
    sc::MeshRenderer& keep = mesh("Keep", {20, 0, 0});
    sc::MeshRenderer& m = mesh("Prop", {0, 0, 0});
    gather(kSettled);
    ASSERT_EQ(list.statics().mergedCount(), 2) << c.what;
    c.change(world, m);
    gather();
    EXPECT_EQ(list.statics().mergedCount(), 1) << c.what;
    EXPECT_EQ(mergedTriangles(), 12u) << c.what << ": its triangles are gone";
    EXPECT_EQ(isItem(m), c.itemAfter) << c.what;
    EXPECT_FALSE(isItem(keep)) << c.what;
    // Back as it was, it is still never merged again: it has shown that it changes.
    if (!c.itemAfter) {
      m.gameObject().setActive(true);
      m.setEnabled(true);
    }
    gather(kSettled * 2);
    EXPECT_TRUE(isItem(m)) << c.what;
    EXPECT_EQ(list.statics().mergedCount(), 1) << c.what;
  }
}

TEST_F(StaticBatchesTest, a_destroyed_merged_renderer_leaves_and_nothing_points_at_it) {
  mesh("Keep", {20, 0, 0});
  sc::MeshRenderer& m = mesh("Gone", {0, 0, 0});
  gather(kSettled);
  ASSERT_EQ(list.statics().mergedCount(), 2);
  world.destroy(m.gameObject());
  world.flushDestroyed();
  gather();
  EXPECT_EQ(list.statics().mergedCount(), 1);
  EXPECT_EQ(mergedTriangles(), 12u);
  // A new renderer made in its place is merged once it has settled.
  mesh("New", {0, 0, 0});
  gather(kSettled);
  EXPECT_EQ(list.statics().mergedCount(), 2);
}

// Inside a group, a view is given only the renderers it can see, neighbours in one range.
TEST_F(StaticBatchesTest, a_view_draws_only_the_runs_of_a_group_it_sees) {
  mesh("Left", {2, 0, 2});
  mesh("Middle", {12, 0, 2});
  mesh("Behind", {2, 0, -100});
  mesh("Right", {22, 0, 2});
  gather(kSettled);
  ASSERT_EQ(list.statics().groups().size(), 2u) << "two cells: behind the camera, and the rest";
  ASSERT_EQ(view.statics.size(), 1u);
  const auto& d = view.statics.front();
  ASSERT_EQ(d.rangeTotal, 1) << "three neighbours in view make one range";
  EXPECT_EQ(view.rangeFirst[std::size_t(d.ranges)], 0);
  EXPECT_EQ(view.rangeCount[std::size_t(d.ranges)], 3 * 36);
  // Looking to the right only: the right box alone.
  const glm::mat4 right = glm::perspectiveLH_NO(glm::radians(10.0f), 16.0f / 9.0f, 0.3f, 500.0f) *
                          glm::lookAtLH(glm::vec3(22, 30, -30), glm::vec3(22, 0, 2), {0, 1, 0});
  list.select(right, 720.0f, glm::vec3(22, 30, -30), view);
  ASSERT_EQ(view.statics.size(), 1u);
  ASSERT_EQ(view.statics.front().rangeTotal, 1);
  EXPECT_EQ(view.rangeFirst[0], 2 * 36);
  EXPECT_EQ(view.rangeCount[0], 36);
}

TEST_F(StaticBatchesTest, cells_split_the_ground_and_the_view_keeps_only_those_it_sees) {
  const float cell = sc::StaticBatches::kCellSize;
  mesh("Here", {1, 0, 1});
  mesh("Next door", {cell + 1, 0, 1});
  mesh("Far behind", {0, 0, -6 * cell});
  mesh("Ground", {0, -0.1f, 0}, {20 * cell, 1, 20 * cell}, "plane");
  gather(kSettled);
  EXPECT_EQ(list.statics().groups().size(), 4u);
  ASSERT_EQ(view.statics.size(), 3u) << "the one behind the camera is left out";
  EXPECT_EQ(view.statics.back().key.cell, sc::StaticBatches::kLargeCell) << "the ground drawn last";
  // Nearest first.
  const auto& groups = list.statics().groups();
  const glm::vec3 eye(0, 80, -60);
  EXPECT_LT(glm::distance(groups.at(view.statics[0].key).bounds.center, eye),
            glm::distance(groups.at(view.statics[1].key).bounds.center, eye));
  list.setBatching(false);
  gather(kSettled);
  EXPECT_TRUE(list.statics().groups().empty());
  EXPECT_EQ(list.items().size(), 4u);
}

}  // namespace
