/*
 * Turns a button into a path and a number and back; both directions walk the findComponents order,
 * so the pair holds only while that order and the names stay the same.
 */
#include "app/TapePaths.h"

#include <algorithm>

namespace app {

std::string TapePaths::pathOf(const sc::GameObject& object) {
  std::string path;
  for (const sc::GameObject* o = &object; o; o = o->parent())
    path = o->name() + (path.empty() ? "" : "/") + path;
  std::replace_if(
      path.begin(), path.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, '?');
  return path;
}

// Counts the same-path buttons ahead of this one, so the third gives 2. A button not in the list
// gets the full count, for which find() returns nullptr.
long long TapePaths::indexOf(const sc::World& world, const sc::Button& button) {
  const std::string path = pathOf(button.gameObject());
  long long n = 0;
  for (const sc::Button* b : world.findComponents<sc::Button>()) {
    if (b == &button) return n;
    if (pathOf(b->gameObject()) == path) ++n;
  }
  return n;
}

sc::Button* TapePaths::find(const sc::World& world, const std::string& path, long long index) {
  long long n = 0;
  for (sc::Button* b : world.findComponents<sc::Button>())
    if (pathOf(b->gameObject()) == path && n++ == index) return b;
  return nullptr;
}

}  // namespace app
