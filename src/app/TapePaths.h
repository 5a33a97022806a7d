#pragma once
// How a recording names a button it tapped: the names of its object and its parents from the
// root, joined by '/', and which of the active buttons with that path it was, in creation order.
// A replay finds it again by the same two.
#include "platform/scene/World.h"
#include "platform/ui/Widgets.h"

#include <string>

namespace app {

class TapePaths {
public:
  // Line breaks and other control characters read as '?', so the path stays one line.
  static std::string pathOf(const sc::GameObject& object);
  static long long indexOf(const sc::World& world, const sc::Button& button);
  // The index-th active button at path, or nullptr.
  static sc::Button* find(const sc::World& world, const std::string& path, long long index);
};

}  // namespace app
