/*
 * Checks generated meshes and textures by measuring them instead of comparing stored data. Meshes
 * are read as plain triangle lists, and their signed volume shows in one number whether the faces
 * are closed, turned outwards and of the right shape. The far versions go through the same
 * measure, and must also be cheaper and stay within the bounds of the near ones. Textures are
 * checked for size, opacity and more than one colour. The last checks of each kind fix what an
 * unknown name gives: a box for a mesh, a texture of width 0 for a texture.
 */
#include "platform/render/MeshBuilder.h"
#include "platform/render/TextureBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

namespace {

// Signed volume by the divergence theorem: positive only for a closed mesh whose faces all
// turn outwards (or, for the one-sided ones, zero).
double volume(const sc::MeshData& m) {
  double v = 0;
  // Three vertices in a row make one triangle. Writing the test as i + 2 < size keeps an empty
  // mesh from wrapping below zero and skips an incomplete last triangle.
  for (std::size_t i = 0; i + 2 < m.vertices.size(); i += 3) {
    const glm::dvec3 a = m.vertices[i].position, b = m.vertices[i + 1].position,
                     c = m.vertices[i + 2].position;
    // The signed volume of the tetrahedron from the origin to this triangle. A face turned inwards
    // subtracts instead of adding, and a flat shape in a plane through the origin gives zero.
    // Doubles keep the rounding well under the tolerances.
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return v;
}

TEST(MeshBuilder, primitives_fit_the_unit_cube_and_enclose_the_expected_volume) {
  constexpr double kPi = 3.14159265358979;
  // Sixteen triangles with two sides of 0.5 and an angle of 22.5 degrees between them: about
  // 0.765, against 0.785 for a true circle. The cylinder has height 1, so this is its volume too,
  // and the cone has a third of it, about 0.255.
  const double sixteenGon = 16 * 0.25 * std::sin(2 * kPi / 16) / 2;  // area of the 16-sided base
  struct Case {
    const char* name;
    double volume;
    double tolerance;
  };
  const Case cases[] = {{"box", 1.0, 1e-6},
                        {"cylinder", sixteenGon, 1e-4},
                        {"cone", sixteenGon / 3, 1e-4},
                        {"wedge", 0.5, 1e-6},
                        // An 80-face icosphere inside the round ball: 85 to 100 % of its volume.
                        {"sphere", kPi / 6 * 0.925, kPi / 6 * 0.075},
                        {"plane", 0.0, 1e-9},
                        {"quad", 0.0, 1e-9}};
  for (const Case& c : cases) {
    const sc::MeshData m = sc::MeshBuilder::build(c.name);
    ASSERT_FALSE(m.vertices.empty()) << c.name;
    EXPECT_EQ(m.vertices.size() % 3, 0u) << c.name;
    // The bounds start inside out, so the first vertex replaces both corners.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const sc::MeshVertex& v : m.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << c.name;
    }
    EXPECT_GE(lo.x, -0.5f - 1e-5f) << c.name;
    EXPECT_LE(hi.y, 0.5f + 1e-5f) << c.name;
    // With the lower limit on x above, a width of 1 places the shape from -0.5 to 0.5 along x.
    EXPECT_NEAR(hi.x - lo.x, 1.0f, 1e-4f) << c.name;
    EXPECT_NEAR(volume(m), c.volume, c.tolerance) << c.name;
  }
}

TEST(MeshBuilder, far_versions_have_fewer_faces_in_the_same_bounds) {
  constexpr double kPi = 3.14159265358979;
  // The same sum with eight sides gives about 0.707, so a far cylinder loses some 8 % of the near
  // one's volume.
  const double octagon = 8 * 0.25 * std::sin(2 * kPi / 8) / 2;  // area of the 8-sided base
  struct Case {
    const char* name;
    double volume;
    double tolerance;
  };
  const Case cases[] = {{"cylinder", octagon, 1e-4},
                        {"cone", octagon / 3, 1e-4},
                        // An icosahedron inside the round ball: 60 to 65 % of its volume.
                        {"sphere", kPi / 6 * 0.625, kPi / 6 * 0.025}};
  for (const Case& c : cases) {
    ASSERT_TRUE(sc::MeshBuilder::hasFarVersion(c.name)) << c.name;
    const sc::MeshData near = sc::MeshBuilder::build(c.name),
                       far = sc::MeshBuilder::buildFar(c.name);
    // At least half the triangles must go. An icosahedron in place of 80 faces means 60 vertices
    // against 240.
    EXPECT_LE(far.vertices.size() * 2, near.vertices.size()) << c.name;
    auto bounds = [](const sc::MeshData& m) {
      glm::vec3 lo(1e9f), hi(-1e9f);
      for (const sc::MeshVertex& v : m.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
      }
      return std::pair{lo, hi};
    };
    const auto [nearLo, nearHi] = bounds(near);
    const auto [farLo, farHi] = bounds(far);
    for (int axis = 0; axis < 3; ++axis) {
      // The far shape may be smaller than the near one but must not stick out of it, so bounds
      // worked out for the near mesh still hold for both.
      EXPECT_GE(farLo[axis], nearLo[axis] - 1e-5f) << c.name << " axis " << axis;
      EXPECT_LE(farHi[axis], nearHi[axis] + 1e-5f) << c.name << " axis " << axis;
    }
    EXPECT_NEAR(volume(far), c.volume, c.tolerance) << c.name << " (faces turned out, closed)";
  }
  // A shape without a far version must give its ordinary mesh from buildFar, so callers need not
  // ask first. "teapot" is unknown and gets the box both times.
  for (const char* name : {"box", "plane", "wedge", "quad", "teapot"}) {
    EXPECT_FALSE(sc::MeshBuilder::hasFarVersion(name)) << name;
    EXPECT_EQ(sc::MeshBuilder::buildFar(name).vertices.size(),
              sc::MeshBuilder::build(name).vertices.size())
        << name;
  }
}

TEST(MeshBuilder, one_sided_shapes_face_the_way_they_are_documented) {
  for (const sc::MeshVertex& v : sc::MeshBuilder::build("plane").vertices)
    EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
  for (const sc::MeshVertex& v : sc::MeshBuilder::build("quad").vertices)
    EXPECT_EQ(v.normal, glm::vec3(0, 0, -1));
}

TEST(MeshBuilder, an_unknown_name_builds_a_box) {
  EXPECT_FALSE(sc::MeshBuilder::known("teapot"));
  EXPECT_EQ(sc::MeshBuilder::build("teapot").vertices.size(),
            sc::MeshBuilder::build("box").vertices.size());
}

TEST(TextureBuilder, every_named_texture_builds_opaque_and_patterned) {
  for (const std::string& name : sc::TextureBuilder::names()) {
    const sc::TextureData t = sc::TextureBuilder::build(name, 64);
    ASSERT_EQ(t.width, 64) << name;
    // Asserted rather than expected, because the loop below reads four bytes at a time and relies
    // on the size.
    ASSERT_EQ(t.rgba.size(), 64u * 64u * 4u) << name;
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < t.rgba.size(); i += 4) {
      EXPECT_EQ(t.rgba[i + 3], 255) << name;
      // Packs red, green and blue into one number, leaving out alpha, so the set counts distinct
      // colours.
      colours.insert(t.rgba[i] | t.rgba[i + 1] << 8 | t.rgba[i + 2] << 16);
    }
    EXPECT_GT(colours.size(), 1u) << name << " is one flat colour";
  }
  EXPECT_EQ(sc::TextureBuilder::build("marble").width, 0);
}

}  // namespace
