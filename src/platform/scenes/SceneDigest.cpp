/*
 * Fills the scene's shared lists of component plans, field entries and problem texts from the
 * merged JSON, and gives each object the indices of its share. One walk collects the objects and
 * counts what they hold, then object() handles them one by one. The pointers stored on the way
 * lead into each object's obj, so that JSON must stay unchanged afterwards. A fault does not stop
 * the work: its message is kept and its index left where SceneBuilder will come upon it.
 */
#include "platform/scenes/SceneDigest.h"

#include "platform/scene/ComponentType.h"

#include <utility>

namespace sc {
using nlohmann::json;

namespace {

// The member, or null when the object does not have it (one lookup, not two).
const json* member(const json& obj, const char* key) {
  const auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

}  // namespace

void SceneDigest::digest(ParsedScene& scene) {
  std::vector<ObjSpec*> order;
  order.reserve(scene.objectCount);
  for (auto it = scene.roots.rbegin(); it != scene.roots.rend(); ++it) order.push_back(&*it);
  // Counted first, so the lists are made once at their size (the gameplay scene's are about
  // 10,000 components and 24,000 entries).
  std::size_t components = 0, entries = 0;
  // The list grows while it is walked, hence an index and not an iterator. With roots A and B,
  // where A holds a1 and a2, it ends as B, A, a2, a1. This need not match the creation order,
  // since each object records where its own components start.
  for (std::size_t i = 0; i < order.size(); ++i) {
    ObjSpec& s = *order[i];
    for (auto it = s.children.rbegin(); it != s.children.rend(); ++it) order.push_back(&*it);
    if (const json* comps = member(s.obj, "components"); comps && comps->is_array()) {
      components += comps->size();
      // An upper bound: each key but "type" yields one entry, so a component with "type",
      // "enabled" and one field counts 2, while one of an unknown class adds none later.
      for (const json& c : *comps)
        if (c.is_object()) entries += c.size() - c.count("type");
    }
  }
  scene.components.reserve(components);
  scene.entries.reserve(entries);
  SceneDigest d(scene);
  for (ObjSpec* s : order) d.object(*s);
}

// Gives an index rather than a pointer, since adding later messages may move the vector's storage.
std::int32_t SceneDigest::problem(std::string text) {
  scene_.problems.push_back(std::move(text));
  return static_cast<std::int32_t>(scene_.problems.size() - 1);
}

void SceneDigest::object(ObjSpec& s) {
  members(s);
  components(s);
}

void SceneDigest::members(ObjSpec& s) {
  const json& o = s.obj;
  const auto where = [&] { return scene_.places.text(s.place); };
  if (const json* name = member(o, "name")) {
    if (name->is_string())
      s.name = &name->get_ref<const std::string&>();
    else
      s.nameProblem = problem(where() + ": \"name\" must be a text");
  }
  // The rest in the order the load has always checked them, the first fault winning.
  const auto fault = [&](std::string text) {
    if (s.memberProblem == ObjSpec::kNone) s.memberProblem = problem(std::move(text));
  };
  if (const json* tag = member(o, "tag")) {
    if (tag->is_string())
      s.tag = &tag->get_ref<const std::string&>();
    else
      fault(where() + ": \"tag\" must be a text");
  }
  // The bits were set as the members were merged, and a later good value clears its bit. With
  // badMembers 18 (2 + 16) and a good tag, the message for "active" is kept and the one for
  // "scale" dropped.
  for (auto [bit, text] : {std::pair{ObjSpec::kBadSurvives, "\"survives\" must be true or false"},
                           std::pair{ObjSpec::kBadActive, "\"active\" must be true or false"},
                           std::pair{ObjSpec::kBadPosition, "\"position\" must be [x, y, z]"},
                           std::pair{ObjSpec::kBadRotation, "\"rotation\" must be [x, y, z]"},
                           std::pair{ObjSpec::kBadScale, "\"scale\" must be [x, y, z]"}})
    if (s.badMembers & bit) fault(where() + ": " + text);
}

void SceneDigest::components(ObjSpec& s) {
  const json* comps = member(s.obj, "components");
  // Leaves componentCount at 0, so the builder adds and fills nothing.
  if (!comps || !comps->is_array()) return;
  s.firstComponent = static_cast<std::uint32_t>(scene_.components.size());
  // Holds because every path through the loop adds exactly one plan, even for a faulty component;
  // the builder relies on plan i standing for components[i].
  s.componentCount = static_cast<std::uint32_t>(comps->size());
  for (std::size_t i = 0; i < comps->size(); ++i) {
    const json& c = (*comps)[i];
    const auto where = [&] {
      return scene_.places.text(s.place) + " > components[" + std::to_string(i) + "]";
    };
    ComponentPlan plan;
    const json* typeName = c.is_object() ? member(c, "type") : nullptr;
    if (!typeName || !typeName->is_string()) {
      plan.first = std::uint32_t(problem(where() + ": needs a \"type\""));
      scene_.components.push_back(plan);
      continue;
    }
    const std::string& name = typeName->get_ref<const std::string&>();
    plan.type = ComponentRegistry::get().find(name);
    if (!plan.type) {
      plan.first = std::uint32_t(problem(where() + ": unknown component class \"" + name + "\""));
      scene_.components.push_back(plan);
      continue;
    }
    plan.first = static_cast<std::uint32_t>(scene_.entries.size());
    const auto fault = [&](std::string text) {
      // The index is taken before the empty entry is added, so it is that entry's own position.
      // Entries are only appended, which keeps this list sorted for the binary search in
      // SceneBuilder::problemAt().
      scene_.entryProblems.emplace_back(static_cast<std::uint32_t>(scene_.entries.size()),
                                        std::uint32_t(problem(std::move(text))));
      scene_.entries.push_back({});
    };
    // nlohmann::json keeps an object's keys sorted, so the fields are set in key order, however
    // the file lists them.
    for (auto it = c.begin(); it != c.end(); ++it) {
      if (it.key() == "type") continue;
      if (it.key() == "enabled") {
        if (it.value().is_boolean())
          scene_.entries.push_back({nullptr, &it.value()});
        else
          fault(where() + " " + name + ".enabled: must be true or false");
      } else if (const FieldInfo* f = plan.type->field(it.key())) {
        scene_.entries.push_back({f, &it.value()});
      } else {
        fault(where() + ": " + name + " has no field \"" + it.key() + "\"");
      }
    }
    // Faulty keys count too: if 10 entries existed before and the component has "type", "enabled"
    // and one unknown key, first is 10 and count is 2.
    plan.count = static_cast<std::uint32_t>(scene_.entries.size() - plan.first);
    scene_.components.push_back(plan);
  }
}

}  // namespace sc
