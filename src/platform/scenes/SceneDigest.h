#pragma once
// Works out, on the thread that parsed a scene, what making its objects will need: each object's
// name, tag, flags and pose read from its JSON, each component's class and each field's entry in
// its class's table, and every fault those hold, in the order the load meets them. The switch
// to the scene then looks nothing up by name.
#include "platform/scenes/ParsedScene.h"

namespace sc {

class SceneDigest {
public:
  // Fills in every object of the scene. Needs every component class described
  // (ComponentRegistry::get().all() on the main thread first) when run off the main thread.
  static void digest(ParsedScene& scene);

private:
  explicit SceneDigest(ParsedScene& scene) : scene_(scene) {}
  void object(ObjSpec& s);
  void members(ObjSpec& s);
  void components(ObjSpec& s);
  std::int32_t problem(std::string text);

  ParsedScene& scene_;
};

}  // namespace sc
