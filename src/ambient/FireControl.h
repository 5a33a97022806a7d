#pragma once
// What pulls the trigger of the gun and turret props: the primary pointer button held, as a
// finger or the mouse holds it anywhere on the screen, or Space held for a player on the
// keyboard (Space also brakes, and nobody drives while a gun or turret is out in the yard).
namespace game {

bool fireHeld();

}  // namespace game
