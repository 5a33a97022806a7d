#pragma once
// What pulls the trigger of the gun and turret props: the primary pointer button held, as a
// finger or the mouse holds it anywhere on the screen, or the keys and pad button bound to
// spraying held (Space and the pad's X unless rebound; Space also brakes, and nobody drives
// while a gun or turret is out in the yard).
namespace game {

bool fireHeld();

}  // namespace game
