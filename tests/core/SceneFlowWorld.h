#pragma once
// A test world that runs real scene loads: a scene registry (the game's own, or scenes written
// for the test into a temp folder), a fresh simulated ad network, analytics and toast per test,
// and helpers to start in a scene, press buttons by object name and wait for scene changes.
#include "platform/scenes/SceneManager.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/services/UrlOpener.h"
#include "support/TestWorld.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace sctest {

class SceneFlowWorld : public TestWorld {
protected:
  SceneFlowWorld();
  ~SceneFlowWorld() override;

  // The game's registry and scene files from the asset folder.
  void useGameScenes();
  // Scenes written for the test: {file name, build index, names, file text}.
  struct TestScene {
    std::string file;
    int index;
    std::vector<std::string> names;
    std::string text;
  };
  void useScenes(const std::vector<TestScene>& scenes);
  // A fresh ad network with these settings (the default answers every load after 0.5 s).
  void useAdNetwork(sc::SimulatedAdSettings settings);

  // Starts in the scene with this name or index, after the boot scene's survivors when it is
  // not the boot scene, as the game does.
  void startIn(const std::string& name);
  void startIn(int index);

  sc::SceneManager& scenes() { return world.system<sc::SceneManager>(); }
  int sceneIndex() { return scenes().currentIndex(); }
  // Any object of that name, active or not; the test fails (by exception) when there is none.
  sc::GameObject& object(const std::string& name);
  bool activeInHierarchy(const std::string& name);
  // Presses the button on the named object; false when the press was refused.
  bool press(const std::string& name);
  // Runs frames until pred holds (true) or maxSeconds of real time pass (false).
  bool runUntil(const std::function<bool()>& pred, double maxSeconds);
  // Real seconds until the scene changes to index, at most maxSeconds (-1 when it does not).
  double secondsUntilScene(int index, double maxSeconds);

  sc::SimulatedAdNetwork& ads() { return *net_; }
  const std::vector<std::string>& adCalls() const { return net_->calls(); }
  long adCallCount(const std::string& call) const;
  long logCount(const std::string& line) const;
  // Addresses the game asked to open, in order.
  const std::vector<std::string>& openedUrls() const { return opened_; }
  // Sounds the silent backend recorded since the test began ("play click", "oneshot click").
  std::vector<std::string> soundsPlayed() const;

private:
  std::filesystem::path dir_;
  sc::SimulatedAdNetwork* net_ = nullptr;
  std::size_t soundsBefore_ = 0;
  std::vector<std::string> opened_;
  sc::UrlOpener::Launcher previousLauncher_;
};

}  // namespace sctest
