#include "app/Caches.h"

#include "platform/nav/NavMeshCache.h"
#include "platform/ui/Font.h"

namespace app {

void turnOnCaches() {
  const std::filesystem::path nav = sc::NavMeshCache::defaultDirectory();
  sc::NavMeshCache::setDirectory(nav);
  // Beside the meshes: both come from the same cache folder, or from none.
  sc::Font::setCacheDirectory(nav.empty() ? nav : nav.parent_path() / "fonts");
}

}  // namespace app
