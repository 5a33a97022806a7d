#pragma once
// The bays of a robot-and-truck level (levels 1, 2, 4, 5, 6, 7, 9 and 10): trigger volumes
// tagged "park1" to "park6" that the mission switches on and off as it goes. Its trigger hooks
// test the other collider's tag, which is the bay's:
//   "park1"  the robot boards the truck (only an instance on the object named "Idle");
//   "park2"  each trigger-stay step (every physics step in it after the one that enters) fills
//            the truck-bay slider by 0.5; when the slider reads exactly 50 the truck is parked
//            and the robot gets out at the marker "SecRobopos" (no slider: the progress counts);
//   "park3"  the water robot comes out for 7 scaled seconds (level 6: the star robot, and the
//            mission ends 2 seconds later); in the fire levels 2 and 7 the fire then goes out;
//   "park4"  level 7: the water robot again; level 2: the second robot takes over;
//   "park5"  level 2: mission complete; level 7: the second robot takes over;
//   "park6"  mission complete, in any level.
// Every instance reads "levelno" on its first frame and keeps its own progress, so the scene
// puts one on the robot, one on the truck and one on the second robot. Truck-bay progress is
// never reset: leaving the bay and coming back goes on from where it was. In levels 3 and 8 (the
// ambulance levels) and above 10 only "park6" does anything.
//
// The later steps are delayed calls of the instance that started them ("resdet", "LevelCom",
// "burnoff", "Burn2Off"), in scaled time, so a pause holds them; they still run while that
// instance's own object is hidden. The turn buttons bind RightBtn and LeftBtn to their
// whileHeld, so holding one turns the water robot steadily. A missing marker, bay or results
// flow skips its one step with a log line. Lives as long as its scene.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace sc {
class Image;
class Slider;
}  // namespace sc

namespace game {

class Parking : public sc::Component {
public:
  sc::Ref<sc::GameObject> dummytruck;              // level 1: truck model shown before boarding
  sc::Ref<sc::GameObject> Maintruck;               // the drivable truck
  sc::Ref<sc::GameObject> Robo;                    // the robot under joystick control
  sc::Ref<sc::GameObject> park11, park12, park13;  // level 1 bays: boarding, truck, third
  sc::Ref<sc::GameObject> park21, park22, park23;  // level 2 bays
  sc::Ref<sc::GameObject> Robocam;                 // camera following the robot
  sc::Ref<sc::GameObject> Drvcam;                  // the vehicle controller's camera
  sc::Ref<sc::GameObject> joy;                     // the robot's on-screen joystick
  sc::Ref<sc::GameObject> dummydor;                // door before boarding (levels 1, 6, 7, 9)
  sc::Ref<sc::GameObject> maindor;                 // door after boarding (levels 1, 6, 7, 9)
  sc::Ref<sc::Slider> parkingslider;    // truck-bay progress; its range decides the steps
  sc::Ref<sc::GameObject> Dummytruck2;  // level 1: parked truck model
  sc::Ref<sc::GameObject> dummytruck21, dummytruck22;  // level 2: before boarding, parked
  sc::Ref<sc::GameObject> park41, park42, park43;
  sc::Ref<sc::GameObject> dummytruck41, dummytruck42;
  sc::Ref<sc::GameObject> dummytruck51, dummytruck52;
  sc::Ref<sc::GameObject> park51, park52, park53;
  sc::Ref<sc::GameObject> dummytruck61, dummytruck62;
  sc::Ref<sc::GameObject> park61, park62, park63;
  sc::Ref<sc::GameObject> dummytruck71, dummytruck72;
  sc::Ref<sc::GameObject> park71, park72, park73;
  sc::Ref<sc::GameObject> dummytruck91, dummytruck92;
  sc::Ref<sc::GameObject> park91, park92, park93;
  sc::Ref<sc::GameObject> dummytruck10, dummytruck101;
  sc::Ref<sc::GameObject> park10, park101, park102;  // level 10: boarding, truck, third
  sc::Ref<sc::GameObject> Drvcanvas;          // the vehicle controller's canvas (driving controls)
  sc::Ref<sc::GameObject> Bottel;             // shown when the robot leaves the truck
  sc::Ref<sc::GameObject> Robotwater;         // the water robot the player aims
  sc::Ref<sc::GameObject> Rightbtn, Leftbtn;  // its turn buttons
  sc::Ref<sc::Image> joybase, joybtn;  // joystick base and knob; only their enabled flag changes
  sc::Ref<sc::GameObject> burn1part, burn2part;       // fires of levels 2 and 7
  sc::Ref<sc::GameObject> park74;                     // level 7 fourth bay
  sc::Ref<sc::GameObject> burn3;                      // second fire of level 7
  sc::Ref<sc::GameObject> park24;                     // level 2 fourth bay
  sc::Ref<sc::GameObject> Robosecondcam, Robosecond;  // the second robot and its camera
  sc::Ref<sc::GameObject> park25;                     // level 2 fifth bay
  sc::Ref<sc::GameObject> Pat21;                      // level 2 patient
  sc::Ref<sc::GameObject> park55, park56;             // level 7 fifth and sixth bays
  sc::Ref<sc::GameObject> Pat22;                      // level 7 patient
  sc::Ref<sc::GameObject> starrobo;                   // shown at level 6's third bay
  sc::Ref<sc::GameObject> frontcam;                   // front camera of the truck
  sc::Ref<sc::GameObject> c1btn, c2btn;               // the two camera buttons

  // The truck-bay slider value at which the truck counts as parked, and the fill per step.
  static constexpr float kParkedAt = 50.0f;
  static constexpr float kFillPerStep = 0.5f;
  // Water-robot turn speed, in degrees per second of scaled time.
  static constexpr float kTurnSpeed = 200.0f;

  static void describe(sc::TypeBuilder<Parking>& t);

  void onStart() override;
  void onTriggerEnter(sc::Collider& other) override;
  void onTriggerStay(sc::Collider& other) override;

  // The robot boards the truck: robot camera and joystick go, the truck and its controls come;
  // the joystick object itself goes 1 scaled second later ("resdet").
  void functionpertform();
  // The truck is parked: it and its cameras go, the robot comes back at "SecRobopos".
  void secondparking();
  // Shows the joystick images again and hides the joystick object.
  void resdet();
  void Cam1();  // front view
  void Cam2();  // back to the vehicle camera
  // Mission complete through the results flow on "Canvas"; the water robot goes.
  void LevelCom();

  // Water robot at the bay tagged "park3" / "park4", for 7 scaled seconds.
  void Thirdpark();
  void Fourpark();
  // Turn the water robot about its own up axis by 200 x the frame's scaled time, in degrees
  // (RightBtn towards its right).
  void RightBtn();
  void LeftBtn();
  void burnoff();   // first fire out, the robot back
  void Burn2Off();  // level 7's second fire out, the robot back
  // The second robot takes the robot's place and the level's patient object goes.
  void Patiatreup();

private:
  int currentlevel = 0;             // "levelno" as read on the first frame
  float value = 0.0f;               // truck-bay progress, in slider units
  sc::Ref<sc::GameObject> secrobo;  // the marker "SecRobopos"
  sc::Ref<sc::GameObject> pARK3;    // the bay tagged "park3"
  sc::Ref<sc::GameObject> Park4;    // the bay tagged "park4"

  // Thirdpark and Fourpark up to their last delayed call, at the first active object tagged tag.
  void waterRobotAt(sc::Ref<sc::GameObject>& bay, const char* tag);
  // The robot comes back under the joystick and the turn buttons go (the end of a fire).
  void robotBack();
  void turn(float degreesPerSecond);
};

}  // namespace game
