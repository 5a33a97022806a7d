#pragma once
// Scene files: JSON lists of objects with their components and field values, templates
// (reusable objects with overrides) and references between objects by id.
//
//   { "include": ["templates/vehicles.json"],           // their "templates" and "parts" serve here
//     "templates": { "Cone": { "name": "Cone", "components": [ { "type": "MeshRenderer",
//                                                                "mesh": "cone" } ] } },
//     "objects": [
//       { "id": "canvas", "name": "Canvas", "tag": "Untagged", "active": true,
//         "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1], "survives": false,
//         "components": [ { "type": "UIManager", "enabled": true, "pausePanel": "pause" } ],
//         "children": [ ... ] },
//       { "template": "Cone", "id": "cone1", "position": [3, 0, 4],
//         "components": [ { "type": "MeshRenderer", "color": "#ff8800" } ],   // merged by type
//         "overrides": { "Child/Grandchild": { "active": false } } } ] }
//
// An included file may also hold "parts": named lists of objects that a scene places with
// { "part": "Name" } in its "objects" or any "children" list. They stand there as if written in
// place (no scope of their own), so a generated part and the hand-written file that places it
// share one set of ids. Other top-level keys ("about", "generator") are notes and are ignored.
//
// Ids inside a template are scoped by the instance's id ("cone1/wheel"), or for an instance
// without one by an unnamed scope inside the enclosing instance's; a reference looks in its own
// scope first, then in each enclosing one. Parsing and expansion may run off the main thread;
// instantiation runs on it.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sc {

class GameObject;
class World;

struct ParsedScene;

// A scene file read, parsed and expanded: ready to instantiate, or an error.
class SceneData {
public:
  // Reads and expands the file. Thread-safe once every component class is described
  // (ComponentRegistry::get().all() on the main thread first).
  static SceneData parseFile(const std::filesystem::path& file);
  static SceneData parseText(const std::string& text, const std::string& fileName,
                             const std::filesystem::path& includeDir = {});
  // While on, each included file is parsed once and kept (read again only when its size or time
  // changes): for a caller that parses many scenes over the same scene folder, such as the fuzz
  // target. Off by default: the game reads each load fresh and keeps no parsed copies.
  static void keepIncludes(bool on);

  bool ok() const { return error_.empty(); }
  // One line naming the file and the place.
  const std::string& error() const { return error_; }
  const std::string& fileName() const { return fileName_; }

  // Creates the objects in world (all of them, or only those marked "survives" at the top
  // level when survivorsOnly) and brings them to life. On a bad value nothing is left behind,
  // error is set and an empty list returned.
  // beforeLife runs once everything is built and valid, before any hook: a scene load unloads
  // the old scene there, so a bad file leaves the running scene untouched.
  std::vector<GameObject*> instantiate(World& world, std::string& error, bool survivorsOnly = false,
                                       const std::function<void()>& beforeLife = {}) const;

  // Each text the components of class `type` give `field`, once, in the order first met over
  // every object (active or not); a component without the field counts as `fallback`, the
  // class's default, unless that is empty. Lets a renderer build what the scene will draw
  // before its objects are made.
  std::vector<std::string> fieldTexts(const std::string& type, const std::string& field,
                                      const std::string& fallback = {}) const;

private:
  std::shared_ptr<const ParsedScene> parsed_;
  std::string error_;
  std::string fileName_;
};

}  // namespace sc
