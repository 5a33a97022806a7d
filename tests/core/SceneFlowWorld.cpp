/*
 * Installs per-test services for scene-change tests and steps the world until an expected state
 * appears. A test first sets a registry with useGameScenes or useScenes, then calls startIn, which
 * looks its scene up there; press and runUntil carry the game on from that point. The services are
 * process-wide, so the destructor takes them out again.
 */
#include "core/SceneFlowWorld.h"

#include "frontend/MainMenu.h"
#include "platform/audio/AudioBackend.h"
#include "platform/services/AdService.h"
#include "platform/services/Analytics.h"
#include "platform/services/App.h"
#include "platform/services/Reachability.h"
#include "platform/services/Toast.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Widgets.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace sctest {

namespace fs = std::filesystem;

SceneFlowWorld::SceneFlowWorld() {
  // Each test is a fresh start of the game: the cross-scene flags begin at their initial values.
  game::MainMenu::isvechile = false;
  game::MainMenu::appOpenAdsCall = true;
  sc::Reachability::setOverride(true);
  // Links are recorded, never handed to the desktop.
  previousLauncher_ = sc::UrlOpener::setLauncher([this](const std::vector<std::string>& argv) {
    // Only the last argument, the address, is kept; back() needs argv to hold at least one entry.
    opened_.push_back(argv.back());
    return std::string();
  });
  sc::Analytics::install(std::make_unique<sc::Analytics>());
  sc::Toast::install(std::make_unique<sc::Toast>());
  useAdNetwork({});
  // The silent backend's list can already hold sounds of earlier tests, so its length now marks
  // where this test's begin.
  soundsBefore_ = sc::Audio::silent().played().size();
}

SceneFlowWorld::~SceneFlowWorld() {
  sc::App::resetQuit();
  // The launcher set in the constructor captures this, so it has to be replaced before the object
  // goes away.
  sc::UrlOpener::setLauncher(previousLauncher_);
  sc::Reachability::setOverride(std::nullopt);
  sc::AdService::install(nullptr);
  sc::Analytics::install(nullptr);
  sc::Toast::install(nullptr);
  // dir_ stays empty unless useScenes ran. The error_code overload keeps a failed removal from
  // throwing out of the destructor.
  if (!dir_.empty()) {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
}

void SceneFlowWorld::useAdNetwork(sc::SimulatedAdSettings settings) {
  auto owned = std::make_unique<sc::SimulatedAdNetwork>(std::move(settings));
  // Taken before the move, which leaves owned empty. AdService holds the network from then on, so
  // net_ has to be renewed with every install.
  net_ = owned.get();
  sc::AdService::install(std::move(owned));
}

void SceneFlowWorld::useGameScenes() {
  std::string error;
  sc::SceneRegistry reg =
      sc::SceneRegistry::fromFile(sc::assetDirectory() / "scenes" / "registry.json", error);
  // A failed ASSERT leaves only this function: the registry stays as it was and the calling test
  // runs on.
  ASSERT_TRUE(error.empty()) << error;
  scenes().setRegistry(std::move(reg));
}

void SceneFlowWorld::useScenes(const std::vector<TestScene>& list) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "-" + info->name();
  // Names of parameterised tests contain '/', which would otherwise turn into nested folders.
  std::replace(name.begin(), name.end(), '/', '-');
  dir_ = fs::temp_directory_path() / ("sc-flow-" + name);
  // Clears what an earlier run left behind if it ended before its destructor.
  fs::remove_all(dir_);
  fs::create_directories(dir_);
  sc::SceneRegistry reg;
  reg.dir = dir_;
  for (const TestScene& s : list) {
    // The temporary stream closes at the end of the statement, so the text is written out before
    // any scene is loaded.
    std::ofstream(dir_ / s.file) << s.text;
    reg.add({s.file, s.index, s.names});
  }
  scenes().setRegistry(std::move(reg));
}

void SceneFlowWorld::startIn(int index) {
  const sc::SceneEntry* e = scenes().registry().byIndex(index);
  ASSERT_NE(e, nullptr) << "no scene with build index " << index;
  if (index != 0) scenes().createSurvivorsOf(0);
  ASSERT_TRUE(scenes().loadNow(*e)) << (logLines().empty() ? "" : logLines().back());
}

void SceneFlowWorld::startIn(const std::string& name) {
  const sc::SceneEntry* e = scenes().registry().byName(name);
  ASSERT_NE(e, nullptr) << "no scene named " << name;
  startIn(e->index);
}

sc::GameObject& SceneFlowWorld::object(const std::string& name) {
  sc::GameObject* o = world.findAny(name);
  // gtest reports the exception as a failure of the test that asked.
  if (!o) throw std::runtime_error("no object named " + name);
  return *o;
}

bool SceneFlowWorld::activeInHierarchy(const std::string& name) {
  sc::GameObject* o = world.findAny(name);
  // A missing object reads as inactive here, whereas object() throws for it.
  return o && o->activeInHierarchy();
}

bool SceneFlowWorld::press(const std::string& name) {
  sc::GameObject* o = world.findAny(name);
  if (!o) {
    ADD_FAILURE() << "no object named " << name;
    return false;
  }
  auto* b = o->getComponent<sc::Button>();
  if (!b) {
    ADD_FAILURE() << name << " has no button";
    return false;
  }
  // A refused press returns false without recording a failure; only a missing object or button
  // records one.
  return b->press();
}

bool SceneFlowWorld::runUntil(const std::function<bool()>& pred, double maxSeconds) {
  const double end = world.clock().realTime() + maxSeconds;
  while (!pred()) {
    // The margin absorbs rounding from adding up 0.02 steps, so a limit of 0.1 ends after five
    // steps, not six. The predicate is tested before the time, so it still gets a look after the
    // last step.
    if (world.clock().realTime() >= end - 1e-9) return false;
    world.step(0.02);
  }
  return true;
}

double SceneFlowWorld::secondsUntilScene(int index, double maxSeconds) {
  const double start = world.clock().realTime();
  // Gives 0 when that scene is already running; otherwise the result is only as fine as the 0.02
  // step.
  if (!runUntil([&] { return sceneIndex() == index; }, maxSeconds)) return -1.0;
  return world.clock().realTime() - start;
}

long SceneFlowWorld::adCallCount(const std::string& call) const {
  return std::count(adCalls().begin(), adCalls().end(), call);
}

long SceneFlowWorld::logCount(const std::string& line) const {
  return std::count(logLines().begin(), logLines().end(), line);
}

std::vector<std::string> SceneFlowWorld::soundsPlayed() const {
  const auto& all = sc::Audio::silent().played();
  // The min keeps the start within the list should it have become shorter since the constructor
  // ran.
  return {all.begin() + static_cast<long>(std::min(soundsBefore_, all.size())), all.end()};
}

}  // namespace sctest
