// sirencity_navbake: bakes the navigation meshes of the shipped scenes into assets/nav, so the
// game reads a mesh in milliseconds when a scene loads instead of building it for most of a
// second. Each scene (the gameplay scene once per mission) is started as the game starts it and
// stepped one frame; the mesh that frame builds is kept under the key the game looks it up by.
//
//   sirencity_navbake              write the game's assets/nav (stale files are removed)
//   sirencity_navbake --out DIR    write DIR instead
//   sirencity_navbake --check      bake into a temporary folder and compare with assets/nav byte
//                                  for byte: one line per stale, missing or extra file and exit
//                                  status 1, or nothing and 0
#include "app/Session.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/scenes/AssetLookup.h"
#include "platform/services/Log.h"
#include "platform/services/Reachability.h"
#include "platform/store/Prefs.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kMissions = 15;
constexpr const char* kRefresh =
    "refresh with: cmake --build --preset default --target sirencity_navbake && "
    "build/bin/sirencity_navbake (or python3 tools/gen_all.py)";

struct TempDir {
  fs::path path;
  explicit TempDir(const char* prefix) {
    std::string pattern = (fs::temp_directory_path() / prefix).string() + "XXXXXX";
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
};

// Starts one scene on a data folder of its own and steps its first frame, which builds its mesh
// into the cache folder when it has one. False and a line on stderr when the scene does not start.
bool bakeScene(const sc::SceneEntry& entry, int mission) {
  TempDir data("sirencity-navbake-data-");
  if (data.path.empty()) return false;
  app::Session session;
  std::string error;
  if (!session.readScenes(error)) {
    std::fprintf(stderr, "sirencity_navbake: %s\n", error.c_str());
    return false;
  }
  sc::NavMeshCache::setBakedDirectory({});  // every mesh is built, none read back
  session.openStore(data.path);
  if (mission > 0) sc::Prefs::setInt("levelno", mission);
  const sc::SceneEntry* scene = session.resolve(std::to_string(entry.index));
  if (!scene || !session.start(data.path, scene, error)) {
    std::fprintf(stderr, "sirencity_navbake: %s: %s\n", entry.file.c_str(),
                 error.empty() ? "the scene did not start" : error.c_str());
    return false;
  }
  session.world().step(0.02);
  return true;
}

std::set<std::string> navFiles(const fs::path& dir) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ".nav")
      names.insert(e.path().filename().string());
  return names;
}

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int check(const fs::path& baked, const fs::path& shipped) {
  const std::set<std::string> fresh = navFiles(baked), old = navFiles(shipped);
  int stale = 0;
  for (const std::string& f : fresh)
    if (!old.count(f)) {
      std::printf("%s: missing (a scene's navigation input changed)\n",
                  (shipped / f).string().c_str());
      ++stale;
    } else if (bytesOf(baked / f) != bytesOf(shipped / f)) {
      std::printf("%s: differs from a fresh bake\n", (shipped / f).string().c_str());
      ++stale;
    }
  for (const std::string& f : old)
    if (!fresh.count(f)) {
      std::printf("%s: no shipped scene uses it any more\n", (shipped / f).string().c_str());
      ++stale;
    }
  if (stale) std::printf("sirencity_navbake: %s\n", kRefresh);
  return stale ? 1 : 0;
}

bool install(const fs::path& baked, const fs::path& out) {
  std::error_code ec;
  fs::create_directories(out, ec);
  for (const std::string& f : navFiles(out)) fs::remove(out / f, ec);
  for (const std::string& f : navFiles(baked)) {
    fs::copy_file(baked / f, out / f, fs::copy_options::overwrite_existing, ec);
    if (ec) {
      std::fprintf(stderr, "sirencity_navbake: %s: %s\n", (out / f).string().c_str(),
                   ec.message().c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  bool checkOnly = false;
  fs::path out;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--check") == 0) {
      checkOnly = true;
    } else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
      out = argv[++i];
    } else {
      std::fprintf(stderr, "usage: sirencity_navbake [--check] [--out DIR]\n");
      return 2;
    }
  }
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  sc::Log::setStderrLevel(sc::LogLevel::Error);
  sc::Reachability::setOverride(false);
  if (out.empty()) out = sc::assetDirectory() / "nav";

  TempDir baked("sirencity-navbake-");
  if (baked.path.empty()) {
    std::fprintf(stderr, "sirencity_navbake: no temporary folder\n");
    return 1;
  }
  sc::NavMeshCache::setDirectory(baked.path);

  std::vector<sc::SceneEntry> entries;
  {
    app::Session session;
    std::string error;
    if (!session.readScenes(error)) {
      std::fprintf(stderr, "sirencity_navbake: %s\n", error.c_str());
      return 1;
    }
    entries = session.scenes().registry().entries();
  }
  for (const sc::SceneEntry& entry : entries) {
    // The gameplay scene holds every mission; each starts its own from the stored number.
    const bool missions = entry.names.front() == "gameplay";
    for (int m = missions ? 1 : 0; m <= (missions ? kMissions : 0); ++m)
      if (!bakeScene(entry, m)) return 1;
  }
  if (checkOnly) return check(baked.path, out);
  return install(baked.path, out) ? 0 : 1;
}
