/*
 * Moves a robot level from stage to stage as objects carrying this component touch tagged zones.
 * The tag and currentlevel together pick the step: boarding the truck, parking it, putting out
 * fires with the water robot, swapping in the second robot, or completing the mission. Steps
 * mostly switch objects on and off, and the timed ones follow through invoke. Boarding and truck
 * parking take their level-specific work from ParkingRows.
 */
#include "world/Parking.h"

#include "core/CurrentLevel.h"
#include "mission/UIManager.h"
#include "platform/physics/Collider.h"
#include "platform/scene/World.h"
#include "platform/services/Log.h"
#include "platform/ui/Widgets.h"
#include "world/ParkingRows.h"

#include <string>

namespace game {
namespace {

// Switches the image component and leaves its object active.
void enable(const sc::Ref<sc::Image>& image, bool on) {
  if (sc::Image* i = image.get()) i->setEnabled(on);
}

}  // namespace

void Parking::describe(sc::TypeBuilder<Parking>& t) {
  t.field("dummytruck", &Parking::dummytruck)
      .field("Maintruck", &Parking::Maintruck)
      .field("Robo", &Parking::Robo)
      .field("park11", &Parking::park11)
      .field("park12", &Parking::park12)
      .field("park13", &Parking::park13)
      .field("park21", &Parking::park21)
      .field("park22", &Parking::park22)
      .field("park23", &Parking::park23)
      .field("Robocam", &Parking::Robocam)
      .field("Drvcam", &Parking::Drvcam)
      .field("joy", &Parking::joy)
      .field("dummydor", &Parking::dummydor)
      .field("maindor", &Parking::maindor)
      .field("currentlevel", &Parking::currentlevel)
      .field("parkingslider", &Parking::parkingslider)
      .field("value", &Parking::value)
      .field("Dummytruck2", &Parking::Dummytruck2)
      .field("dummytruck21", &Parking::dummytruck21)
      .field("dummytruck22", &Parking::dummytruck22)
      .field("park41", &Parking::park41)
      .field("park42", &Parking::park42)
      .field("park43", &Parking::park43)
      .field("dummytruck41", &Parking::dummytruck41)
      .field("dummytruck42", &Parking::dummytruck42)
      .field("dummytruck51", &Parking::dummytruck51)
      .field("dummytruck52", &Parking::dummytruck52)
      .field("park51", &Parking::park51)
      .field("park52", &Parking::park52)
      .field("park53", &Parking::park53)
      .field("dummytruck61", &Parking::dummytruck61)
      .field("dummytruck62", &Parking::dummytruck62)
      .field("park61", &Parking::park61)
      .field("park62", &Parking::park62)
      .field("park63", &Parking::park63)
      .field("dummytruck71", &Parking::dummytruck71)
      .field("dummytruck72", &Parking::dummytruck72)
      .field("park71", &Parking::park71)
      .field("park72", &Parking::park72)
      .field("park73", &Parking::park73)
      .field("dummytruck91", &Parking::dummytruck91)
      .field("dummytruck92", &Parking::dummytruck92)
      .field("park91", &Parking::park91)
      .field("park92", &Parking::park92)
      .field("park93", &Parking::park93)
      .field("dummytruck10", &Parking::dummytruck10)
      .field("dummytruck101", &Parking::dummytruck101)
      .field("park10", &Parking::park10)
      .field("park101", &Parking::park101)
      .field("park102", &Parking::park102)
      .field("Drvcanvas", &Parking::Drvcanvas)
      .field("Bottel", &Parking::Bottel)
      .field("secrobo", &Parking::secrobo)
      .field("Robotwater", &Parking::Robotwater)
      .field("Rightbtn", &Parking::Rightbtn)
      .field("Leftbtn", &Parking::Leftbtn)
      .field("pARK3", &Parking::pARK3)
      .field("joybase", &Parking::joybase)
      .field("joybtn", &Parking::joybtn)
      .field("burn1part", &Parking::burn1part)
      .field("burn2part", &Parking::burn2part)
      .field("park74", &Parking::park74)
      .field("Park4", &Parking::Park4)
      .field("burn3", &Parking::burn3)
      .field("park24", &Parking::park24)
      .field("Robosecondcam", &Parking::Robosecondcam)
      .field("Robosecond", &Parking::Robosecond)
      .field("park25", &Parking::park25)
      .field("Pat21", &Parking::Pat21)
      .field("park55", &Parking::park55)
      .field("park56", &Parking::park56)
      .field("Pat22", &Parking::Pat22)
      .field("starrobo", &Parking::starrobo)
      .field("frontcam", &Parking::frontcam)
      .field("c1btn", &Parking::c1btn)
      .field("c2btn", &Parking::c2btn)
      .op("functionpertform", &Parking::functionpertform)
      .op("secondparking", &Parking::secondparking)
      .op("resdet", &Parking::resdet)
      .op("Cam1", &Parking::Cam1)
      .op("Cam2", &Parking::Cam2)
      .op("LevelCom", &Parking::LevelCom)
      .op("Thirdpark", &Parking::Thirdpark)
      .op("Fourpark", &Parking::Fourpark)
      .op("Patiatreup", &Parking::Patiatreup)
      .op("burnoff", &Parking::burnoff)
      .op("Burn2Off", &Parking::Burn2Off)
      .op("RightBtn", &Parking::RightBtn)
      .op("LeftBtn", &Parking::LeftBtn);
}

// The level is read once here, so a later change of the stored level does not affect this
// instance. Each instance has its own level and progress.
void Parking::onStart() {
  currentlevel = CurrentLevel::get();
  value = 0.0f;
}

void Parking::onTriggerEnter(sc::Collider& other) {
  if (other.compareTag("park1")) {
    // Only the robot boards; the truck and the second robot carry instances too.
    if (gameObject().name() == "Idle") ParkingRows::run(*this, ParkingRows::boarding(currentlevel));
  } else if (other.compareTag("park3")) {
    // Level 6 ends here without the water robot: the star robot takes the robot's place and the
    // mission completes two seconds later.
    if (currentlevel == 6) {
      sc::setActive(Robo, false);
      sc::setActive(joy, false);
      sc::setActive(starrobo, true);
      sc::setActive(park63, false);
      invoke("LevelCom", 2.0);
    } else if (ParkingObject bay = ParkingRows::thirdBay(currentlevel)) {
      Thirdpark();
      // Comes after Thirdpark, which looks for an active object tagged "park3"; with the bay
      // switched off first, that lookup could miss it.
      sc::setActive(this->*bay, false);
    }
  } else if (other.compareTag("park4")) {
    // Level 7 takes the longest route: "park3" leads to burnoff, which shows park74; "park4" leads
    // to Burn2Off, which shows park55; "park5" brings the second robot and shows park56; "park6"
    // completes. Level 2 brings the second robot at "park4" and completes at "park5".
    if (currentlevel == 7) {
      Fourpark();
      // After Fourpark for the same reason: the bay is looked up by tag among active objects.
      sc::setActive(park74, false);
    } else if (currentlevel == 2) {
      Patiatreup();
    }
  } else if (other.compareTag("park5")) {
    if (currentlevel == 2)
      LevelCom();
    else if (currentlevel == 7)
      Patiatreup();
  } else if (other.compareTag("park6")) {
    LevelCom();
  }
}

void Parking::onTriggerStay(sc::Collider& other) {
  if (!other.compareTag("park2") || !ParkingRows::robotLevel(currentlevel)) return;
  // Progress is not reset on leaving the bay, so separate stays add up.
  value += kFillPerStep;
  // The slider clamps, so its range decides how many steps the bay takes; without one the
  // progress itself is what counts.
  float shown = value;
  if (sc::Slider* slider = parkingslider.get()) {
    slider->setValue(value);
    shown = slider->value();
  }
  // An equality test: the reading has to land on kParkedAt exactly, either by the sum of the steps
  // or by the slider's clamp.
  if (shown == kParkedAt) ParkingRows::run(*this, ParkingRows::truckBay(currentlevel));
}

// Hands control from the robot to the truck. The joystick's images vanish at once, while the
// joystick object itself is switched off a second later by resdet.
void Parking::functionpertform() {
  sc::setActive(Robo, false);
  sc::setActive(Drvcam, true);
  sc::setActive(Robocam, false);
  enable(joybase, false);
  enable(joybtn, false);
  sc::setActive(Maintruck, true);
  sc::setActive(Drvcanvas, true);
  sc::setActive(c1btn, true);
  invoke("resdet", 1.0);
}

// Enables the images again just as their joystick goes, so that a later step need only activate
// joy to have it visible.
void Parking::resdet() {
  enable(joybase, true);
  enable(joybtn, true);
  sc::setActive(joy, false);
}

// Hands control back from the truck to the robot. It clears the front camera and both camera
// buttons because either view may be in use when the truck parks.
void Parking::secondparking() {
  sc::setActive(frontcam, false);
  sc::setActive(c1btn, false);
  sc::setActive(c2btn, false);
  sc::setActive(Maintruck, false);
  sc::setActive(Drvcam, false);
  sc::setActive(Robocam, true);
  sc::setActive(Drvcanvas, false);
  sc::setActive(joy, true);
  // The robot is moved while still hidden, so it does not show up at the boarding place first.
  secrobo = world().find("SecRobopos");
  if (!secrobo)
    sc::log("Parking: no active object named \"SecRobopos\"; robot left where it boarded");
  else if (sc::GameObject* robot = Robo.get())
    robot->transform().setPosition(secrobo->transform().position());
  sc::setActive(Robo, true);
  sc::setActive(Bottel, true);
}

// Cam1 and Cam2 are a pair: each shows its own view and leaves only the button for the other.
// Boarding starts in the state that Cam2 restores, with Drvcam and c1btn on.
void Parking::Cam1() {
  sc::setActive(frontcam, true);
  sc::setActive(Drvcam, false);
  sc::setActive(c2btn, true);
  sc::setActive(c1btn, false);
}

void Parking::Cam2() {
  sc::setActive(frontcam, false);
  sc::setActive(Drvcam, true);
  sc::setActive(c2btn, false);
  sc::setActive(c1btn, true);
}

// Completion needs an active "Canvas" that carries a UIManager; the water robot is hidden whether
// or not it is found.
void Parking::LevelCom() {
  sc::GameObject* canvas = world().find("Canvas");
  if (UIManager* results = canvas ? canvas->getComponent<UIManager>() : nullptr)
    results->GameComplete();
  else
    sc::log("Parking: no active \"Canvas\" with a UIManager; mission not completed");
  sc::setActive(Robotwater, false);
}

void Parking::Thirdpark() {
  waterRobotAt(pARK3, "park3");
  // In the first group putting out this fire ends the level. Levels 2 and 7 have further stages,
  // so burnoff brings the robot back instead. Other levels schedule nothing.
  if (currentlevel == 1 || currentlevel == 4 || currentlevel == 5 || currentlevel == 9 ||
      currentlevel == 10)
    invoke("LevelCom", 7.0);
  else if (currentlevel == 2 || currentlevel == 7)
    invoke("burnoff", 7.0);
}

void Parking::Fourpark() {
  waterRobotAt(Park4, "park4");
  invoke("Burn2Off", 7.0);
}

// Swaps the walking robot for the water robot at the bay. The bay is taken by reference, so the
// caller's field (pARK3 or Park4) is overwritten with the object found, or emptied. A missing bay
// skips the move but not the swap.
void Parking::waterRobotAt(sc::Ref<sc::GameObject>& bay, const char* tag) {
  bay = world().findWithTag(tag);
  if (sc::GameObject* water = Robotwater.get()) {
    if (bay) {
      water->transform().setPosition(bay->transform().position());
      water->transform().setRotation(bay->transform().rotation());
    } else {
      sc::log(std::string("Parking: no active object tagged \"") + tag +
              "\"; water robot left where it is");
    }
    water->setActive(true);
  }
  sc::setActive(Robo, false);
  sc::setActive(Robocam, false);
  enable(joybase, false);
  enable(joybtn, false);
  sc::setActive(Leftbtn, true);
  sc::setActive(Rightbtn, true);
  // One second falls well before the seven-second calls that end in robotBack. Were resdet to run
  // after robotBack, it would switch off the joystick just given back.
  invoke("resdet", 1.0);
}

void Parking::RightBtn() { turn(kTurnSpeed); }

void Parking::LeftBtn() { turn(-kTurnSpeed); }

// Scaling by the frame time makes the turning speed independent of the frame rate: 60 degrees a
// second over a 0.02 s frame turns it 1.2 degrees. It needs a call on every frame of the turn.
void Parking::turn(float degreesPerSecond) {
  if (sc::GameObject* water = Robotwater.get())
    water->transform().rotate({0, 1, 0},
                              degreesPerSecond * static_cast<float>(sc::Time::deltaTime()));
}

void Parking::burnoff() {
  sc::setActive(Robotwater, false);
  // Level 7 keeps Bottel on, since a second fire follows; Burn2Off puts it away there.
  if (currentlevel == 2) {
    sc::setActive(burn1part, false);
    sc::setActive(Bottel, false);
    sc::setActive(park24, true);
  } else if (currentlevel == 7) {
    sc::setActive(burn2part, false);
    sc::setActive(park74, true);
  }
  robotBack();
}

void Parking::Burn2Off() {
  sc::setActive(Robotwater, false);
  sc::setActive(burn3, false);
  sc::setActive(Bottel, false);
  robotBack();
  // Opens the next stage of level 7; Patiatreup hides park55 again when "park5" is reached.
  sc::setActive(park55, true);
}

// Undoes the swap made by waterRobotAt. The joystick's images need no step here because resdet has
// enabled them by now.
void Parking::robotBack() {
  sc::setActive(Robocam, true);
  sc::setActive(Robo, true);
  sc::setActive(joy, true);
  sc::setActive(Leftbtn, false);
  sc::setActive(Rightbtn, false);
}

void Parking::Patiatreup() {
  sc::setActive(Robosecondcam, true);
  sc::setActive(Robocam, false);
  // The second robot takes over the first one's position, but not its rotation, before it is
  // shown. If either is missing the move is skipped and the switch goes ahead.
  if (sc::GameObject* second = Robosecond.get())
    if (const sc::GameObject* robot = Robo.get())
      second->transform().setPosition(robot->transform().position());
  sc::setActive(Robosecond, true);
  sc::setActive(Robo, false);
  // Replaces the zone just used with the one that follows: park24 with park25 in level 2, park55
  // with park56 in level 7.
  if (currentlevel == 2) {
    sc::setActive(park24, false);
    sc::setActive(park25, true);
    sc::setActive(Pat21, false);
  } else if (currentlevel == 7) {
    sc::setActive(park55, false);
    sc::setActive(park56, true);
    sc::setActive(Pat22, false);
  }
}

SC_REGISTER_COMPONENT(Parking)

}  // namespace game
