#pragma once
// Makes a parsed scene's objects in a world: every object in file order, then every component,
// then every field, then the objects brought to life together. All the looking up by name was
// done when the scene was parsed (SceneDigest); a fault found then is reported here, at the
// point the making reaches it, and nothing of the scene is left behind.
#include "platform/scenes/ParsedScene.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace sc {

class GameObject;
class World;

class SceneBuilder {
public:
  SceneBuilder(World& world, const ParsedScene& scene) : world_(world), scene_(scene) {}

  // The objects made, in creation order, or an empty list and error set. beforeLife runs once
  // everything is built and valid, before any hook.
  std::vector<GameObject*> build(bool survivorsOnly, const std::function<void()>& beforeLife,
                                 std::string& error);

private:
  GameObject* create(const ObjSpec& s, GameObject* parent);
  bool addComponents(const ObjSpec& s, GameObject& g);
  bool fill(const ObjSpec& s, GameObject& g);
  GameObject* resolve(const std::string& scope, const std::string& id) const;
  const std::string& problemAt(std::uint32_t entry) const;
  void undo();

  World& world_;
  const ParsedScene& scene_;
  std::unordered_map<std::string_view, GameObject*> ids_;  // keys inside the parsed scene
  std::vector<std::pair<const ObjSpec*, GameObject*>> made_;
  std::string error_;
};

}  // namespace sc
