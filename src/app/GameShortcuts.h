#pragma once
// The game's keys, as presses of its own on-screen buttons (see sc::ButtonShortcuts for how a
// name picks a button): Esc and the gamepad's Start pause a running mission and, from the pause
// panel, resume it; Enter and the gamepad's A take the confirming button of the panel on top
// (ok, tap to continue, next, select, play). Leaving the window pauses through the same pause
// buttons.
#include <string>
#include <vector>

namespace sc {
class ButtonShortcuts;
}

namespace app {

// The in-mission pause buttons.
const std::vector<std::string>& pauseButtons();
// What Esc and Start press: resume while the pause panel is up, else pause.
const std::vector<std::string>& escapeButtons();
// What Enter and A press: a panel's ok first, then continue or next, then select or play.
const std::vector<std::string>& confirmButtons();

void bindGameShortcuts(sc::ButtonShortcuts& shortcuts);

}  // namespace app
