// Scene files: parse, expand templates and parts, instantiate into a fresh world, run a frame.
// Anything a file holds must end in an object tree or one error line, never a crash or a hang.
#include "FuzzSupport.h"
#include "app/GameSeams.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/World.h"
#include "platform/scenes/SceneFile.h"
#include "platform/scenes/SceneManager.h"
#include "platform/services/AdService.h"
#include "platform/services/Analytics.h"
#include "platform/services/Installed.h"
#include "platform/services/Log.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/services/Toast.h"
#include "platform/store/Prefs.h"
#include "platform/store/SettingsStore.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quietGame();
  static const bool described = [] {
    sc::ComponentRegistry::get().all();
    // The shipped include files never change under the fuzzer: each is parsed once and what the
    // input adds is expanded against it. The shipped meshes load as the game loads them; any
    // other geometry is built.
    sc::SceneData::keepIncludes(true);
    sc::NavMeshCache::setBakedDirectory(fuzz::sceneFolder().parent_path() / "nav");
    return true;
  }();
  (void)described;
  static const app::GameSeams seams;
  static sc::SceneRegistry registry = [] {
    std::string error;
    sc::SceneRegistry r = sc::SceneRegistry::fromFile(fuzz::sceneFolder() / "registry.json", error);
    if (!error.empty()) fuzz::fail("the shipped scene list: " + error);
    return r;
  }();

  const std::string text(reinterpret_cast<const char*>(data), size);
  const sc::SceneData scene = sc::SceneData::parseText(text, "fuzz.json", fuzz::sceneFolder());
  if (!scene.ok()) {
    if (scene.error().empty() || scene.error().find('\n') != std::string::npos)
      fuzz::fail("a refusal must be one line: [" + scene.error() + "]");
    return 0;
  }

  // Fresh services per input, so no input sees what an earlier one left.
  {
    sc::Installed<sc::Prefs> prefs(sc::SettingsStore::inMemory());
    sc::Installed<sc::Analytics> analytics(std::make_unique<sc::Analytics>());
    sc::Installed<sc::AdService> ads(std::make_unique<sc::SimulatedAdNetwork>());
    sc::Installed<sc::Toast> toast(std::make_unique<sc::Toast>());
    sc::World world;
    world.system<sc::SceneManager>().setRegistry(registry);
    std::string error;
    const auto made = scene.instantiate(world, error);
    if (!error.empty()) {
      if (!made.empty()) fuzz::fail("a refused instantiation left objects behind");
      if (error.find('\n') != std::string::npos) fuzz::fail("a refusal must be one line");
      if (!world.objects().empty()) fuzz::fail("a refused instantiation left objects in the world");
    } else {
      world.step(0.02);
    }
  }
  sc::Log::clear();
  return 0;
}
