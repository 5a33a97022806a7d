/*
 * Keeps built navigation meshes on disk, under a key hashed from everything that shapes the
 * result. buildOrLoad looks in the baked directory, then in the cache directory, and on a miss
 * builds the mesh and stores it in the latter. An unreadable or mismatched file counts as a miss,
 * and a failed write costs only the stored copy. Both directories are process-wide, and an empty
 * path turns that one off.
 */
#include "platform/nav/NavMeshCache.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace sc {
namespace fs = std::filesystem;

namespace {

// Bump with a change of this file's format. The build's own source is in the key as well (its
// hash, from the build system), so a changed builder misses old files by itself.
constexpr std::uint64_t kFormat = 1;
#ifndef SC_NAV_BUILD_ID
#define SC_NAV_BUILD_ID ""
#endif
constexpr char kBuildId[] = SC_NAV_BUILD_ID;
constexpr char kMagic[8] = {'S', 'C', 'N', 'A', 'V', 'M', 'S', 'H'};
constexpr std::uint32_t kMaxNote = 4096;
// 256 MiB. load checks sizes against these limits before it allocates, so a damaged length cannot
// ask for gigabytes; the limit also fits the int that Detour takes.
constexpr std::uint32_t kMaxData = 256u << 20;

// A static inside a function is made on first use, so it is ready even for callers that run during
// static initialization.
fs::path& dirSlot() {
  static fs::path dir;
  return dir;
}

fs::path& bakedSlot() {
  static fs::path dir;
  return dir;
}

// Running hash: each byte is xored in, then the state is multiplied, so the order of the calls
// matters as much as their content.
struct Fnv {
  std::uint64_t h = 1469598103934665603ull;
  void bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  // Hashes the raw bytes, so T must have no padding, whose contents could differ between equal
  // values.
  template <class T> void value(const T& v) { bytes(&v, sizeof v); }
};

// HOME wins over the password database; with neither, the path is empty and defaultDirectory
// returns an empty one too.
fs::path homeDirectory() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  return {};
}

fs::path fileFor(const fs::path& dir, std::uint64_t key) {
  return dir / NavMeshCache::fileName(key);
}

template <class T> bool readValue(std::istream& in, T& v) {
  return static_cast<bool>(in.read(reinterpret_cast<char*>(&v), sizeof v));
}

// Reads the fields in the order store writes them: magic, key, note length, note, data length,
// tile. Sizes and key are in the machine's own byte order.
NavMeshPtr load(const fs::path& dir, std::uint64_t key, std::string& note) {
  if (dir.empty()) return nullptr;
  std::ifstream in(fileFor(dir, key), std::ios::binary);
  if (!in) return nullptr;
  char magic[8];
  std::uint64_t storedKey = 0;
  std::uint32_t noteSize = 0, dataSize = 0;
  // The key is compared again inside the file, so a renamed or misplaced file is not taken for
  // another scene's mesh.
  if (!in.read(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0 ||
      !readValue(in, storedKey) || storedKey != key || !readValue(in, noteSize) ||
      noteSize > kMaxNote)
    return nullptr;
  std::string storedNote(noteSize, '\0');
  if (!in.read(storedNote.data(), noteSize) || !readValue(in, dataSize) || dataSize == 0 ||
      dataSize > kMaxData)
    return nullptr;
  // Must come from dtAlloc, because the mesh releases it with Detour's own free once it owns the
  // tile.
  auto* data = static_cast<unsigned char*>(dtAlloc(dataSize, DT_ALLOC_PERM));
  if (!data) return nullptr;
  // Bytes left over after the tile mean the file is not what store wrote, so it is refused like a
  // short one.
  if (!in.read(reinterpret_cast<char*>(data), dataSize) || in.peek() != EOF) {
    dtFree(data);
    return nullptr;
  }
  // Detour checks the tile's own header (magic, version) as it takes the data.
  NavMeshPtr mesh(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(data, static_cast<int>(dataSize), DT_TILE_FREE_DATA))) {
    dtFree(data);
    return nullptr;
  }
  // Set only on success, so a failed try in one directory leaves the caller's note alone.
  note = storedNote;
  return mesh;
}

void store(std::uint64_t key, const dtNavMesh& mesh, const std::string& note) {
  const std::vector<unsigned char> tile = NavMeshCache::tileData(mesh);
  // load would refuse a longer note, so such a file could never be used.
  if (tile.empty() || note.size() > kMaxNote) return;
  std::error_code ec;
  // The result is not checked here: if the directory is missing, opening the temporary file fails
  // and the flush below reports it.
  fs::create_directories(dirSlot(), ec);
  // Written beside and renamed into place: runs side by side never read half a file.
  const fs::path final = fileFor(dirSlot(), key);
  fs::path temp = final;
  // The process id keeps two processes from writing the same temporary file. It lies in the same
  // directory because a rename is atomic only within one file system.
  temp += ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    const auto noteSize = static_cast<std::uint32_t>(note.size());
    const auto dataSize = static_cast<std::uint32_t>(tile.size());
    out.write(kMagic, sizeof kMagic);
    out.write(reinterpret_cast<const char*>(&key), sizeof key);
    out.write(reinterpret_cast<const char*>(&noteSize), sizeof noteSize);
    out.write(note.data(), noteSize);
    out.write(reinterpret_cast<const char*>(&dataSize), sizeof dataSize);
    out.write(reinterpret_cast<const char*>(tile.data()), dataSize);
    // Pushes out the buffered bytes so that a full disk shows before the rename; a failed open or
    // earlier write ends up here too.
    if (!out.flush()) {
      out.close();
      fs::remove(temp, ec);
      return;
    }
  }
  fs::rename(temp, final, ec);
  if (ec) fs::remove(temp, ec);
}

}  // namespace

void NavMeshCache::setDirectory(fs::path dir) { dirSlot() = std::move(dir); }
const fs::path& NavMeshCache::directory() { return dirSlot(); }
void NavMeshCache::setBakedDirectory(fs::path dir) { bakedSlot() = std::move(dir); }
const fs::path& NavMeshCache::bakedDirectory() { return bakedSlot(); }

// Pads to 16 hex digits: key 255 gives 00000000000000ff.nav.
fs::path NavMeshCache::fileName(std::uint64_t key) {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.nav", static_cast<unsigned long long>(key));
  return name;
}

fs::path NavMeshCache::defaultDirectory() {
  // A relative XDG_CACHE_HOME is ignored, since it would move with the working directory.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && fs::path(xdg).is_absolute())
    return fs::path(xdg) / "sirencity" / "nav";
  const fs::path home = homeDirectory();
  return home.empty() ? fs::path() : home / ".cache" / "sirencity" / "nav";
}

// Each count is hashed before its array, so values cannot shift from one array to the next
// unnoticed. The order of vertices and triangles counts: the same scene gathered in another order
// gets another key.
std::uint64_t NavMeshCache::keyOf(const NavInput& input, const NavSettings& s) {
  Fnv f;
  f.value(kFormat);
  f.bytes(kBuildId, sizeof kBuildId);
  for (float v : {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.maxClimb, s.maxSlope})
    f.value(v);
  f.value(input.vertices.size());
  f.bytes(input.vertices.data(), input.vertices.size() * sizeof(glm::vec3));
  f.value(input.triangles.size());
  f.bytes(input.triangles.data(), input.triangles.size() * sizeof(int));
  f.value(input.walkable.size());
  // std::vector<bool> packs its bits and has no plain array to hash, so each flag goes in as one
  // byte.
  for (bool w : input.walkable) f.value(static_cast<unsigned char>(w));
  return f.h;
}

// Only single-tile meshes, the kind buildNavMesh makes, can be stored. Others give an empty
// result, which store skips. The bytes are copied, so the mesh keeps its own.
std::vector<unsigned char> NavMeshCache::tileData(const dtNavMesh& mesh) {
  const dtMeshTile* tile = mesh.getMaxTiles() == 1 ? mesh.getTile(0) : nullptr;
  if (!tile || !tile->data || tile->dataSize <= 0) return {};
  return {tile->data, tile->data + tile->dataSize};
}

NavMeshPtr NavMeshCache::find(std::uint64_t key, std::string& note) {
  if (NavMeshPtr mesh = load(bakedSlot(), key, note)) return mesh;
  return load(dirSlot(), key, note);
}

// A failed build is not stored, so the next call with the same input tries again.
NavMeshPtr NavMeshCache::buildAndKeep(const NavInput& input, const NavSettings& settings,
                                      std::uint64_t key, std::string& note) {
  NavMeshPtr mesh = buildNavMesh(input, settings, note);
  if (mesh && !dirSlot().empty()) store(key, *mesh, note);
  return mesh;
}

NavMeshPtr NavMeshCache::buildOrLoad(const NavInput& input, const NavSettings& settings,
                                     std::string& note) {
  // With no directory set there is nothing to look up, so the hashing is skipped.
  if (dirSlot().empty() && bakedSlot().empty()) return buildNavMesh(input, settings, note);
  const std::uint64_t key = keyOf(input, settings);
  if (NavMeshPtr mesh = find(key, note)) return mesh;
  return buildAndKeep(input, settings, key, note);
}

}  // namespace sc
