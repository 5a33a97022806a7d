#pragma once
// Navigation meshes kept on disk by what they were built from, so a scene loaded again (the next
// run, the next mission on the same city) reads its mesh in milliseconds instead of building it
// for half a second. The key covers the input triangles, the settings and the builder's format;
// a file that does not read back whole and as Detour data is ignored and built over.
#include "platform/nav/NavMeshBuilder.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace sc {

class NavMeshCache {
public:
  // Where built meshes go; empty (the default) builds every time. The game sets its cache
  // folder; tests and tools that build odd meshes leave it off.
  static void setDirectory(std::filesystem::path dir);
  static const std::filesystem::path& directory();
  // $XDG_CACHE_HOME/sirencity/nav when that is an absolute path, else ~/.cache/sirencity/nav.
  static std::filesystem::path defaultDirectory();

  // The cached mesh for this input if there is one, else a fresh build (stored when it worked).
  static NavMeshPtr buildOrLoad(const NavInput& input, const NavSettings& settings,
                                std::string& note);

  static std::uint64_t keyOf(const NavInput& input, const NavSettings& settings);
  // The bytes of a one-tile mesh as Detour holds them (what the cache stores); empty otherwise.
  static std::vector<unsigned char> tileData(const dtNavMesh& mesh);
};

}  // namespace sc
