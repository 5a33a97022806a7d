#include "platform/render/StaticBatches.h"

#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace sc {
namespace {

// Cells are numbered from their ground coordinates, 2048 a side around the origin.
constexpr int kCellSpan = 2048;

int cellAt(glm::vec3 p) {
  const auto axis = [](float v) {
    const float c = std::floor(v / StaticBatches::kCellSize) + float(kCellSpan / 2);
    return int(std::clamp(c, 0.0f, float(kCellSpan - 1)));
  };
  return axis(p.x) * kCellSpan + axis(p.z);
}

bool nextTo(int a, int b) {
  if (a == StaticBatches::kLargeCell || b == StaticBatches::kLargeCell) return true;
  return std::abs(a / kCellSpan - b / kCellSpan) <= 1 &&
         std::abs(a % kCellSpan - b % kCellSpan) <= 1;
}

std::uint64_t keyOf(Handle h) { return (std::uint64_t(h.index) << 32) | h.generation; }

const MeshData& baseMesh(const std::string& name) {
  static std::map<std::string, MeshData, std::less<>> cache;
  auto it = cache.find(name);
  if (it == cache.end()) it = cache.emplace(name, MeshBuilder::build(name)).first;
  return it->second;
}

// The normal matrix as the lit shader works it out: cofactors, turned round by a mirroring scale.
glm::mat3 normalMatrix(const glm::mat4& m) {
  const glm::vec3 a(m[0]), b(m[1]), c(m[2]);
  const glm::vec3 bc = glm::cross(b, c);
  const glm::mat3 n(bc, glm::cross(c, a), glm::cross(a, b));
  return glm::dot(a, bc) < 0.0f ? -n : n;
}

// A merged renderer as the hidden-face tests see it.
struct Solid {
  std::uint64_t key = 0;
  glm::mat4 model{1.0f}, inverse{1.0f};
  glm::mat3 normals{1.0f};
  Aabb bounds;
  bool box = false, plane = false;
  glm::vec3 tolerance{0.0f};  // 1 cm on each local axis
};

constexpr float kTouch = 0.01f;  // metres: closer than this is touching
constexpr float kBelow = 0.10f;  // a face this far under a surface that covers it is hidden too

bool overlaps(const Aabb& a, const Aabb& b) {
  return glm::all(glm::lessThanEqual(glm::abs(a.center - b.center), a.extent + b.extent + kTouch));
}

// Whether a triangle (world corners p, world normal n) is inside or on the closed box s, and not
// lying on one of its faces looking out (a sticker on a wall stays).
bool hiddenInBox(const Solid& s, const glm::vec3 p[3], glm::vec3 n) {
  glm::vec3 l[3];
  for (int i = 0; i < 3; ++i) {
    l[i] = glm::vec3(s.inverse * glm::vec4(p[i], 1.0f));
    if (glm::any(glm::greaterThan(glm::abs(l[i]), glm::vec3(0.5f) + s.tolerance))) return false;
  }
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-1.0f, 1.0f}) {
      bool onFace = true;
      for (const glm::vec3& q : l) onFace = onFace && q[axis] * side >= 0.5f - s.tolerance[axis];
      if (!onFace) continue;
      glm::vec3 local(0.0f);
      local[axis] = side;
      if (glm::dot(s.normals * local, n) > 0.0f) return false;
    }
  return true;
}

// Whether a downward triangle lies on or just under the one-sided plane s, inside its edges:
// only a camera under the plane could see it, and the plane is drawn over the ground.
bool hiddenUnderPlane(const Solid& s, const glm::vec3 p[3], glm::vec3 n) {
  const glm::vec3 up = glm::normalize(s.normals * glm::vec3(0, 1, 0));
  if (up.y < 0.99f || glm::dot(n, up) > -0.99f) return false;
  const float height = glm::length(glm::vec3(s.model[1]));
  for (int i = 0; i < 3; ++i) {
    const glm::vec3 l(s.inverse * glm::vec4(p[i], 1.0f));
    if (std::abs(l.x) > 0.5f + s.tolerance.x || std::abs(l.z) > 0.5f + s.tolerance.z) return false;
    const float above = l.y * height;
    if (above > kTouch || above < -kBelow) return false;
  }
  return true;
}

}  // namespace

void StaticBatches::clear() {
  entries_.clear();
  groups_.clear();
  textures_.clear();
  dirty_.clear();
  hiddenByCell_.clear();
  merged_ = 0;
  hidden_ = 0;
}

StaticBatches::Look StaticBatches::lookOf(const MeshRenderer& m) {
  const Color& c = m.color;
  return {m.transform().worldStamp(),
          {c.r, c.g, c.b, c.a},
          m.fade,
          m.textureScale,
          m.textureOffset("_MainTex"),
          m.layer,
          m.emissive,
          m.mesh,
          m.texture};
}

bool StaticBatches::looksLike(const MeshRenderer& m, const Look& l) {
  const Color& c = m.color;
  return m.transform().worldStamp() == l.stamp && glm::vec4(c.r, c.g, c.b, c.a) == l.color &&
         m.fade == l.fade && m.textureScale == l.textureScale &&
         m.textureOffset("_MainTex") == l.offset && m.layer == l.layer &&
         m.emissive == l.emissive && m.mesh == l.mesh && m.texture == l.texture;
}

bool StaticBatches::mergeable(const MeshRenderer& m) {
  // Round primitives stay instanced: far away they switch to their versions with fewer faces,
  // which a merged group drawn from everywhere cannot.
  return m.opacity() >= 0.999f && m.layer >= 0 && m.layer < 32 && MeshBuilder::known(m.mesh) &&
         !MeshBuilder::hasFarVersion(m.mesh);
}

int StaticBatches::textureIndex(const std::string& name) {
  auto it = std::find(textures_.begin(), textures_.end(), name);
  if (it != textures_.end()) return int(it - textures_.begin());
  textures_.push_back(name);
  return int(textures_.size()) - 1;
}

void StaticBatches::beginFrame() { ++frame_; }

bool StaticBatches::observe(const MeshRenderer& m) {
  const Handle h = m.handle();
  auto [it, fresh] = entries_.try_emplace(keyOf(h));
  Entry& e = it->second;
  if (fresh) {
    e.handle = h;
    e.order = nextOrder_++;
    e.look = lookOf(m);
  }
  e.seen = frame_;
  const bool same = fresh || looksLike(m, e.look);
  if (e.merged) {
    if (same) return true;
    // It moved or changed: out of its group for good, and its neighbours may show more now.
    e.merged = false;
    e.mover = true;
    --merged_;
    dirty_.insert(e.cell);
    return false;
  }
  if (e.mover) return false;
  if (fresh) {
    e.still = 0;
  } else if (same) {
    ++e.still;
  } else {
    e.look = lookOf(m);
    e.still = 0;
  }
  e.pending = e.still >= kSettleFrames && mergeable(m);
  return false;
}

bool StaticBatches::merged(const MeshRenderer& m) const {
  auto it = entries_.find(keyOf(m.handle()));
  return it != entries_.end() && it->second.merged;
}

int StaticBatches::endFrame() {
  int fresh = 0;
  for (auto it = entries_.begin(); it != entries_.end();) {
    Entry& e = it->second;
    if (e.seen != frame_) {
      if (e.merged) {
        --merged_;
        dirty_.insert(e.cell);
      }
      // Deactivated or disabled (it may come back, and is then drawn as it is), or destroyed.
      if (HandleTable::get(e.handle)) {
        e.merged = e.pending = false;
        e.mover = true;
        ++it;
      } else {
        it = entries_.erase(it);
      }
      continue;
    }
    if (e.pending) {
      e.pending = false;
      e.merged = true;
      ++merged_;
      ++fresh;
      const auto* m = static_cast<const MeshRenderer*>(HandleTable::get(e.handle));
      const glm::mat4 model = m->transform().localToWorld();
      const Aabb box = unitCubeBounds(model);
      e.cell = std::max(box.extent.x, box.extent.z) * 2.0f > kLargeSize
                   ? kLargeCell
                   : cellAt(glm::vec3(model[3]));
      dirty_.insert(e.cell);
    }
    ++it;
  }
  if (dirty_.empty()) return fresh;
  // A cell that loses a renderer may uncover faces of its neighbours; one that gains a renderer
  // may hide some of theirs. Each is rebuilt once.
  std::set<int> all;
  for (int c : dirty_) {
    if (c == kLargeCell) {
      // A part that large reaches into every cell.
      for (const auto& [key, g] : groups_) all.insert(key.cell);
      all.insert(c);
      continue;
    }
    const int x = c / kCellSpan, z = c % kCellSpan;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dz = -1; dz <= 1; ++dz) {
        const int nx = x + dx, nz = z + dz;
        if (nx >= 0 && nz >= 0 && nx < kCellSpan && nz < kCellSpan) all.insert(nx * kCellSpan + nz);
      }
  }
  dirty_.clear();
  for (int c : all) rebuild(c);
  return fresh;
}

void StaticBatches::rebuild(int cell) {
  // Everything merged in this cell and around it hides faces; this cell's own are drawn.
  std::vector<Solid> solids;
  std::vector<std::pair<std::uint64_t, const Entry*>> members;
  for (const auto& [key, e] : entries_) {
    if (!e.merged || !nextTo(e.cell, cell)) continue;
    const auto* m = static_cast<const MeshRenderer*>(HandleTable::get(e.handle));
    if (!m) continue;
    if (e.cell == cell) members.push_back({e.order, &e});
    if (m->mesh != "box" && m->mesh != "plane") continue;
    Solid s;
    s.key = key;
    s.model = m->transform().localToWorld();
    const float det = glm::determinant(glm::mat3(s.model));
    // A flat (zero-scale) box hides nothing and cannot be inverted.
    if (std::abs(det) < 1e-9f) continue;
    s.inverse = glm::inverse(s.model);
    s.normals = normalMatrix(s.model);
    s.bounds = unitCubeBounds(s.model);
    s.box = m->mesh == "box";
    s.plane = m->mesh == "plane";
    for (int a = 0; a < 3; ++a)
      s.tolerance[a] = kTouch / std::max(1e-6f, glm::length(glm::vec3(s.model[a])));
    solids.push_back(s);
  }
  std::sort(members.begin(), members.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });

  for (auto it = groups_.begin(); it != groups_.end();)
    it = it->first.cell == cell ? groups_.erase(it) : std::next(it);
  hidden_ -= hiddenByCell_[cell];
  std::size_t hidden = 0;
  std::map<Key, glm::vec3> lo, hi;
  std::vector<const Solid*> near;
  for (const auto& [order, e] : members) {
    const auto* m = static_cast<const MeshRenderer*>(HandleTable::get(e->handle));
    const glm::mat4 model = m->transform().localToWorld();
    const glm::mat3 normals = normalMatrix(model);
    const Aabb bounds = unitCubeBounds(model);
    near.clear();
    const std::uint64_t self = keyOf(e->handle);
    for (const Solid& s : solids)
      if (s.key != self && overlaps(s.bounds, bounds)) near.push_back(&s);
    const Key key{cell, 1u << unsigned(m->layer)};
    const float texture = m->texture.empty() ? 0.0f : float(textureIndex(m->texture) + 1);
    Group& g = groups_[key];
    const glm::vec4 color(m->color.r, m->color.g, m->color.b, m->opacity());
    const glm::vec2 scale = m->textureScale, offset = m->textureOffset("_MainTex");
    const std::vector<MeshVertex>& verts = baseMesh(m->mesh).vertices;
    const int first = int(g.vertices.size());
    for (std::size_t t = 0; t + 2 < verts.size(); t += 3) {
      glm::vec3 p[3];
      for (int i = 0; i < 3; ++i) p[i] = glm::vec3(model * glm::vec4(verts[t + i].position, 1.0f));
      glm::vec3 n = normals * verts[t].normal;
      n = glm::length(n) > 0.0f ? glm::normalize(n) : glm::vec3(0, 1, 0);
      const bool covered = std::any_of(near.begin(), near.end(), [&](const Solid* s) {
        return (s->box && hiddenInBox(*s, p, n)) || (s->plane && hiddenUnderPlane(*s, p, n));
      });
      if (covered) {
        ++hidden;
        continue;
      }
      for (int i = 0; i < 3; ++i) {
        const MeshVertex& v = verts[t + i];
        glm::vec3 vn = normals * v.normal;
        vn = glm::length(vn) > 0.0f ? glm::normalize(vn) : n;
        g.vertices.push_back(
            {p[i], vn, v.uv * scale + offset, color, m->emissive ? 1.0f : 0.0f, texture});
      }
      auto [l, freshLo] = lo.try_emplace(key, p[0]);
      auto [h, freshHi] = hi.try_emplace(key, p[0]);
      for (const glm::vec3& q : p) {
        l->second = glm::min(l->second, q);
        h->second = glm::max(h->second, q);
      }
    }
    if (int(g.vertices.size()) > first)
      g.runs.push_back({bounds, first, int(g.vertices.size()) - first});
  }
  for (auto it = groups_.begin(); it != groups_.end();) {
    if (it->first.cell != cell) {
      ++it;
      continue;
    }
    if (it->second.vertices.empty()) {
      it = groups_.erase(it);
      continue;
    }
    const glm::vec3 l = lo[it->first], h = hi[it->first];
    it->second.bounds = {(l + h) * 0.5f, (h - l) * 0.5f};
    it->second.version = ++nextVersion_;
    ++it;
  }
  hiddenByCell_[cell] = hidden;
  hidden_ += hidden;
}

}  // namespace sc
