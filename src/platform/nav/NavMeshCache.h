#pragma once
// Navigation meshes kept on disk by what they were built from, so a scene loaded again (the next
// run, the next mission on the same city) reads its mesh in milliseconds instead of building it
// for half a second. The key covers the input triangles, the settings and the builder's format;
// a file that does not read back whole and as Detour data is ignored and built over. Meshes baked
// from the shipped scenes at build time (assets/nav, by sirencity_navbake) are looked up by the
// same key first, so the shipped city never builds one at run time.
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
  // Read-only meshes shipped with the game, looked up before the cache; empty looks nowhere.
  static void setBakedDirectory(std::filesystem::path dir);
  static const std::filesystem::path& bakedDirectory();

  // The cached mesh for this input if there is one, else a fresh build (stored when it worked).
  static NavMeshPtr buildOrLoad(const NavInput& input, const NavSettings& settings,
                                std::string& note);
  // The two halves of buildOrLoad: a baked or cached mesh for the key (null when there is
  // none), and a build that is stored in the cache when it worked. The build only reads its
  // arguments and writes files, so it may run off the main thread.
  static NavMeshPtr find(std::uint64_t key, std::string& note);
  static NavMeshPtr buildAndKeep(const NavInput& input, const NavSettings& settings,
                                 std::uint64_t key, std::string& note);
  // Where the cache keeps (or a bake writes) the mesh with this key.
  static std::filesystem::path fileName(std::uint64_t key);

  static std::uint64_t keyOf(const NavInput& input, const NavSettings& settings);
  // The bytes of a one-tile mesh as Detour holds them (what the cache stores); empty otherwise.
  static std::vector<unsigned char> tileData(const dtNavMesh& mesh);
};

}  // namespace sc
