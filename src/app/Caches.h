#pragma once
// The game's caches under $XDG_CACHE_HOME/sirencity (else ~/.cache/sirencity): navigation meshes
// of scenes that have none baked, and the fonts' distance-field atlases. The game turns them on
// at start; tests and tools leave them off, so every run of theirs builds what it uses.
namespace app {

void turnOnCaches();

}  // namespace app
