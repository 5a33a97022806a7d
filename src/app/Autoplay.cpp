#include "app/Autoplay.h"

#include "mission/GameManager.h"
#include "platform/motion/DriveInput.h"
#include "platform/motion/VehicleController.h"
#include "platform/scenes/SceneManager.h"
#include "platform/services/App.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {
namespace {

// The road through the menus: the bindings a player taps, in order of preference.
struct RoadStep {
  const char* type;
  const char* op;
  int arg;  // -1: no argument; 0: the mission number
  const char* arg2;
  bool repeat;  // may be tapped again in the same scene
};

const RoadStep kRoad[] = {
    {"AdPanel", "Close", -1, nullptr, true},  // a full-screen ad covers everything else
    {"LoadingSecne", "TabToContinue", -1, nullptr, false},
    {"MainMenu", "SplashScreenoff", -1, nullptr, false},
    {"MainMenu", "Play", -1, nullptr, false},
    {"VehicleSelectionController", "aumbulanceselect", -1, nullptr, false},
    {"LevelSelection", "LevelSelectionButton", 0, nullptr, false},
    {"LevelSelection", "Ok", -1, nullptr, false},
    {"SceneLoader", "TabToContinue", -1, nullptr, false},
    {"GameManager", "BtnAction", -1, "buttons", false},  // button steering
    {"GameManager", "OkHowToPlay", -1, nullptr, false},
    {"ObjectivePanelController", "OK", -1, nullptr, true},
};

constexpr double kTapPause = 0.6;      // real seconds a button is on screen before the tap
constexpr double kPhaseLimit = 240.0;  // real seconds any phase may take

bool matches(const sc::Binding& b, const RoadStep& s, int mission) {
  auto* target = dynamic_cast<sc::Component*>(sc::HandleTable::get(b.target));
  if (!target || target->type().name != s.type || b.op != s.op) return false;
  if (s.arg2) return b.arg.kind == sc::OpArg::Kind::String && b.arg.text == s.arg2;
  if (s.arg == 0)
    return b.arg.kind == sc::OpArg::Kind::Number && static_cast<int>(b.arg.number) == mission;
  return true;
}

}  // namespace

Autoplay::Autoplay(sc::World& world, int mission)
    : world_(world), mission_(mission), driver_(world) {
  cashBefore_ = sc::Prefs::getInt("TotalCash", 200);
  unlockBefore_ = sc::Prefs::getInt("unlocklevelno", 1);
  enter("boot splash");
}

Autoplay::~Autoplay() { sc::DriveInput::reset(); }

void Autoplay::enter(const std::string& phase) {
  if (phase == phase_) return;
  phase_ = phase;
  phaseStart_ = world_.clock().realTime();
  char line[160];
  std::snprintf(line, sizeof line, "%8.2f s  %s", phaseStart_, phase.c_str());
  timeline_.push_back(line);
}

void Autoplay::finish(int status, const std::string& why) {
  if (finished_) return;
  finished_ = true;
  status_ = status;
  char line[240];
  std::snprintf(line, sizeof line, "%8.2f s  %s", world_.clock().realTime(), why.c_str());
  timeline_.push_back(line);
  sc::DriveInput::reset();
  sc::App::quit();
}

bool Autoplay::tapNext() {
  const double now = world_.clock().realTime();
  std::vector<sc::Button*> visible;
  for (sc::Button* b : world_.findComponents<sc::Button>())
    if (b->interactable && b->gameObject().activeInHierarchy()) visible.push_back(b);
  std::erase_if(seen_, [&](const Seen& s) {
    return std::none_of(visible.begin(), visible.end(),
                        [&](sc::Button* b) { return b->handle() == s.button; });
  });
  for (sc::Button* b : visible)
    if (std::none_of(seen_.begin(), seen_.end(),
                     [&](const Seen& s) { return s.button == b->handle(); }))
      seen_.push_back({b->handle(), now});

  for (const RoadStep& step : kRoad) {
    const std::string key = std::string(step.type) + "." + step.op;
    if (!step.repeat && std::find(tapped_.begin(), tapped_.end(), key) != tapped_.end()) continue;
    for (sc::Button* b : visible) {
      const bool onRoad =
          std::any_of(b->onClick.begin(), b->onClick.end(),
                      [&](const sc::Binding& bind) { return matches(bind, step, mission_); });
      if (!onRoad) continue;
      auto it = std::find_if(seen_.begin(), seen_.end(),
                             [&](const Seen& s) { return s.button == b->handle(); });
      if (it == seen_.end() || now - it->since < kTapPause)
        return false;  // wait, as a player reads
      tapped_.push_back(key);
      it->since = now + 1e9;  // one tap per showing
      b->press();
      return true;
    }
  }
  return false;
}

bool Autoplay::chooseTarget(glm::vec3& target, bool& stopThere) {
  // Where to: the activity point until the pick-up, then the revealed end point.
  game::GameManager* gm = game::GameManager::instance.get();
  stopThere = false;
  if (gm->Points > 0 && gm->EndPoint && gm->EndPoint->activeInHierarchy()) {
    enter("driving to the end point");
    target = gm->EndPoint->transform().position();
    stopThere = true;
    return true;
  }
  const sc::ComponentType* zone = sc::ComponentRegistry::get().find("PointActivityController");
  if (!zone) return false;
  for (sc::GameObject* o : world_.objects())
    if (o->activeInHierarchy() && o->getComponent(*zone)) {
      enter("driving to the activity point");
      target = o->transform().position();
      return true;
    }
  return false;
}

void Autoplay::drive() {
  game::GameManager* gm = game::GameManager::instance.get();
  sc::VehicleController* car = nullptr;
  for (sc::VehicleController* v : world_.findComponents<sc::VehicleController>())
    if (v->isActiveAndEnabled()) car = v;
  if (!gm) return;
  if (!car) {
    sc::DriveInput::set(0, 0, 0);
    if (phase_.rfind("driving", 0) == 0)
      enter(gm->Points > 0 ? "stopped at the end point" : "staged rescue");
    else if (gm->breakingNews && gm->breakingNews->activeInHierarchy())
      enter("news brief and cut scene");
    return;
  }
  glm::vec3 target;
  bool stopThere = false;
  if (!chooseTarget(target, stopThere)) {
    sc::DriveInput::set(0, 0, 1);
    return;
  }

  driver_.drive(*car, target, stopThere);
}

void Autoplay::checkOutcome() {
  game::GameManager* gm = game::GameManager::instance.get();
  if (!gm) return;
  if (gm->TimeUpPanel && gm->TimeUpPanel->activeInHierarchy())
    finish(1, "failed: the time ran out while " + phase_);
  const sc::ComponentType* ui = sc::ComponentRegistry::get().find("UIManager");
  if (!ui) return;
  for (sc::GameObject* o : world_.objects()) {
    sc::Component* c = o->getComponent(*ui);
    if (!c) continue;
    const sc::FieldInfo* f = c->type().field("gamecompletepenel");
    if (!f) return;
    auto* panel = static_cast<sc::Ref<sc::GameObject>*>(static_cast<sc::RefBase*>(f->address(*c)));
    if (!*panel || !(*panel)->activeInHierarchy()) return;
    const int cash = sc::Prefs::getInt("TotalCash", 200);
    const int unlock = sc::Prefs::getInt("unlocklevelno", 1);
    const bool paid = cash == cashBefore_ + 500;
    const bool unlocked = unlock >= std::min(15, mission_ + 1) || unlockBefore_ > mission_;
    enter("mission complete");
    if (paid && unlocked)
      finish(0, "done: cash " + std::to_string(cashBefore_) + " -> " + std::to_string(cash) +
                    ", unlocked up to mission " + std::to_string(unlock));
    else
      finish(1, "failed: the completion panel is up but the store holds cash " +
                    std::to_string(cash) + " and unlock " + std::to_string(unlock));
    return;
  }
}

void Autoplay::beginFrame() {
  if (finished_) return;
  const std::string scene = world_.system<sc::SceneManager>().currentName();
  if (scene != scene_) {
    scene_ = scene;
    tapped_.clear();
    seen_.clear();
    if (scene == "Main menu") enter("main menu");
    if (scene == "LevelSelection") enter("level selection");
    if (scene == "gameplay") enter("mission " + std::to_string(mission_) + " loaded");
  }
  if (world_.clock().realTime() - phaseStart_ > kPhaseLimit) {
    finish(1, "stuck: " + phase_ + " took longer than " +
                  std::to_string(static_cast<int>(kPhaseLimit)) + " s");
    return;
  }
  tapNext();
  if (scene == "gameplay") {
    drive();
    checkOutcome();
  }
}

}  // namespace app
