#pragma once
// The meshes of one frame, ready for the GL side. gather() takes every active mesh renderer that
// is not faded out, with its world matrix, worked out once per frame for each transform however
// many renderers and cameras share it, its world box and its material (primitive and texture).
// select() then keeps, per camera, those in view and groups them into instanced batches: solid
// meshes by material, see-through ones farthest first, as blending needs. Round primitives under
// kFarPixels across are marked for their version with fewer faces (MeshBuilder::buildFar),
// which looks the same at that size. No GL here, so it runs in headless tests.
//
// With batching on, meshes that never change are drawn from StaticBatches (merged per cell of the
// ground) and left out of the items; select() lists the groups and their runs in view.
//
// In a perspective view, meshes wholly behind a large opaque box (Occluders) are left out too;
// the batches keep the order they would have with them.
//
// Solid meshes are not sorted nearest first: measured on the software renderer with
// multisampling it saved nothing, and it changes which of two faces at the same depth shows.
#include "platform/render/Frustum.h"
#include "platform/render/Occluders.h"
#include "platform/render/StaticBatches.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace sc {

class World;
class Transform;
class MeshRenderer;

class DrawList {
public:
  struct Material {
    std::string mesh;
    std::string texture;  // empty: none
    bool hasFar = false;  // the primitive has a version with fewer faces
  };
  struct Item {
    const MeshRenderer* renderer = nullptr;
    glm::mat4 model{1.0f};
    Aabb bounds;
    int material = 0;  // index into materials()
    bool blended = false;
    unsigned layerBit = 1;  // 1 << the renderer's layer; 0 for a layer outside 0..31
  };
  // Items view.order[first .. first + count) share a material and go in one draw call.
  struct Batch {
    int material = 0;
    bool blended = false;
    bool far = false;  // drawn with the primitive's version with fewer faces
    int first = 0;
    int count = 0;
  };
  struct View {
    std::vector<int> order;      // indices into items()
    std::vector<Batch> batches;  // in drawing order: every solid batch, then the blended ones
    int culled = 0;              // items outside the frustum
    int occluded = 0;            // items in it but wholly behind an occluder
    Occluders occluders;         // this view's, chosen by select()
    std::vector<Aabb> candidates;
    struct Scratch {
      std::vector<std::vector<int>> solid, far;  // per material
      std::vector<int> used;
      std::vector<char> seen;
      std::vector<std::pair<float, int>> blended;
    } scratch;  // select()'s working lists
    // Merged groups in view, in drawing order, each with its runs in view: vertices
    // [rangeFirst[i], rangeFirst[i] + rangeCount[i]) for i in [ranges, ranges + rangeTotal).
    struct StaticDraw {
      StaticBatches::Key key;
      int ranges = 0, rangeTotal = 0;
    };
    std::vector<StaticDraw> statics;
    std::vector<int> rangeFirst, rangeCount;
  };

  // Meshes this transparent or more are left out (a faded prop, a fully clear colour).
  static constexpr float kHidden = 0.01f;
  // Round primitives narrower than this many pixels use their far version.
  static constexpr float kFarPixels = 2.0f;

  DrawList();

  // Reads the world's active, enabled mesh renderers. The items point at them, so they are
  // good until the world next runs a frame: gather again before each frame's drawing.
  void gather(const World& world);
  // The view of a camera at eye through viewProj, on a viewport pixelsHigh pixels tall, that
  // draws the renderer layers whose bits are set in layers (Camera::layers).
  void select(const glm::mat4& viewProj, float pixelsHigh, glm::vec3 eye, View& view,
              unsigned layers = ~0u) const;

  const std::vector<Item>& items() const { return items_; }
  const StaticBatches& statics() const { return statics_; }
  // Merging of the meshes that never change (StaticBatches). Off by default: on the software
  // renderer the instanced copies, culled one by one, cost less than merged groups culled by
  // cell (measured with bench/GameplayBench.cpp). Off again, every mesh is an item.
  void setBatching(bool on);
  bool batching() const { return batching_; }
  // Leaving out what is hidden behind large boxes; on by default.
  void setOcclusion(bool on) { occlusion_ = on; }
  bool occlusion() const { return occlusion_; }
  // Every material seen so far; indices stay the same from frame to frame.
  const std::vector<Material>& materials() const { return materials_; }

private:
  const glm::mat4& worldMatrix(const Transform& t);
  int materialOf(const std::string& mesh, const std::string& texture);

  // What a renderer's item keeps from frame to frame: its matrix and box while no transform up
  // its chain has changed (Transform::worldStamp), its material while its mesh and texture read
  // the same.
  struct Kept {
    const MeshRenderer* renderer = nullptr;  // null while the slot is free
    const Transform* transform = nullptr;
    std::uint64_t stamp = 0;
    glm::mat4 model{1.0f};
    Aabb bounds;
    bool square = false;  // the matrix only scales and turns by quarter turns
    bool bigBox = false;  // square, a box, and large enough to hide others while opaque
    int material = -1;
    std::uint64_t frame = 0;  // the last gather that saw it
  };
  Kept& keptOf(const MeshRenderer& m);
  void gatherOne(const MeshRenderer& m);

  std::vector<Item> items_;
  StaticBatches statics_;
  bool batching_ = false;
  bool occlusion_ = true;
  std::vector<int> occluderItems_;  // items that may hide others: opaque boxes square to the axes
  std::vector<Material> materials_;
  std::map<std::string, std::map<std::string, int, std::less<>>, std::less<>> materialIds_;
  std::unordered_map<const Transform*, glm::mat4> worlds_;  // this frame's, by transform
  // By the renderers' drawSlot_ (one less); freed slots are reused.
  std::vector<Kept> kept_;
  std::vector<std::uint32_t> freeSlots_;
  std::uint32_t id_;  // this list's mark on the renderers it keeps
  std::uint64_t gathers_ = 0;
  std::unordered_set<const MeshRenderer*> badLayers_;  // already logged
};

}  // namespace sc
