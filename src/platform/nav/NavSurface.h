#pragma once
// Marks the static colliders of its object (and, by default, of its children) as ground that
// navigation agents may walk or drive on: roads, pavements, yards. The navigation mesh is built
// from them at the start of the first frame after the set of surfaces changes (a scene load);
// other static colliders cut holes in it as obstacles.
#include "platform/scene/Component.h"

namespace sc {

class NavSurface : public Component {
public:
  bool includeChildren = true;

  static void describe(TypeBuilder<NavSurface>& t);
  void onEnable() override;
  void onDisable() override;
};

}  // namespace sc
