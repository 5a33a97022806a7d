#pragma once
// A test world that loads the shipped scenes by name from the real scene list, with analytics
// recording and the driving input released before and after, as the scene tests all need.
#include "support/TestWorld.h"

#include <string>

namespace sc {
class SceneManager;
}

namespace sctest {

class ShippedScenes : public TestWorld {
protected:
  ShippedScenes();
  ~ShippedScenes() override;

  sc::SceneManager& scenes();
  // Loads the shipped scene of that name at once; false when there is none or it would not load.
  bool loadScene(const std::string& name);
};

}  // namespace sctest
