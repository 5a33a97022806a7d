#include "platform/render/DrawList.h"

#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/World.h"
#include "platform/services/Log.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <atomic>
#include <limits>

namespace sc {
namespace {

// Across the round part, in world units: a cylinder's or cone's axis is its local Y, which
// does not count; a sphere is round every way.
float roundWidth(const DrawList::Item& it, const std::string& mesh) {
  const float x = glm::length(glm::vec3(it.model[0])), z = glm::length(glm::vec3(it.model[2]));
  const float w = std::max(x, z);
  return mesh == "sphere" ? std::max(w, glm::length(glm::vec3(it.model[1]))) : w;
}

// True when the model matrix only scales and turns by quarter turns, so that the box of the unit
// cube is the mesh itself.
bool squareToAxes(const glm::mat4& m) {
  for (int c = 0; c < 3; ++c) {
    const glm::vec3 v = glm::abs(glm::vec3(m[c]));
    const float top = std::max({v.x, v.y, v.z});
    if (!(top > 0.0f) || v.x + v.y + v.z - top > 1e-5f * top) return false;
  }
  return true;
}

bool mayOcclude(const DrawList::Item& it, const std::string& mesh, bool square) {
  if (it.blended || !square || mesh != "box") return false;
  const glm::vec3 e = it.bounds.extent;
  const float face = 4.0f * std::max({e.x * e.y, e.y * e.z, e.x * e.z});
  return face >= Occluders::kMinFaceArea;
}

}  // namespace

const glm::mat4& DrawList::worldMatrix(const Transform& t) {
  auto [it, fresh] = worlds_.try_emplace(&t);
  glm::mat4& m = it->second;  // stays put when the table grows
  if (!fresh) return m;
  // The same product, in the same order, as Transform::localToWorld, so the numbers match.
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) *
                          glm::mat4_cast(t.localRotation()) *
                          glm::scale(glm::mat4(1.0f), t.localScale());
  m = t.parent() ? worldMatrix(*t.parent()) * local : local;
  return m;
}

int DrawList::materialOf(const std::string& mesh, const std::string& texture) {
  auto& byTexture = materialIds_[mesh];
  if (auto it = byTexture.find(texture); it != byTexture.end()) return it->second;
  const int id = int(materials_.size());
  materials_.push_back({mesh, texture, MeshBuilder::hasFarVersion(mesh)});
  byTexture.emplace(texture, id);
  return id;
}

void DrawList::setBatching(bool on) {
  if (on == batching_) return;
  batching_ = on;
  statics_.clear();
}

DrawList::DrawList() {
  static std::atomic<std::uint32_t> next{0};
  id_ = ++next;
}

DrawList::Kept& DrawList::keptOf(const MeshRenderer& m) {
  if (m.drawList_ == id_ && m.drawSlot_ > 0 && m.drawSlot_ <= kept_.size()) {
    Kept& k = kept_[m.drawSlot_ - 1];
    if (k.renderer == &m) return k;
  }
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
    kept_[slot - 1] = Kept{};
  } else {
    kept_.emplace_back();
    slot = std::uint32_t(kept_.size());
  }
  m.drawList_ = id_;
  m.drawSlot_ = slot;
  Kept& k = kept_[slot - 1];
  k.renderer = &m;
  return k;
}

void DrawList::gatherOne(const MeshRenderer& m) {
  const float opacity = m.opacity();
  if (opacity <= kHidden) return;
  if (batching_ && statics_.observe(m)) return;
  Kept& k = keptOf(m);
  k.frame = gathers_;
  const Transform& t = m.transform();
  const std::uint64_t stamp = t.worldStamp();
  bool reshaped = false;
  if (k.transform != &t || k.stamp != stamp) {
    k.transform = &t;
    k.stamp = stamp;
    k.model = worldMatrix(t);
    k.bounds = unitCubeBounds(k.model);
    k.square = squareToAxes(k.model);
    reshaped = true;
  }
  if (k.material < 0 || materials_[std::size_t(k.material)].mesh != m.mesh ||
      materials_[std::size_t(k.material)].texture != m.texture) {
    k.material = materialOf(m.mesh, m.texture);
    reshaped = true;
  }
  if (reshaped) {
    const glm::vec3 e = k.bounds.extent;
    const float face = 4.0f * std::max({e.x * e.y, e.y * e.z, e.x * e.z});
    k.bigBox = k.square && materials_[std::size_t(k.material)].mesh == "box" &&
               face >= Occluders::kMinFaceArea;
  }
  Item& item = items_.emplace_back();
  item.renderer = &m;
  item.model = k.model;
  item.bounds = k.bounds;
  item.material = k.material;
  item.blended = opacity < 0.999f;
  item.layerBit = m.layer >= 0 && m.layer < 32 ? 1u << unsigned(m.layer) : 0u;
  if (!item.layerBit && badLayers_.insert(&m).second)
    log("render: \"" + m.gameObject().name() + "\" has layer " + std::to_string(m.layer) +
        ", outside 0 to 31; no camera draws it");
  if (k.bigBox && !item.blended) occluderItems_.push_back(int(items_.size()) - 1);
}

void DrawList::gather(const World& world) {
  items_.clear();
  worlds_.clear();
  occluderItems_.clear();
  ++gathers_;
  if (batching_) statics_.beginFrame();
  world.eachComponent<MeshRenderer>([this](const MeshRenderer& m) { gatherOne(m); });
  // Slots of renderers gone or hidden for a while are freed (a destroyed renderer's address may
  // be used again, but never its slot mark, which a new renderer starts without).
  if (kept_.size() - freeSlots_.size() > 2 * items_.size() + 256) {
    for (std::size_t i = 0; i < kept_.size(); ++i) {
      Kept& k = kept_[i];
      if (!k.renderer || k.frame + 1 >= gathers_) continue;
      k.renderer = nullptr;
      freeSlots_.push_back(std::uint32_t(i + 1));
    }
  }
  // Those merged just now are drawn by their groups already this frame.
  if (batching_ && statics_.endFrame() > 0) {
    std::erase_if(items_, [&](const Item& it) { return statics_.merged(*it.renderer); });
    occluderItems_.clear();
    for (int i = 0; i < int(items_.size()); ++i) {
      const Item& it = items_[std::size_t(i)];
      if (mayOcclude(it, materials_[std::size_t(it.material)].mesh, squareToAxes(it.model)))
        occluderItems_.push_back(i);
    }
  }
}

void DrawList::select(const glm::mat4& vp, float pixelsHigh, glm::vec3 eye, View& view,
                      unsigned layers) const {
  view.order.clear();
  view.batches.clear();
  view.culled = 0;
  view.occluded = 0;
  view.statics.clear();
  view.rangeFirst.clear();
  view.rangeCount.clear();
  const Frustum frustum(vp);
  view.candidates.clear();
  if (occlusion_ && frustum.perspective())
    for (int i : occluderItems_)
      if (items_[std::size_t(i)].layerBit & layers)
        view.candidates.push_back(items_[std::size_t(i)].bounds);
  view.occluders.choose(view.candidates, frustum, eye);
  const Occluders& occluders = view.occluders;
  // Nearest cells first, so that what they cover is rejected by depth before it is shaded; the
  // large parts (the ground) after them.
  std::vector<std::pair<float, StaticBatches::Key>> cells;
  for (const auto& [key, group] : statics_.groups()) {
    if (!(key.layerBit & layers) || !frustum.intersects(group.bounds)) continue;
    const glm::vec3 d = glm::max(glm::abs(eye - group.bounds.center) - group.bounds.extent, 0.0f);
    const bool large = key.cell == StaticBatches::kLargeCell;
    cells.push_back({large ? std::numeric_limits<float>::max() : glm::dot(d, d), key});
  }
  std::stable_sort(cells.begin(), cells.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // Inside each, only the renderers in view, neighbours joined into one range.
  for (const auto& [distance, key] : cells) {
    View::StaticDraw d{key, int(view.rangeFirst.size()), 0};
    for (const StaticBatches::Run& r : statics_.groups().at(key).runs) {
      if (!frustum.intersects(r.bounds) || occluders.hides(r.bounds)) continue;
      if (d.rangeTotal > 0 && view.rangeFirst.back() + view.rangeCount.back() == r.first) {
        view.rangeCount.back() += r.count;
        continue;
      }
      view.rangeFirst.push_back(r.first);
      view.rangeCount.push_back(r.count);
      ++d.rangeTotal;
    }
    if (d.rangeTotal > 0) view.statics.push_back(d);
  }
  // Pixels across per world unit at clip depth w is scale / w (w is 1 in an orthographic view).
  const glm::vec4 wRow(vp[0][3], vp[1][3], vp[2][3], vp[3][3]);
  const float scale = glm::length(glm::vec3(vp[0][1], vp[1][1], vp[2][1])) * pixelsHigh * 0.5f;
  auto isFar = [&](const Item& it) {
    const Material& m = materials_[std::size_t(it.material)];
    if (!m.hasFar) return false;
    const float w = glm::dot(wRow, glm::vec4(it.bounds.center, 1.0f));
    return w > 0.0f && roundWidth(it, m.mesh) * scale < kFarPixels * w;
  };
  // Solid meshes: one batch per material, materials in the order they first appear and the
  // scene's order inside each, so that of two faces at the same depth the one later in the
  // scene still shows, unless their materials differ.
  // The lists are the view's, kept from call to call so that their memory is reused.
  auto& solid = view.scratch.solid;
  auto& far = view.scratch.far;
  auto& used = view.scratch.used;
  auto& seen = view.scratch.seen;
  auto& blended = view.scratch.blended;
  solid.resize(std::max(solid.size(), materials_.size()));
  far.resize(std::max(far.size(), materials_.size()));
  for (std::vector<int>& l : solid) l.clear();
  for (std::vector<int>& l : far) l.clear();
  used.clear();
  seen.assign(materials_.size(), 0);
  blended.clear();
  for (int i = 0; i < int(items_.size()); ++i) {
    const Item& it = items_[std::size_t(i)];
    if (!(it.layerBit & layers)) continue;
    if (!frustum.intersects(it.bounds)) {
      ++view.culled;
      continue;
    }
    const std::size_t mat = std::size_t(it.material);
    // A material's place among the batches is where it would be with nothing hidden, so the
    // order of two faces at one depth is the same either way.
    if (!it.blended && !seen[mat]) {
      seen[mat] = true;
      used.push_back(it.material);
    }
    if (occluders.hides(it.bounds)) {
      ++view.occluded;
      continue;
    }
    if (it.blended) {
      blended.push_back({glm::length(glm::vec3(it.model[3]) - eye), i});
      continue;
    }
    (isFar(it) ? far : solid)[mat].push_back(i);
  }
  for (int mat : used) {
    for (bool distant : {false, true}) {
      const std::vector<int>& list = (distant ? far : solid)[std::size_t(mat)];
      if (list.empty()) continue;
      view.batches.push_back({mat, false, distant, int(view.order.size()), int(list.size())});
      view.order.insert(view.order.end(), list.begin(), list.end());
    }
  }

  // See-through meshes farthest first; neighbours of one material still share a call.
  std::stable_sort(blended.begin(), blended.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [distance, i] : blended) {
    const int mat = items_[std::size_t(i)].material;
    if (view.batches.empty() || !view.batches.back().blended || view.batches.back().material != mat)
      view.batches.push_back({mat, true, false, int(view.order.size()), 0});
    view.order.push_back(i);
    ++view.batches.back().count;
  }
}

}  // namespace sc
