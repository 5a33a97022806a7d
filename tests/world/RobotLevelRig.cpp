/*
 * Builds a robot level in code and gives tests the moves to play it. build makes the markers,
 * results canvas, robots, truck and joystick by hand, then walks the reflected fields of
 * game::Parking to make the remaining objects under their field names, and wire points three
 * Parking components at them. LevelManager is switched on last, once its references are set. After
 * that the order is untilHandOver, walk to the boarding bay, then holdTruckInBay; boardAndPark
 * does all three.
 */
#include "RobotLevelRig.h"

#include "mission/UIManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/motion/CharacterController.h"
#include "platform/motion/Joystick.h"
#include "platform/motion/WalkInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Widgets.h"

#include <set>

namespace wtest {
namespace {

// One row for each robot level: its number, the boarding, truck and third bays, the truck model
// shown before boarding and the one shown after parking, and whether boarding swaps dummydor for
// maindor.
constexpr LevelNames kNames[] = {
    {1, "park11", "park12", "park13", "dummytruck", "Dummytruck2", true},
    {2, "park21", "park22", "park23", "dummytruck21", "dummytruck22", false},
    {4, "park41", "park42", "park43", "dummytruck41", "dummytruck42", false},
    {5, "park51", "park52", "park53", "dummytruck51", "dummytruck52", false},
    {6, "park61", "park62", "park63", "dummytruck61", "dummytruck62", true},
    {7, "park71", "park72", "park73", "dummytruck71", "dummytruck72", true},
    {9, "park91", "park92", "park93", "dummytruck91", "dummytruck92", true},
    {10, "park10", "park101", "park102", "dummytruck10", "dummytruck101", false},
};

// Parking's own finds, which the scene does not set.
const std::set<std::string> kFoundAtRunTime = {"secrobo", "pARK3", "Park4"};

// What a level scene shows before play: the truck models and doors of before boarding, the
// boarding and third bays, the fires and the patients; everything else comes later.
bool shownAtStart(const std::string& field) {
  static const std::set<std::string> shown = {"dummydor", "burn1part", "burn2part",
                                              "burn3",    "Pat21",     "Pat22"};
  if (shown.count(field)) return true;
  // Looks through the rows of all levels, not just the one being built, so other levels' bays are
  // shown too; they have no trigger box, because build calls bay for its own level's names. Truck
  // bays and parked models are left out and start hidden.
  for (const LevelNames& n : kNames)
    if (field == n.boarding || field == n.third || field == n.modelBefore) return true;
  return false;
}

}  // namespace

// Returns null for a level without a row, such as 0, 3, 8 or 11, so callers must check or pass a
// listed level.
const LevelNames* namesOf(int level) {
  for (const LevelNames& n : kNames)
    if (n.level == level) return &n;
  return nullptr;
}

// Walk input and the completed count are static and outlive a test, so they are cleared here and
// again in the destructor.
RobotLevelRig::RobotLevelRig() {
  sc::WalkInput::reset();
  game::UIManager::completedThisProcess = 0;
}

RobotLevelRig::~RobotLevelRig() {
  sc::WalkInput::reset();
  game::UIManager::completedThisProcess = 0;
}

sc::GameObject& RobotLevelRig::make(const std::string& name, bool active, sc::GameObject* parent) {
  sc::GameObject& o = world.createObject(name, parent);
  o.setActive(active);
  return o;
}

sc::GameObject& RobotLevelRig::walker(const std::string& name) {
  sc::GameObject& o = make(name, false);
  auto& capsule = o.addComponent<sc::CapsuleCollider>();
  // Half of the 1.8 height is 0.9, so the capsule's bottom is at the object's origin and a walker
  // placed at y 0 stands on the ground.
  capsule.center = {0, 0.9f, 0};
  capsule.radius = 0.35f;
  capsule.height = 1.8f;
  o.addComponent<sc::CharacterController>();
  return o;
}

void RobotLevelRig::bay(const std::string& name, const std::string& tag, glm::vec3 at) {
  // The object must exist already. Its box reaches 1 unit to each side of the position and from 0
  // to 2 above it.
  sc::GameObject& b = obj(name);
  b.setTag(tag);
  b.transform().setPosition(at);
  auto& box = b.addComponent<sc::BoxCollider>();
  box.isTrigger = true;
  box.size = {2, 2, 2};
  box.center = {0, 1, 0};
}

void RobotLevelRig::build(int level, int layout) {
  // Level 0 leaves the stored level as it is. layout picks the bay names of another level than the
  // stored one; with no row for either choice, level 1's names are used.
  if (level != 0) sc::Prefs::setInt("levelno", level);
  const LevelNames* names = namesOf(layout ? layout : level);
  if (!names) names = namesOf(1);

  auto& ground = make("Ground", true).addComponent<sc::BoxCollider>();
  ground.size = {80, 1, 80};
  // The box is 1 thick and centred at -0.5, which puts its top at y 0.
  ground.center = {0, -0.5f, 0};
  make("Robotpos", true).transform().setPosition(kRobotMarker);
  make("Truckpos", true).transform().setPosition(kTruckMarker);
  make("SecRobopos", true).transform().setPosition(kSecondMarker);
  make("StageCam", true).setTag("cam");

  // The results flow, with its first frame still to come.
  sc::GameObject& canvas = make("Canvas", false);
  results = &canvas.addComponent<game::UIManager>();
  results->gamecompletepenel = make("GameCompletePenel", false, &canvas);
  results->pausebutton = make("PauseButton", false, &canvas);
  results->TrucksSiren.emplace_back(make("Siren", true).addComponent<sc::AudioSource>());
  canvas.setActive(true);

  robot_ = walker("Idle");
  walker("Robosecond");
  sc::GameObject& t = make("Maintruck", false);
  truck_ = t;
  auto& body = t.addComponent<sc::BoxCollider>();
  body.size = {1.6f, 1.4f, 3.0f};
  body.center = {0, 0.7f, 0};
  t.addComponent<sc::Rigidbody>().isKinematic = true;
  sc::GameObject& joy = make("joy", false);
  joy.addComponent<sc::Joystick>();
  make("joybase", true, &joy).addComponent<sc::Image>();
  make("joybtn", true, &joy).addComponent<sc::Image>();
  slider = &make("ParkingSlider", true).addComponent<sc::Slider>();
  // Well above the 50 at which the truck parks, so the range does not get in the way unless a test
  // lowers it.
  slider->maxValue = 100;

  // Must come after the objects made by hand, which findAny then skips; run earlier, it would make
  // bare doubles of them. It must also come before the bay calls, which look their objects up by
  // name. Robo is left out because wire points it at Idle.
  for (const sc::FieldInfo& f : sc::typeOf<game::Parking>().fields)
    if (f.kind == sc::FieldKind::Object && f.name != "Robo" && !kFoundAtRunTime.count(f.name) &&
        !world.findAny(f.name))
      make(f.name, shownAtStart(f.name));

  bay(names->boarding, "park1", kBoardingBay);
  bay(names->truckBay, "park2", kTruckBay);
  bay(names->third, "park3", laterBay(3));
  if (names->level == 2) {
    bay("park24", "park4", laterBay(4));
    bay("park25", "park5", laterBay(5));
  } else if (names->level == 7) {
    // The fifth and sixth bays of level 7 are named park55 and park56, out of line with park74.
    bay("park74", "park4", laterBay(4));
    bay("park55", "park5", laterBay(5));
    bay("park56", "park6", laterBay(6));
  }

  robotParking = &robot().addComponent<game::Parking>();
  truckParking = &truck().addComponent<game::Parking>();
  secondParking = &obj("Robosecond").addComponent<game::Parking>();
  for (game::Parking* p : {robotParking, truckParking, secondParking}) wire(*p);

  sc::GameObject& host = make("LevelManager", false);
  staging = &host.addComponent<game::LevelManager>();
  staging->truck_position = truck();
  staging->Robotpos = robot();
  staging->Ambulancepos = make("Ambulance", false);
  for (int i = 1; i <= 10; ++i)
    staging->levels.emplace_back(make("Level" + std::to_string(i), false));
  staging->Drvcam = obj("Drvcam");
  staging->Drvcan = obj("Drvcanvas");
  staging->joy = joy;
  staging->robocam = obj("Robocam");
  host.setActive(true);
}

void RobotLevelRig::wire(game::Parking& p) {
  for (const sc::FieldInfo& f : sc::typeOf<game::Parking>().fields) {
    if (f.kind != sc::FieldKind::Object || kFoundAtRunTime.count(f.name)) continue;
    // The address is that of the RefBase part, and casting on to Ref<GameObject> is valid because
    // the check above lets just Object fields through.
    auto* ref = static_cast<sc::Ref<sc::GameObject>*>(static_cast<sc::RefBase*>(f.address(p)));
    *ref = world.findAny(f.name == "Robo" ? "Idle" : f.name);
  }
  // These are not Object fields, so the loop does not reach them and they are set by hand.
  p.parkingslider = slider;
  p.joybase = obj("joybase").getComponent<sc::Image>();
  p.joybtn = obj("joybtn").getComponent<sc::Image>();
}

void RobotLevelRig::untilHandOver() {
  // The joystick appearing marks the hand-over. A failed ASSERT leaves this function but not the
  // test calling it, so the caller's next steps still run.
  for (int i = 0; i < 400 && !active("joy"); ++i) frames(1);
  ASSERT_TRUE(active("joy")) << "the staging never handed the robot over";
}

double RobotLevelRig::walk(sc::GameObject& w, glm::vec3 target, double timeout) {
  double walked = 0;
  // Boarding switches the walker off, which ends the walk before the target is reached. Otherwise
  // it ends within 0.1 of the target, measured without height, or at the timeout. Each frame
  // counts as 0.02 s, so 3 s is 150 frames.
  while (walked < timeout && w.activeInHierarchy()) {
    glm::vec3 d = target - w.transform().position();
    d.y = 0;
    if (glm::length(d) < 0.1f) break;
    d = glm::normalize(d);
    sc::WalkInput::set({d.x, d.z});
    frames(1);
    walked += 0.02;
  }
  // The input is shared and keeps its last value; without the reset the walker would go on after
  // the return.
  sc::WalkInput::reset();
  return walked;
}

void RobotLevelRig::putTruck(glm::vec3 p) { truck().transform().setPosition(p); }

int RobotLevelRig::holdTruckInBay(int maxFrames) {
  putTruck(kTruckBay);
  int n = 0;
  // Parking switches the truck off and ends the hold. The entering frame is counted although it
  // fills nothing, so an empty slider takes 1 + 100 frames. A result equal to maxFrames can mean
  // that the truck did not park.
  while (n < maxFrames && truck().activeSelf()) {
    frames(1);
    ++n;
  }
  return n;
}

void RobotLevelRig::boardAndPark() {
  untilHandOver();
  walk(robot(), kBoardingBay);
  ASSERT_TRUE(active("Maintruck")) << "the robot did not board";
  frames(60);  // the boarding's delayed "resdet" runs
  holdTruckInBay();
  ASSERT_FALSE(active("Maintruck")) << "the truck was not parked";
}

// Reads the results panel, so it needs a scene made by build that has not been unloaded.
bool RobotLevelRig::completed() { return results->gamecompletepenel->activeSelf(); }

}  // namespace wtest
