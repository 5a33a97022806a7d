#include "app/Session.h"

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
  if (!error.empty()) return false;
  if (!reg.byIndex(0)) {
    error = "scenes: the scene list has no boot scene (build index 0)";
    return false;
  }
  scenes().setRegistry(std::move(reg));
  return true;
}

const sc::SceneEntry* Session::resolve(const std::string& nameOrIndex) const {
  const sc::SceneRegistry& reg = world_->system<sc::SceneManager>().registry();
  char* end = nullptr;
  const long index = std::strtol(nameOrIndex.c_str(), &end, 10);
  if (!nameOrIndex.empty() && end && *end == '\0') return reg.byIndex(static_cast<int>(index));
  return reg.byName(nameOrIndex);
}

void Session::openStore(const std::filesystem::path& dataDir) {
  prefs_.emplace(sc::SettingsStore::open(dataDir));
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
