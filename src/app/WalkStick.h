#pragma once
// The stick a player pushes to walk the robot a given way. The robot reads the stick in its
// camera's heading (up on the stick walks where the camera looks, flattened onto the ground), so
// the stick for a way across the yard turns with the camera. With keys the stick has only
// -1, 0 or +1 on each axis (eight ways, as WASD gives); the nearest of them is pressed.
#include <glm/glm.hpp>

namespace app {

// Stick (x right, y up) for walking the ground way `want` (x, z; any length) under a camera
// looking along `cameraForward`. Zero for no way; length 1 otherwise (keys: each axis -1, 0, 1).
glm::vec2 walkStick(glm::vec3 cameraForward, glm::vec2 want, bool keys);

}  // namespace app
