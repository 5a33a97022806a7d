#pragma once
// Where the player's key and pad bindings are kept: one text in the desktop preferences
// (game::desktop::controls, only the bindings that differ from the defaults) read at start and
// written after every change.
#include <string>
#include <vector>

namespace app {

// Reads the stored bindings over the defaults and has every later change stored. The lines
// name what could not be read (each also logged); the rest of the bindings still hold.
std::vector<std::string> useStoredControls();

}  // namespace app
