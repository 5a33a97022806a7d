#pragma once
// The procedural low-poly primitives every model is composed of. Each fits the unit cube
// centred on the object's origin (scale the object to size it) and has one flat normal per
// face, which gives the faceted look:
//   box       1 x 1 x 1
//   plane     1 x 1 on X and Z, facing up (+Y), one-sided
//   cylinder  diameter 1 on X and Z, height 1 along Y, 16 sides
//   sphere    diameter 1, an 80-face icosphere
//   cone      base diameter 1 at y = -0.5, tip at y = +0.5
//   wedge     a ramp: full height at the back (-Z), sloping down to the front edge (+Z)
//   quad      1 x 1 on X and Y, facing the back (-Z), for signs and screens
#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace sc {

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

struct MeshData {
  std::vector<MeshVertex> vertices;  // triangles, counter-clockwise seen from outside
};

class MeshBuilder {
public:
  static const std::vector<std::string>& names();
  static bool known(std::string_view name);
  // The primitive by name; an unknown name builds a box.
  static MeshData build(std::string_view name);
  // A version with fewer faces in the same bounds, for copies only a pixel or two across: the
  // cylinder and cone with 8 sides, the sphere as a plain icosahedron (20 faces). False for the
  // primitives that have none (they are as simple as they get).
  static bool hasFarVersion(std::string_view name);
  static MeshData buildFar(std::string_view name);
};

}  // namespace sc
