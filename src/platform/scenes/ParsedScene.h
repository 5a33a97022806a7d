#pragma once
// A scene file after expansion, as the scene loader's own files share it (not a public
// interface): every object with its templates merged, and what making it will need worked out
// ahead (SceneDigest), so that the switch to the scene only makes objects and copies values.
// Built and read on the loading thread, then read on the main thread; never changed after.
#include "platform/scenes/ScenePlaces.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace sc {

class ComponentType;
struct FieldInfo;

// One member of a component's entry in the file, in the file's key order: a field and the value
// to give it, the enabled flag (no field), or a fault found ahead (neither), which the load
// reports when it gets there, so a file with several faults names the one it always named.
struct FieldEntry {
  const FieldInfo* field = nullptr;
  const nlohmann::json* value = nullptr;  // inside its object's merged JSON
};

// A component to add: its class and its entries, or (type null) the fault of its entry.
struct ComponentPlan {
  const ComponentType* type = nullptr;
  std::uint32_t first = 0;  // its first entry, or with no type its fault in problems
  std::uint32_t count = 0;  // its entries
};

struct ObjSpec {
  // The merged object, without "children", "template", "overrides" and the flags and pose below.
  nlohmann::json obj;
  std::string id;     // scoped id, empty if none
  std::string scope;  // scope its references are looked up in first
  int place = -1;     // where it was written, in ParsedScene::places
  std::vector<ObjSpec> children;

  // Read from the file's members as they are merged (they are not kept in obj).
  glm::vec3 position{0.0f}, rotation{0.0f}, scale{1.0f};
  std::int8_t active = -1;  // -1 when not given
  bool survives = false;
  // Members whose value did not read, reported when the object is made.
  static constexpr std::uint8_t kBadSurvives = 1, kBadActive = 2, kBadPosition = 4,
                                kBadRotation = 8, kBadScale = 16;
  std::uint8_t badMembers = 0;

  // Worked out by SceneDigest from obj.
  static constexpr std::int32_t kNone = -1;
  const std::string* name = nullptr;  // inside obj; null: the default name
  const std::string* tag = nullptr;   // inside obj; null: the default tag
  // Faults of the object's own members, by when making it meets them: the name before the
  // object exists, the rest after its id is taken.
  std::int32_t nameProblem = kNone, memberProblem = kNone;
  std::uint32_t firstComponent = 0, componentCount = 0;  // in ParsedScene::components
};

struct ParsedScene {
  std::vector<ObjSpec> roots;
  ScenePlaces places;
  std::vector<ComponentPlan> components;
  std::vector<FieldEntry> entries;
  std::vector<std::string> problems;  // whole messages, naming the file and the place
  // The faults among the entries: entry index and problem, in entry order.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> entryProblems;
  std::size_t objectCount = 0, idCount = 0;
};

}  // namespace sc
