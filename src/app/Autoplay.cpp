/*
 * Plays one mission by itself, from the menus to the completion panel, and ends with a result code
 * and a message. beginFrame runs the frame: it notes scene changes, enforces the phase limit, taps
 * the next button and, in the gameplay scene, drives and then judges the outcome. Phase names are
 * more than log text, as walkCrew and drive compare them to decide what comes next. With keys on,
 * the wishes pass through simulated keyboard hands, and a watch fails the run if the resulting
 * input does not look like a keyboard's.
 */
#include "app/Autoplay.h"

#include "app/WalkStick.h"
#include "core/GameCounts.h"
#include "core/SaturatedSum.h"
#include "mission/GameManager.h"
#include "platform/motion/CharacterController.h"
#include "platform/motion/DriveInput.h"
#include "platform/motion/VehicleController.h"
#include "platform/motion/WalkInput.h"
#include "platform/physics/Collider.h"
#include "platform/scenes/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Widgets.h"
#include "world/Ambulacepark.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

// The road through the menus: the bindings a player taps, in order of preference.
const TapStep kRoad[] = {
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

constexpr double kPhaseLimit = 240.0;  // real seconds any phase may take

}  // namespace

// Cash and unlock level are read before anything is played, as the baseline checkOutcome compares
// with. The defaults 200 and 1 must match the ones used there, or a store without these keys would
// seem to have changed.
Autoplay::Autoplay(sc::World& world, int mission, bool keys)
    : AutoplayRun(world),
      mission_(mission),
      taps_(world),
      driver_(world),
      bay_(world),
      keys_(keys) {
  cashBefore_ = sc::Prefs::getInt("TotalCash", 200);
  unlockBefore_ = sc::Prefs::getInt("unlocklevelno", 1);
  enter(keys ? "boot splash, driving with keys" : "boot splash");
}

// The inputs are shared static state, so a throttle or stick still set would outlast the run.
Autoplay::~Autoplay() {
  sc::DriveInput::reset();
  sc::WalkInput::reset();
}

// True means the crew part has claimed the frame, and drive then leaves the vehicle alone. The
// zone type is looked up by its registered name; without a zone in the world there is nothing to
// walk to.
bool Autoplay::walkCrew() {
  const sc::ComponentType* zoneType = sc::ComponentRegistry::get().find("TruckInHandler");
  sc::Component* zone = zoneType ? world_.findComponent(*zoneType) : nullptr;
  if (!zone) return false;
  sc::CharacterController* walker = nullptr;
  for (sc::CharacterController* c : world_.findComponents<sc::CharacterController>())
    if (c->isActiveAndEnabled()) walker = c;
  if (!walker) {
    // The swap is done and the screen fades back; the zone goes when the siren starts.
    sc::WalkInput::set(glm::vec2(0.0f));
    if (phase() == "the crew running to the vehicle") enter("boarding the vehicle");
    // Without a walker, only a run that has already been through the walking phase counts as
    // boarding. Otherwise the vehicle is driven as usual.
    if (phase() != "boarding the vehicle") return false;
    write({0, 0, 1});
    return true;
  }
  write({0, 0, 0});
  enter("the crew running to the vehicle");
  const double now = world_.clock().realTime();
  // In key mode the last stick stays in force until the reaction time has passed since it last
  // changed. A negative lastStep_ means no change yet, so the first one is immediate.
  if (keys_ && lastStep_ >= 0 && now - lastStep_ < KeyboardHands::kReaction) return true;
  const glm::vec3 at = walker->transform().position();
  const glm::vec3 to = zone->transform().position();
  glm::vec3 look(0, 0, 1);
  if (const sc::GameObject* cam = walker->camera.get()) look = cam->transform().forward();
  // The stick is worked out from the camera's view and the flat offset to the zone; height is
  // dropped. Without a camera the view is taken as +z.
  const glm::vec2 stick = walkStick(look, {to.x - at.x, to.z - at.z}, keys_);
  // Only a different stick restarts the reaction wait.
  if (stick != sc::WalkInput::get()) lastStep_ = now;
  sc::WalkInput::set(stick);
  return true;
}

// A bay counts only when it has a parking slider and the vehicle carries a collider tagged
// "park2". With nullptr, drive heads for the end point in the ordinary way.
sc::GameObject* Autoplay::ambulanceBay(const sc::VehicleController& car) const {
  game::Ambulacepark* bay = world_.findComponent<game::Ambulacepark>();
  if (!bay || !bay->parkingslider) return nullptr;
  for (const sc::Collider* c : car.gameObject().getComponentsInChildren<sc::Collider>())
    if (c->compareTag("park2")) return &bay->gameObject();
  return nullptr;
}

// Relies on drive having checked that the GameManager exists. The target is written only when the
// result is true, and stopThere only becomes true for the end point.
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
  // Scene objects get their components in object order, so the first zone is the first object's.
  for (sc::Component* c : world_.findComponents(*zone, true))
    if (c->gameObject().activeInHierarchy()) {
      enter("driving to the activity point");
      target = c->transform().position();
      return true;
    }
  return false;
}

// The cases go from most to least specific: crew on foot, no enabled vehicle, parking in a bay,
// then plain driving. Should several vehicles be enabled, the last one found is used.
void Autoplay::drive() {
  game::GameManager* gm = game::GameManager::instance.get();
  sc::VehicleController* car = nullptr;
  for (sc::VehicleController* v : world_.findComponents<sc::VehicleController>())
    if (v->isActiveAndEnabled()) car = v;
  if (!gm) return;
  if (walkCrew()) return;
  if (!car) {
    write({0, 0, 0});
    // This is a starts-with test. "driving to the activity point" with Points at 0 becomes "staged
    // rescue", and a phase that does not begin with "driving" goes on to the news check.
    if (phase().rfind("driving", 0) == 0)
      enter(gm->Points > 0 ? "stopped at the end point" : "staged rescue");
    else if (gm->breakingNews && gm->breakingNews->activeInHierarchy())
      enter("news brief and cut scene");
    return;
  }
  // Refreshed each frame from the current vehicle, so the key presses suit its own acceleration
  // and braking figures.
  if (keys_) hands_.setPedals(car->acceleration, car->coastDeceleration, car->brakeDeceleration);
  sc::GameObject* bay = nullptr;
  if (gm->Points > 0 && gm->EndPoint && gm->EndPoint->activeInHierarchy()) bay = ambulanceBay(*car);
  if (bay) {
    const glm::vec3 mouth = AutoplayBay::approach(*bay);
    const glm::vec3 at = car->transform().position();
    // Stopped on the forecourt before the bay: from here it turns and backs in.
    if (!backingIn_ && glm::length(glm::vec2(at.x - mouth.x, at.z - mouth.z)) < 4.0f &&
        std::abs(car->speed) < 2.0f)
      backingIn_ = true;
    // Nothing here clears backingIn_ once it is set, so moving more than 4 m from the mouth while
    // manoeuvring does not restart the approach.
    if (!backingIn_) {
      enter("driving to the ambulance bay");
      write(driver_.drive(*car, mouth, true), car->steering);
      return;
    }
    // The bar fills while the back doors stand in the bay, and keeps what it had when they
    // leave it: filling is its growing, not its being above 0.
    const sc::Slider* bar = bay->getComponent<game::Ambulacepark>()->parkingslider.get();
    const double now = world_.clock().realTime();
    // barSeen_ holds the highest value so far. A bar resting at 0.4 leaves barGrewAt_ alone, and
    // only a value above 0.4 renews it.
    if (bar && bar->value() > barSeen_) {
      barSeen_ = bar->value();
      barGrewAt_ = now;
    }
    // Filled in by bay_.drive and then entered; inside this block it hides the phase() method. The
    // bar counts as filling for 0.3 s after its last growth: one that grew at 10.0 still counts at
    // 10.2 but not at 10.4.
    std::string phase;
    const sc::DriveState wish = bay_.drive(*car, *bay, barGrewAt_ >= 0 && now - barGrewAt_ < 0.3,
                                           gm->EndPoint->transform().position(), phase);
    enter(phase);
    write(wish, car->steering);
    return;
  }
  glm::vec3 target;
  bool stopThere = false;
  if (!chooseTarget(target, stopThere)) {
    write({0, 0, 1}, car->steering);
    return;
  }
  write(driver_.drive(*car, target, stopThere), car->steering);
}

// The single way drive commands reach DriveInput while the run plays. Without keys the wish is set
// unchanged; with keys, hands_ turns it into presses, using the time and the wheel's present
// steering.
void Autoplay::write(const sc::DriveState& wish, float wheel) {
  if (!keys_) {
    sc::DriveInput::set(wish.throttle, wish.steer, wish.brake);
    return;
  }
  const sc::DriveState keys = hands_.press(world_.clock().realTime(), wish, wheel);
  sc::DriveInput::set(keys.throttle, keys.steer, keys.brake);
}

void Autoplay::checkOutcome() {
  game::GameManager* gm = game::GameManager::instance.get();
  if (!gm) return;
  if (gm->TimeUpPanel && gm->TimeUpPanel->activeInHierarchy())
    finish(1, "failed: the time ran out while " + phase());
  const sc::ComponentType* ui = sc::ComponentRegistry::get().find("UIManager");
  if (!ui) return;
  if (sc::Component* c = world_.findComponent(*ui, true)) {
    const sc::FieldInfo* f = c->type().field("gamecompletepenel");
    if (!f) return;
    // The field is reached by name through reflection, so the cast depends on gamecompletepenel
    // being declared as a Ref to a GameObject. Changing its type means changing this line.
    auto* panel = static_cast<sc::Ref<sc::GameObject>*>(static_cast<sc::RefBase*>(f->address(*c)));
    if (!*panel || !(*panel)->activeInHierarchy()) return;
    const int cash = sc::Prefs::getInt("TotalCash", 200);
    const int unlock = sc::Prefs::getInt("unlocklevelno", 1);
    // The reward must match exactly: starting from 200, only 700 passes.
    const bool paid = cash == game::saturatedSum(cashBefore_, 500);
    // Mission 3 needs level 4 or higher, while the last mission needs no more than kMissionCount.
    // A replay also passes when a later mission was already open before the run.
    const bool unlocked =
        unlock >= std::min(game::kMissionCount, mission_ + 1) || unlockBefore_ > mission_;
    enter("mission complete");
    // A run whose progress never reached the disk has not completed anything the player keeps.
    if (paid && unlocked && sc::Prefs::store().writesLost())
      finish(1, "failed: completed and paid, but the progress was not saved (see the store lines)");
    else if (paid && unlocked)
      finish(0, "done: cash " + std::to_string(cashBefore_) + " -> " + std::to_string(cash) +
                    ", unlocked up to mission " + std::to_string(unlock));
    else
      finish(1, "failed: the completion panel is up but the store holds cash " +
                    std::to_string(cash) + " and unlock " + std::to_string(unlock));
    return;
  }
}

// Does nothing once a result is set, so the first frame that finishes is the last one that acts.
void Autoplay::beginFrame() {
  if (finished()) return;
  const std::string scene = world_.system<sc::SceneManager>().currentName();
  // Runs once per scene change, and the tapper is told before it looks at the new scene's buttons.
  if (scene != scene_) {
    scene_ = scene;
    taps_.newScene();
    if (scene == "Main menu") enter("main menu");
    if (scene == "LevelSelection") enter("level selection");
    if (scene == "gameplay") enter("mission " + std::to_string(mission_) + " loaded");
  }
  if (overran(kPhaseLimit)) return;
  taps_.look();
  // Taps go on in the gameplay scene too, as the road includes the mission's own panels.
  taps_.tapNext(kRoad, mission_);
  if (scene == "gameplay") {
    // Driving comes before judging, so a time-out message names the phase of this frame.
    drive();
    checkOutcome();
  }
  // What the vehicle reads until the next frame.
  if (keys_ && !finished() && !watch_.observe(world_.clock().realTime(), sc::DriveInput::get()))
    finish(1, "failed: the input was not a keyboard's: " + watch_.why());
}

}  // namespace app
