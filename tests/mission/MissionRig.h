#pragma once
// A gameplay scene in miniature, built in code: the director with every reference it uses, the
// results flow on "Canvas" with its panels, the siren, the vehicle sound container and two
// vehicles. A small scene registry (menu, gameplay) in a temp folder lets tests see which
// scene a button loads; the rig is built inside the loaded gameplay entry, so Restart has a
// current scene to reload.
#include "app/GameSeams.h"
#include "mission/GameManager.h"
#include "mission/UIManager.h"
#include "platform/scenes/SceneManager.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "support/TestWorld.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sc {
class AudioSource;
class Text;
}  // namespace sc

namespace mtest {

using Objects = std::vector<sc::Ref<sc::GameObject>>;

class MissionRig : public sctest::TestWorld {
protected:
  MissionRig();
  ~MissionRig() override;

  // A live object, optionally inactive and under a parent.
  sc::GameObject& make(const std::string& name, bool active = true,
                       sc::GameObject* parent = nullptr);
  Objects many(const std::string& prefix, int n, bool active);
  sc::Text& label(const std::string& name, sc::GameObject* parent = nullptr);

  // Builds the results flow and then the director (whose load step runs as it is added).
  // "levelno" and "Equiped" are stored first when given.
  game::GameManager& build(std::optional<int> levelno, std::optional<int> equiped = 0);
  // Runs one frame so first-frame hooks run.
  void begin() { frames(1); }

  // An ad manager with a simulated network that fills at once.
  void startAds();
  long adCalls(const std::string& call) const;

  sc::SceneManager& scenes() { return world.system<sc::SceneManager>(); }
  std::string loadedScene() { return scenes().currentName(); }
  // Index of the next sound the silent backend records, and whether one played since.
  std::size_t soundMark() const;
  bool playedSince(std::size_t mark, const std::string& line) const;

  sc::GameObject& obj(const std::string& name) { return *world.findAny(name); }
  bool active(const std::string& name) { return world.findAny(name)->activeSelf(); }

  game::GameManager* director = nullptr;
  game::UIManager* results = nullptr;
  sc::AudioSource* music = nullptr;
  sc::AudioSource* siren = nullptr;
  sc::SimulatedAdNetwork* net = nullptr;
  std::filesystem::path dir;

private:
  app::GameSeams seams_;  // as the session installs them: the director finds the live zone
};

}  // namespace mtest
