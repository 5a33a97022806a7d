#pragma once
// One run of the game: the world, the settings store, the scene list and the start scene.
// The window loop, the headless loop and the scenario runner all start the game through here.
// The session owns the run's services (each installed with sc::Installed, so what was in place
// before comes back when it ends) and the game's seams.
#include "app/GameSeams.h"
#include "platform/scene/World.h"
#include "platform/scenes/SceneManager.h"
#include "platform/services/AdService.h"
#include "platform/services/Analytics.h"
#include "platform/services/Installed.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/services/Toast.h"
#include "platform/store/DesktopPrefs.h"
#include "platform/store/Prefs.h"
#include "platform/store/SettingsStore.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace app {

class Session {
public:
  Session();
  ~Session();

  // Reads the scene list from the asset folder. False and one line in error on failure.
  bool readScenes(std::string& error);
  // The scene a --scene or scenario value names (a build index or a name), or nullptr.
  const sc::SceneEntry* resolve(const std::string& nameOrIndex) const;
  // Opens the game's store in dataDir and the desktop preferences in configDir (dataDir when
  // empty) and installs both, so what is kept there (the window mode, the ad service) can be
  // read before start(). Preference keys older builds kept in the game's store are copied over
  // once. start() calls it, with one folder for both, when it was not called.
  void openStore(const std::filesystem::path& dataDir, const std::filesystem::path& configDir = {});
  // Opens the store in dataDir (installing it for the game), then loads the start scene; when
  // that is not the boot scene, first creates what the boot scene keeps across loads.
  bool start(const std::filesystem::path& dataDir, const sc::SceneEntry* startScene,
             std::string& error);

  // The simulated ad network's settings, used by start() (a scenario's "ads" object).
  sc::SimulatedAdSettings adSettings;

  sc::World& world() { return *world_; }
  sc::SceneManager& scenes() { return world_->system<sc::SceneManager>(); }
  sc::SettingsStore& store() { return sc::Prefs::store(); }
  sc::SettingsStore& desktopStore() { return sc::DesktopPrefs::store(); }

private:
  // Declared before the world, so components still reach them while the world is torn down.
  GameSeams seams_;
  std::optional<sc::Installed<sc::Prefs>> prefs_;
  std::optional<sc::Installed<sc::DesktopPrefs>> desktopPrefs_;
  std::optional<sc::Installed<sc::Analytics>> analytics_;
  std::optional<sc::Installed<sc::AdService>> ads_;
  std::optional<sc::Installed<sc::Toast>> toast_;
  std::unique_ptr<sc::World> world_;
};

}  // namespace app
