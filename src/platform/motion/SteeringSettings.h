#pragma once
// The two process-wide steering settings of the player's vehicles, as the how-to-play panel
// sets them: tilt (accelerometer) steering and on-screen wheel steering. Both off means the
// on-screen left and right buttons; if both are on, tilt wins. Tilt shows no on-screen
// controls; on a device with no accelerometer (TiltInput::available() false) it is steered
// with the gamepad stick or the arrow keys instead, ramped like the buttons.
namespace sc {

enum class SteeringMode { Buttons, Wheel, Tilt };

class SteeringSettings {
public:
  static bool accelerometer();
  static void setAccelerometer(bool on);
  static bool steeringWheel();
  static void setSteeringWheel(bool on);
  static SteeringMode mode();
};

}  // namespace sc
