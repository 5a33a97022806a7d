// Every scene the game ships loads as it stands: the loader checks each field value, reference
// and button binding (its argument against the operation's parameter), so a scene that loads
// here has no binding that would call an operation with a wrong or missing argument.
#include "platform/scenes/SceneManager.h"
#include "platform/services/Analytics.h"
#include "support/TestWorld.h"

namespace {

class ShippedScenes : public sctest::TestWorld {
protected:
  ShippedScenes() {
    std::string error;
    scenes().setRegistry(
        sc::SceneRegistry::fromFile(sc::assetDirectory() / "scenes" / "registry.json", error));
    EXPECT_EQ(error, "");
    sc::Analytics::install(std::make_unique<sc::Analytics>());
  }
  ~ShippedScenes() override { sc::Analytics::install(nullptr); }
  sc::SceneManager& scenes() { return world.system<sc::SceneManager>(); }
};

TEST_F(ShippedScenes, every_scene_in_the_registry_loads) {
  const auto& entries = scenes().registry().entries();
  ASSERT_GE(entries.size(), 6u);
  for (const sc::SceneEntry& e : entries) {
    EXPECT_TRUE(scenes().loadNow(e)) << e.file;
    EXPECT_EQ(scenes().currentIndex(), e.index) << e.file;
  }
  for (const std::string& line : logLines())
    EXPECT_EQ(line.rfind("scenes:", 0), std::string::npos) << line;
}

}  // namespace
