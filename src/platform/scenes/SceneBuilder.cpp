/*
 * Turns the index tables of a ParsedScene into live objects, in passes that each cover the whole
 * scene before the next begins. made_ pairs each object with the spec it came from and drives the
 * later passes, while ids_ lets a field's reference find its object by scoped id. A step that
 * fails sets error_ and returns null or false; build() then skips the remaining passes, takes the
 * objects down again and hands back the message. None of this state is reset, so a builder serves
 * for one build.
 */
#include "platform/scenes/SceneBuilder.h"

#include "platform/scene/Assert.h"
#include "platform/scene/JsonInput.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

#include <algorithm>

namespace sc {

GameObject* SceneBuilder::create(const ObjSpec& s, GameObject* parent) {
  if (s.nameProblem != ObjSpec::kNone) {
    error_ = scene_.problems[std::size_t(s.nameProblem)];
    return nullptr;
  }
  GameObject& g = world_.createUnborn(s.name ? *s.name : std::string("Object"), parent);
  // Recorded before the id and member checks, so that undo() also reaches an object that fails
  // them. A parent goes in ahead of its children.
  made_.emplace_back(&s, &g);
  if (!s.id.empty() && !ids_.try_emplace(s.id, &g).second) {
    error_ = scene_.places.text(s.place) + ": id \"" + s.id + "\" is used twice";
    return nullptr;
  }
  if (s.memberProblem != ObjSpec::kNone) {
    error_ = scene_.problems[std::size_t(s.memberProblem)];
    return nullptr;
  }
  if (s.tag) g.setTag(*s.tag);
  // -1 means the file gave no value, and the object keeps the state it was created with.
  if (s.active >= 0) g.setActive(s.active == 1);
  g.transform().setLocalPosition(s.position);
  g.transform().setLocalEulerAngles(s.rotation);
  g.transform().setLocalScale(s.scale);
  for (const ObjSpec& c : s.children)
    if (!create(c, &g)) return nullptr;
  return &g;
}

GameObject* SceneBuilder::resolve(const std::string& scope, const std::string& id) const {
  // The innermost scope first, then each enclosing one, then the scene's own ids.
  if (scope.empty()) {
    const auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : it->second;
  }
  // With scope "a/b" and id "x" the keys tried are "a/b/x", "a/x" and "x"; a miss on the last,
  // where the scope is empty, gives null.
  std::string key;
  for (std::string_view sc = scope;;) {
    key.assign(sc);
    if (!key.empty()) key += '/';
    key += id;
    if (const auto it = ids_.find(key); it != ids_.end()) return it->second;
    if (sc.empty()) return nullptr;
    const auto slash = sc.rfind('/');
    sc = slash == std::string_view::npos ? std::string_view() : sc.substr(0, slash);
  }
}

// Every object gets its components before any field is set, so that a reference may name a
// component on any object of the scene (a panel's child slider, a later sibling).
bool SceneBuilder::addComponents(const ObjSpec& s, GameObject& g) {
  for (std::uint32_t i = 0; i < s.componentCount; ++i) {
    const ComponentPlan& c = scene_.components[s.firstComponent + i];
    if (!c.type) {
      error_ = scene_.problems[c.first];
      return false;
    }
    // Added in plan order and without gaps, because fill() pairs the i-th plan with the object's
    // i-th component.
    g.addComponent(*c.type);
  }
  return true;
}

bool SceneBuilder::fill(const ObjSpec& s, GameObject& g) {
  if (s.componentCount == 0) return true;
  const ObjectResolver resolver = [this, &s](const std::string& id) {
    return resolve(s.scope, id);
  };
  for (std::uint32_t i = 0; i < s.componentCount; ++i) {
    const ComponentPlan& c = scene_.components[s.firstComponent + i];
    Component& comp = *g.components()[i];
    for (std::uint32_t k = c.first; k < c.first + c.count; ++k) {
      const FieldEntry& e = scene_.entries[k];
      // Tested before the field, which is null for a fault and for the enabled flag alike.
      if (!e.value) {
        error_ = problemAt(k);
        return false;
      }
      if (!e.field) {
        // The digest lets only a boolean through to here, so get<bool>() does not throw.
        comp.setEnabled(e.value->get<bool>());
        continue;
      }
      if (std::string problem = setField(comp, *e.field, *e.value, resolver); !problem.empty()) {
        // The place is only spelt out for a message: most loads have none to give.
        error_ = scene_.places.text(s.place) + " > components[" + std::to_string(i) + "] " +
                 c.type->name + "." + e.field->name + ": " + problem;
        return false;
      }
    }
  }
  return true;
}

const std::string& SceneBuilder::problemAt(std::uint32_t entry) const {
  const auto& list = scene_.entryProblems;
  // The list is sorted by entry index and 0 is the lowest problem number, so the search lands on
  // this entry's pair: for entry 7 in {3, 0}, {7, 1} it stops at {7, 1}.
  const auto it = std::lower_bound(list.begin(), list.end(), std::pair{entry, std::uint32_t(0)});
  SC_ASSERT(it != list.end() && it->first == entry, "a fault entry without its fault");
  return scene_.problems[it->second];
}

void SceneBuilder::undo() {
  // Nothing of a bad file stays: the objects were never brought to life, so no hooks ran.
  for (auto& [item, obj] : made_)
    if (!obj->parent()) world_.destroy(*obj);
  if (!world_.inFrame()) world_.flushDestroyed();
}

std::vector<GameObject*> SceneBuilder::build(bool survivorsOnly,
                                             const std::function<void()>& beforeLife,
                                             std::string& error) {
  made_.reserve(scene_.objectCount);
  ids_.reserve(scene_.idCount);
  for (const ObjSpec& root : scene_.roots) {
    // Ids under a skipped root are not registered, so a survivor's reference to one resolves to
    // null.
    if (survivorsOnly && !root.survives) continue;
    if (!create(root, nullptr)) break;
  }
  if (error_.empty())
    for (auto& [item, obj] : made_)
      if (!addComponents(*item, *obj)) break;
  if (error_.empty())
    for (auto& [item, obj] : made_)
      if (!fill(*item, *obj)) break;
  if (!error_.empty()) {
    error = oneLine(error_);
    undo();
    return {};
  }
  std::vector<GameObject*> out;
  out.reserve(made_.size());
  for (auto& [item, obj] : made_) {
    // Only a root's flag counts; on a child it has no effect here.
    if (!obj->parent() && item->survives) obj->keepAcrossLoads();
    out.push_back(obj);
  }
  if (beforeLife) beforeLife();
  world_.bringToLife(out);
  return out;
}

}  // namespace sc
