#pragma once
// The meshes that never change, merged. A solid mesh renderer whose object has not moved and
// whose material has not changed for kSettleFrames frames is baked, in world space, into one
// vertex list per square cell of the ground (kCellSize metres) and renderer layer, whatever their
// textures (each vertex names its layer of one texture array), with the
// faces no camera outside the solids can see left out: those inside or on another merged box,
// and those facing down onto a merged surface that covers them. The renderer keeps its object
// and component (the scene is unchanged, only its drawing is batched); once it moves, changes,
// is disabled or is destroyed, its cell is rebuilt without it and it is never merged again. No
// GL here, so it runs in headless tests.
#include "platform/render/Frustum.h"
#include "platform/scene/Handle.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace sc {

class MeshRenderer;
class World;

class StaticBatches {
public:
  struct Vertex {
    glm::vec3 position;  // world space
    glm::vec3 normal;    // world space, unit length
    glm::vec2 uv;        // with the renderer's texture scale and offset
    glm::vec4 color;
    float emissive;
    float texture;  // 0 for none, else 1 + its index in textures()
  };
  static constexpr int kVertexFloats = 14;
  struct Key {
    int cell = 0;  // kLargeCell for the parts wider than kLargeSize
    unsigned layerBit = 1;
    friend auto operator<=>(const Key&, const Key&) = default;
  };
  // The vertices of one renderer in a group, so a view can leave out those it cannot see.
  struct Run {
    Aabb bounds;
    int first = 0, count = 0;
  };
  struct Group {
    Aabb bounds;
    std::vector<Vertex> vertices;  // triangles, in the scene's order of their renderers
    std::vector<Run> runs;         // in the same order
    std::uint64_t version = 0;     // changes whenever the vertices do
  };

  static constexpr float kCellSize = 64.0f;
  static constexpr int kSettleFrames = 3;
  // Parts wider than this (the ground) are a group of their own, drawn after the cells, where
  // what stands on them has already covered most of their pixels.
  static constexpr float kLargeSize = 4 * kCellSize;
  static constexpr int kLargeCell = -1;

  // Each frame: beginFrame, observe every active renderer that is drawn, then endFrame.
  void beginFrame();
  // True when the renderer is drawn by a group (it is unchanged since it was merged); false
  // when the caller draws it. Watches it either way.
  bool observe(const MeshRenderer& m);
  // Merges those settled, rebuilds the cells that lost or gained a renderer. Returns how many
  // were merged now (observe() said false for them this frame).
  int endFrame();
  // Whether the renderer is drawn by a group.
  bool merged(const MeshRenderer& m) const;
  void clear();

  const std::map<Key, Group>& groups() const { return groups_; }
  // The textures of merged renderers, in the order they were first merged.
  const std::vector<std::string>& textures() const { return textures_; }
  int mergedCount() const { return merged_; }
  // Triangles of the merged renderers left out as hidden, over all groups now.
  std::size_t hiddenTriangles() const { return hidden_; }

private:
  struct Look {
    std::uint64_t stamp = 0;
    glm::vec4 color{0.0f};
    float fade = 0.0f;
    glm::vec2 textureScale{0.0f}, offset{0.0f};
    int layer = 0;
    bool emissive = false;
    std::string mesh, texture;
    bool operator==(const Look&) const = default;
  };
  struct Entry {
    Handle handle;
    std::uint64_t order = 0;  // first seen; the scene's creation order
    std::uint64_t seen = 0;   // the frame last observed
    Look look;
    int still = 0;  // frames unchanged
    bool merged = false, pending = false, mover = false;
    int cell = 0;
  };
  static Look lookOf(const MeshRenderer& m);
  // The same as lookOf(m) == look, without copying the names.
  static bool looksLike(const MeshRenderer& m, const Look& look);
  static bool mergeable(const MeshRenderer& m);
  int textureIndex(const std::string& name);
  void rebuild(int cell);

  std::unordered_map<std::uint64_t, Entry> entries_;
  std::map<Key, Group> groups_;
  std::vector<std::string> textures_;
  std::set<int> dirty_;
  std::uint64_t frame_ = 0, nextOrder_ = 0, nextVersion_ = 0;
  int merged_ = 0;
  std::size_t hidden_ = 0;
  std::map<int, std::size_t> hiddenByCell_;
};

}  // namespace sc
