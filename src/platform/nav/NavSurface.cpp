/*
 * Marks the world's navigation mesh as out of date when a surface is enabled or disabled;
 * disabling does nothing if no navigation system exists.
 */
#include "platform/nav/NavSurface.h"

#include "platform/nav/NavMeshSystem.h"
#include "platform/scene/World.h"

namespace sc {

void NavSurface::describe(TypeBuilder<NavSurface>& t) {
  t.field("includeChildren", &NavSurface::includeChildren);
}

void NavSurface::onEnable() { world().system<NavMeshSystem>().surfacesChanged(); }

void NavSurface::onDisable() {
  if (auto* nav = world().findSystem<NavMeshSystem>()) nav->surfacesChanged();
}

SC_REGISTER_COMPONENT(NavSurface)

}  // namespace sc
