#include "app/Session.h"

#include "core/DesktopKeys.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/scenes/AssetLookup.h"
#include "platform/services/Log.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace app {

Session::Session() : world_(std::make_unique<sc::World>()) {}

Session::~Session() {
  // The world goes first: components may still write settings while they are torn down.
  world_.reset();
}

bool Session::readScenes(std::string& error) {
  sc::SceneRegistry reg =
      sc::SceneRegistry::fromFile(sc::assetDirectory() / "scenes" / "registry.json", error);
  if (!error.empty()) {
    // Without SIRENCITY_ASSETS the player did not choose the folder: say where the game looked.
    const sc::AssetLookup::Inputs in = sc::AssetLookup::processInputs();
    if (!in.env || in.env->empty())
      error +=
          "; looked in " + sc::AssetLookup::tried(in) + "; set SIRENCITY_ASSETS to the data folder";
    return false;
  }
  if (!reg.byIndex(0)) {
    error = "scenes: the scene list has no boot scene (build index 0)";
    return false;
  }
  scenes().setRegistry(std::move(reg));
  // The meshes baked from these scenes at build time (sirencity_navbake).
  sc::NavMeshCache::setBakedDirectory(sc::assetDirectory() / "nav");
  return true;
}

const sc::SceneEntry* Session::resolve(const std::string& nameOrIndex) const {
  const sc::SceneRegistry& reg = world_->system<sc::SceneManager>().registry();
  const bool digits =
      !nameOrIndex.empty() && std::all_of(nameOrIndex.begin(), nameOrIndex.end(),
                                          [](char c) { return c >= '0' && c <= '9'; });
  if (!digits) return reg.byName(nameOrIndex);
  // Parsed into an int with its range checked: 4294967299 is no index, not index 3.
  int index = 0;
  const char* end = nameOrIndex.data() + nameOrIndex.size();
  const auto [ptr, ec] = std::from_chars(nameOrIndex.data(), end, index);
  if (ec != std::errc() || ptr != end) return nullptr;
  return reg.byIndex(index);
}

void Session::openStore(const std::filesystem::path& dataDir,
                        const std::filesystem::path& configDir) {
  prefs_.emplace(sc::SettingsStore::open(dataDir));
  desktopPrefs_.emplace(sc::SettingsStore::open(configDir.empty() ? dataDir : configDir,
                                                sc::DesktopPrefs::kFileName));
  const auto& moved = game::desktop::kMovedFromGameStore;
  for (const std::string& key : desktopStore().adoptMissing(
           store(), std::vector<std::string_view>(moved.begin(), moved.end())))
    sc::logDebug("store: \"" + key + "\" now lives in " + desktopStore().file().string());
  game::desktop::applyStoredVolumes();
}

bool Session::start(const std::filesystem::path& dataDir, const sc::SceneEntry* startScene,
                    std::string& error) {
  if (!prefs_) openStore(dataDir);
  // Fresh services for this run: analytics lines go beside the settings.
  analytics_.emplace(std::make_unique<sc::Analytics>(dataDir));
  ads_.emplace(std::make_unique<sc::SimulatedAdNetwork>(adSettings));
  toast_.emplace(std::make_unique<sc::Toast>());
  sc::SceneManager& sm = scenes();
  if (!startScene) startScene = sm.registry().byIndex(0);
  if (startScene->index != 0 && !sm.createSurvivorsOf(0)) {
    error = "sirencity: the boot scene's lasting objects could not be created (see the log)";
    return false;
  }
  if (!sm.loadNow(*startScene)) {
    error = "sirencity: the scene \"" + startScene->names.front() +
            "\" could not be loaded (see the log)";
    return false;
  }
  return true;
}

}  // namespace app
