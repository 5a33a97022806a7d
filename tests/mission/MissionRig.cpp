/*
 * Assembles a small gameplay world for the mission tests and undoes its process-wide effects
 * afterwards. The constructor writes three scene files to a temp folder, registers them and loads
 * the gameplay entry; build() then creates the objects, wires the results flow and the director to
 * them, and switches both on. Ads are separate: startAds() installs a simulated network whose
 * recorded calls adCalls() counts. Sounds are checked by taking a mark before an action and
 * searching the silent backend's record from there.
 */
#include "MissionRig.h"

#include "ads/AdsManager.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/services/Analytics.h"
#include "platform/services/UrlOpener.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Widgets.h"

#include <algorithm>
#include <fstream>

namespace mtest {
namespace fs = std::filesystem;

MissionRig::MissionRig() {
  // The folder carries the running test's name, so differently named tests can run at the same
  // time without sharing files. A parameterised test has a slash in its name, such as
  // "x/mission3", which makes nested folders; create_directories makes each level.
  dir = fs::temp_directory_path() /
        ("sc-mission-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  fs::create_directories(dir);
  std::ofstream(dir / "boot.json") << R"({ "objects": [] })";
  std::ofstream(dir / "menu.json") << R"({ "objects": [ { "name": "MenuMarker" } ] })";
  std::ofstream(dir / "play.json") << R"({ "objects": [ { "name": "PlayMarker" } ] })";
  sc::SceneRegistry reg;
  reg.dir = dir;
  reg.add({"boot.json", 0, {"Boot"}});
  reg.add({"menu.json", 1, {"Main menu", "MainMenu"}});
  reg.add({"play.json", 3, {"gameplay", "GamePlay"}});
  scenes().setRegistry(reg);
  scenes().loadNow(*scenes().registry().byIndex(3));

  sc::Analytics::install(std::make_unique<sc::Analytics>());
  sc::Audio::setListenerVolume(1.0f);
  // This counter is static and outlives a test, so it is zeroed both here and in the destructor.
  game::UIManager::completedThisProcess = 0;
  // Nothing is opened for real: tests that care install their own launcher.
  sc::UrlOpener::setLauncher([](const std::vector<std::string>&) { return std::string(); });
}

MissionRig::~MissionRig() {
  sc::AdService::install(nullptr);
  sc::Analytics::install(nullptr);
  sc::Audio::setListenerVolume(1.0f);
  sc::UrlOpener::setLauncher({});
  game::UIManager::completedThisProcess = 0;
  // With an error code remove_all reports a failure instead of throwing; an exception leaving a
  // destructor would end the whole test run.
  std::error_code ec;
  fs::remove_all(dir, ec);
}

sc::GameObject& MissionRig::make(const std::string& name, bool active, sc::GameObject* parent) {
  sc::GameObject& o = world.createObject(name, parent);
  o.setActive(active);
  return o;
}

// Names count from 1 like the missions while the list counts from 0, so "Level7" is element 6.
// With n at 0 the list is empty.
Objects MissionRig::many(const std::string& prefix, int n, bool active) {
  Objects out;
  for (int i = 1; i <= n; ++i) out.emplace_back(make(prefix + std::to_string(i), active));
  return out;
}

sc::Text& MissionRig::label(const std::string& name, sc::GameObject* parent) {
  return make(name, true, parent).addComponent<sc::Text>();
}

// An absent argument leaves the stored preference as it is. Both objects that carry the logic are
// created inactive, filled, and switched on only at the end, so neither starts with half of its
// references missing.
game::GameManager& MissionRig::build(std::optional<int> levelno, std::optional<int> equiped) {
  if (levelno) sc::Prefs::setInt("levelno", *levelno);
  if (equiped) sc::Prefs::setInt("Equiped", *equiped);

  make("All Audio Sources");
  siren = &make("SirenSource").addComponent<sc::AudioSource>();
  siren->clip = {"siren"};
  siren->loop = true;

  // The results flow, with its first frame still to come.
  sc::GameObject& canvas = make("Canvas", false);
  auto& click = canvas.addComponent<sc::AudioSource>();
  results = &canvas.addComponent<game::UIManager>();
  results->As = &click;
  results->Ac = {"click"};
  results->gamecompletepenel = make("GameCompletePenel", false, &canvas);
  results->gameover = make("GameOverPenel", false, &canvas);
  results->pausebutton = make("PauseButton", false, &canvas);
  results->pausepenel = make("PausePenel", false, &canvas);
  results->timepenel = make("TimePenel", false, &canvas);
  results->Rateus = make("Rateus", false, &canvas);
  // One siren for each of the two trucks made below, under the same index.
  for (int i = 0; i < 2; ++i) {
    auto& s = make("VehicleSiren" + std::to_string(i)).addComponent<sc::AudioSource>();
    s.clip = {"siren" + std::to_string(i)};
    s.loop = true;
    results->TrucksSiren.emplace_back(s);
  }

  sc::GameObject& host = make("GameManager", false);
  music = &host.addComponent<sc::AudioSource>();
  music->clip = {"music"};
  music->loop = true;
  // The results flow and the director's object share this one music source, so a change made
  // through either shows in `music`.
  results->source = music;
  auto& gm = host.addComponent<game::GameManager>();
  gm.Earning = &label("Earning");
  gm.Earning1 = &label("Earning1");
  gm.Earning2 = &label("Earning2");
  gm.GameCompletePanel = make("GameCompletePanel", false);
  gm.GameOverPanel = make("GameOverPanel", false);
  gm.GamePausePanel = make("GamePausePanel", false);
  gm.HowToPlayPanel = make("HowToPlayPanel", true);
  gm.RateNowPanel = make("RateNowPanel", true);
  gm.TimeUpPanel = make("TimeUpPanel", false);
  gm.blackimg = make("blackimg", false);
  for (int i = 0; i < 2; ++i) {
    sc::GameObject& truck = make("Truck" + std::to_string(i), false);
    // There is no ground in this world, so with gravity a truck would fall as soon as frames run.
    truck.addComponent<sc::Rigidbody>().useGravity = false;
    gm.Trucks.emplace_back(truck);
  }
  gm.Levels = many("Level", 15, false);
  gm.arrows1 = many("ArrowA", 15, true);
  gm.arrows2 = many("ArrowB", 15, false);
  gm.EndPoint = make("EndPoint", false);
  gm.ClickSound = {"click"};
  gm.ObjText = &label("ObjText");
  gm.siranBtnOn = make("SirenOnButton", false);
  gm.siranBtn0ff = make("SirenOffButton", true);
  gm.allCutScenes = many("CutScene", 15, true);
  gm.allLevelsProps = many("Props", 15, false);
  sc::GameObject& brain = make("BrainCam", false);
  brain.addComponent<sc::Camera>();
  gm.mainBrainCam = brain;
  sc::GameObject& truckCam = make("TruckCam", true);
  truckCam.addComponent<sc::Camera>();
  gm.truckCamera = truckCam;
  gm.mapCam = make("MapCam", false);
  gm.breakingNews = make("BreakingNews", true);
  gm.RainFall = make("RainFall", false);
  gm.RainFall2 = make("RainFall2", false);
  sc::GameObject& b1 = make("Building1");
  b1.addComponent<sc::Animator>();
  sc::GameObject& b2 = make("Building2");
  b2.addComponent<sc::Animator>();
  gm.building1 = b1;
  gm.building2 = b2;
  gm.building3 = make("Building3", false);
  gm.dirLight = &make("Sun").addComponent<sc::Light>();
  gm.traffic = make("Traffic");
  gm.drvCanvas = make("DrvCanvas");

  // The canvas goes first, so that the results flow is already live when the director's load step
  // runs.
  canvas.setActive(true);
  // The load step runs here, before any first frame, as a scene load runs it.
  host.setActive(true);
  director = &gm;
  return gm;
}

void MissionRig::startAds() {
  sc::SimulatedAdSettings s;
  s.latency = 0.0;
  auto owned = std::make_unique<sc::SimulatedAdNetwork>(s);
  // The plain pointer has to be taken before the move, which leaves `owned` empty. The service
  // owns the network from then on, so `net` is good only until the destructor uninstalls it.
  net = owned.get();
  sc::AdService::install(std::move(owned));
  sc::GameObject& o = make("AdsManager");
  o.addComponent<game::AdsManager>();
  frames(3);
}

// Matches the whole recorded string, and gives 0 when startAds() was not called.
long MissionRig::adCalls(const std::string& call) const {
  return net ? std::count(net->calls().begin(), net->calls().end(), call) : 0;
}

std::size_t MissionRig::soundMark() const { return sc::Audio::silent().played().size(); }

bool MissionRig::playedSince(std::size_t mark, const std::string& line) const {
  const auto& p = sc::Audio::silent().played();
  // The mark is capped at the record's length, so a mark of 5 against a record of 3 starts at the
  // end and finds nothing instead of stepping outside it. The sound at the mark itself counts as
  // played since.
  return std::find(p.begin() + static_cast<long>(std::min(mark, p.size())), p.end(), line) !=
         p.end();
}

}  // namespace mtest
