/*
 * Builds each primitive as a plain triangle list, with no vertices shared between triangles. The
 * shape functions pass corners to a Builder, which settles the winding, computes the flat normal
 * and appends three vertices. Two name tables lead to these functions, one for the full shapes and
 * one for the coarser far versions. A lookup that misses the far table falls back to the full one,
 * and from there to the box.
 */
#include "platform/render/MeshBuilder.h"

#include <cmath>
#include <map>
#include <tuple>

namespace sc {
namespace {

constexpr float kPi = 3.14159265358979f;

class Builder {
public:
  // The inside point decides which way every triangle faces, so it must lie behind all the planes
  // of the shape's faces and on none of them.
  explicit Builder(glm::vec3 inside) : inside_(inside) {}

  // Adds a triangle, turned so that it faces away from the inside point (all shapes are convex).
  void tri(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc) {
    // The cross product's direction follows the winding and its length is twice the triangle's
    // area; the test below needs only its sign, so it is normalised later.
    glm::vec3 n = glm::cross(b - a, c - a);
    if (glm::dot(n, (a + b + c) / 3.0f - inside_) < 0.0f) {
      std::swap(b, c);
      // The uvs swap along with their corners, so the texture stays in place when a triangle is
      // turned.
      std::swap(ub, uc);
      n = -n;
    }
    const float len = glm::length(n);
    // A triangle with practically no area has no usable normal and is dropped before the division.
    if (len < 1e-9f) return;
    n /= len;
    mesh_.vertices.push_back({a, n, ua});
    mesh_.vertices.push_back({b, n, ub});
    mesh_.vertices.push_back({c, n, uc});
  }
  // The corners must follow the outline in order, either way round, since the quad is cut along
  // the diagonal from a to c. Texture (0, 0) falls on a and (1, 1) on c.
  void quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    tri(a, b, c, {0, 0}, {1, 0}, {1, 1});
    tri(a, c, d, {0, 0}, {1, 1}, {0, 1});
  }
  // Moves the mesh out, so call it once, after the last triangle.
  MeshData take() { return std::move(mesh_); }

private:
  glm::vec3 inside_;
  MeshData mesh_;
};

MeshData box() {
  Builder b({0, 0, 0});
  const float h = 0.5f;
  b.quad({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h});      // front
  b.quad({h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h});  // back
  b.quad({h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h});      // right
  b.quad({-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h});  // left
  b.quad({-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h});      // top
  b.quad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h});  // bottom
  return b.take();
}

MeshData plane() {
  // A flat sheet has no inside, so a point below it stands in and makes it face +Y.
  Builder b({0, -1, 0});
  b.quad({-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f});
  return b.take();
}

MeshData quadMesh() {
  // The point in front at +Z turns the sheet to face -Z.
  Builder b({0, 0, 1});
  // Seen from in front (looking along +Z), +X is on the right: uv runs left to right.
  b.quad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0});
  return b.take();
}

// Point i of n around the Y axis, starting at +Z and turning towards +X: with n = 16, i = 4 gives
// x = 0.5, z = 0. Passing i = n comes back to the start, which closes the last side.
glm::vec3 ring(int i, int n, float y, float r = 0.5f) {
  const float a = 2.0f * kPi * float(i) / float(n);
  return {r * std::sin(a), y, r * std::cos(a)};
}

MeshData cylinder(int n = 16) {
  Builder b({0, 0, 0});
  for (int i = 0; i < n; ++i) {
    const glm::vec3 a0 = ring(i, n, -0.5f), a1 = ring(i + 1, n, -0.5f);
    const glm::vec3 b0 = ring(i, n, 0.5f), b1 = ring(i + 1, n, 0.5f);
    // The last side runs from u = 15/16 to 1 rather than back to 0, which works because its
    // vertices are its own.
    const float u0 = float(i) / n, u1 = float(i + 1) / n;
    b.tri(a0, a1, b1, {u0, 0}, {u1, 0}, {u1, 1});
    b.tri(a0, b1, b0, {u0, 0}, {u1, 1}, {u0, 1});
    auto cap = [](glm::vec3 p) { return glm::vec2(p.x + 0.5f, p.z + 0.5f); };
    b.tri({0, 0.5f, 0}, b0, b1, {0.5f, 0.5f}, cap(b0), cap(b1));
    b.tri({0, -0.5f, 0}, a0, a1, {0.5f, 0.5f}, cap(a0), cap(a1));
  }
  return b.take();
}

MeshData cone(int n = 16) {
  // The solid cone's centre of mass, a quarter of its height above the base: -0.5 + 0.25.
  Builder b({0, -0.25f, 0});
  for (int i = 0; i < n; ++i) {
    const glm::vec3 a0 = ring(i, n, -0.5f), a1 = ring(i + 1, n, -0.5f);
    const float u0 = float(i) / n, u1 = float(i + 1) / n;
    b.tri(a0, a1, {0, 0.5f, 0}, {u0, 0}, {u1, 0}, {(u0 + u1) * 0.5f, 1});
    b.tri({0, -0.5f, 0}, a0, a1, {0.5f, 0.5f}, {a0.x + 0.5f, a0.z + 0.5f},
          {a1.x + 0.5f, a1.z + 0.5f});
  }
  return b.take();
}

MeshData wedge() {
  // The origin lies on the slope itself (y + z = 0) and could not tell its two sides apart. This
  // is the centre of the triangular profile: (-0.5 - 0.5 + 0.5) / 3 = -1/6.
  Builder b({0, -1.0f / 6.0f, -1.0f / 6.0f});
  const float h = 0.5f;
  b.quad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h});  // bottom
  b.quad({-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h});  // back
  b.quad({-h, h, -h}, {h, h, -h}, {h, -h, h}, {-h, -h, h});    // slope
  b.tri({h, -h, -h}, {h, h, -h}, {h, -h, h}, {0, 0}, {0, 1}, {1, 0});
  b.tri({-h, -h, -h}, {-h, h, -h}, {-h, -h, h}, {0, 0}, {0, 1}, {1, 0});
  return b.take();
}

// Longitude and latitude as uv: +Z maps to u = 0.5, the bottom to v = 0 and the top to v = 1.
// Normalising first keeps d.y within the range asin accepts.
glm::vec2 sphereUv(glm::vec3 p) {
  const glm::vec3 d = glm::normalize(p);
  return {0.5f + std::atan2(d.x, d.z) / (2.0f * kPi), 0.5f + std::asin(d.y) / kPi};
}

MeshData sphere(bool split = true) {
  // An icosahedron split once: 80 faces, round enough and still plainly low-poly.
  const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
  std::vector<glm::vec3> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                              {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                              {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
  const int faces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                            {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                            {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                            {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
  Builder b({0, 0, 0});
  // Pulls any point but the origin to radius 0.5, so the corners above need no scaling and a sum
  // of two points serves as their midpoint.
  auto onSphere = [](glm::vec3 p) { return glm::normalize(p) * 0.5f; };
  for (const auto& f : faces) {
    const glm::vec3 a = onSphere(v[f[0]]), c = onSphere(v[f[1]]), e = onSphere(v[f[2]]);
    if (!split) {
      b.tri(a, c, e, sphereUv(a), sphereUv(c), sphereUv(e));
      continue;
    }
    const glm::vec3 ab = onSphere(a + c), ce = onSphere(c + e), ea = onSphere(e + a);
    // Three corner triangles and the middle one replace each face, so 20 faces become 80.
    for (const auto& [p, q, r] : {std::tuple{a, ab, ea}, std::tuple{ab, c, ce},
                                  std::tuple{ea, ce, e}, std::tuple{ab, ce, ea}})
      b.tri(p, q, r, sphereUv(p), sphereUv(q), sphereUv(r));
  }
  return b.take();
}

using Maker = MeshData (*)();
// Built on first use. The std::less<> comparator allows lookups by string_view without making a
// string, and the lambdas fill in default arguments that a plain function pointer cannot carry.
const std::map<std::string, Maker, std::less<>>& makers() {
  static const std::map<std::string, Maker, std::less<>> m = {
      {"box", box},
      {"plane", plane},
      {"cylinder", [] { return cylinder(); }},
      {"sphere", [] { return sphere(); }},
      {"cone", [] { return cone(); }},
      {"wedge", wedge},
      {"quad", quadMesh}};
  return m;
}

const std::map<std::string, Maker, std::less<>>& farMakers() {
  static const std::map<std::string, Maker, std::less<>> m = {
      {"cylinder", [] { return cylinder(8); }},
      {"sphere", [] { return sphere(false); }},
      {"cone", [] { return cone(8); }}};
  return m;
}

}  // namespace

// Collected once from the map, so the names come in alphabetical order, from box to wedge.
const std::vector<std::string>& MeshBuilder::names() {
  static const std::vector<std::string> n = [] {
    std::vector<std::string> out;
    for (const auto& [name, fn] : makers()) out.push_back(name);
    return out;
  }();
  return n;
}

bool MeshBuilder::known(std::string_view name) { return makers().count(name) > 0; }

MeshData MeshBuilder::build(std::string_view name) {
  auto it = makers().find(name);
  return it == makers().end() ? box() : it->second();
}

bool MeshBuilder::hasFarVersion(std::string_view name) { return farMakers().count(name) > 0; }

// A primitive without a far version gets its full mesh, so callers need not ask hasFarVersion
// first.
MeshData MeshBuilder::buildFar(std::string_view name) {
  auto it = farMakers().find(name);
  return it == farMakers().end() ? build(name) : it->second();
}

}  // namespace sc
