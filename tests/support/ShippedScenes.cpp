/*
 * The constructor readies the real scene list and a recording analytics object on top of
 * TestWorld, and the destructor takes the analytics out again.
 */
#include "support/ShippedScenes.h"

#include "platform/motion/DriveInput.h"
#include "platform/scenes/SceneManager.h"
#include "platform/services/Analytics.h"

namespace sctest {

ShippedScenes::ShippedScenes() {
  std::string error;
  scenes().setRegistry(
      sc::SceneRegistry::fromFile(sc::assetDirectory() / "scenes" / "registry.json", error));
  EXPECT_EQ(error, "");
  sc::Analytics::install(std::make_unique<sc::Analytics>());
  sc::DriveInput::reset();
}

ShippedScenes::~ShippedScenes() {
  sc::DriveInput::reset();
  sc::Analytics::install(nullptr);
}

sc::SceneManager& ShippedScenes::scenes() { return world.system<sc::SceneManager>(); }

bool ShippedScenes::loadScene(const std::string& name) {
  const sc::SceneEntry* entry = scenes().registry().byName(name);
  // An unknown name gives a null entry, which returns false before loadNow would dereference it.
  return entry && scenes().loadNow(*entry);
}

}  // namespace sctest
