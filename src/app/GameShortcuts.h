#pragma once
// The game's keys, as presses of its own on-screen buttons (see sc::ButtonShortcuts for how a
// name picks a button): Esc and the gamepad's Start pause a running mission and, from the pause
// panel, resume it (P also pauses); Esc and B also go back from every menu panel; Enter and the
// gamepad's A take the confirming button of the panel on top (ok, tap to continue, next, select,
// play). Leaving the window pauses through the same pause buttons.
#include <string>
#include <vector>

namespace sc {
class ButtonShortcuts;
class World;
}  // namespace sc

namespace app {

// The in-mission pause buttons.
const std::vector<std::string>& pauseButtons();
// What Start presses: resume while the pause panel is up, else pause.
const std::vector<std::string>& escapeButtons();
// What Esc and the gamepad's B press: the way back from the panel on top. A full-screen ad's
// close control once it shows, resume or pause in a mission, then the closing button of a
// dialog or panel (settings, exit, buy, not enough cash, rate us, robot levels), the garage's
// back, the level selection's back, and last the main menu's exit, which opens its dialog.
const std::vector<std::string>& backButtons();
// What Enter and A press: a panel's ok first, then continue or next, then select or play.
const std::vector<std::string>& confirmButtons();

// Where the keyboard's focus starts on a panel: a full-screen ad's close control once it shows,
// else what Enter and A press.
const std::vector<std::string>& focusFirstButtons();

// What left and right press in the garage: the previous or the next vehicle.
const std::vector<std::string>& garageBrowseButtons(bool next);

// Binds by action (sc::Bindings), so every key and pad button the player chose works.
void bindGameShortcuts(sc::ButtonShortcuts& shortcuts);

// The window's menu input in its order: taps and clicks, the keyboard's focus (which draws its
// ring into the world and presses with Confirm), then the key shortcuts. A window and the
// headless replay of its recording both make it here, so the replay runs the same systems.
sc::ButtonShortcuts& addWindowMenuInput(sc::World& world);

}  // namespace app
