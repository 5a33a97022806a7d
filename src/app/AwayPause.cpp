#include "app/AwayPause.h"

#include "platform/input/SdlInput.h"
#include "platform/scene/World.h"
#include "platform/services/Log.h"
#include "platform/ui/ButtonShortcuts.h"

namespace app {

AwayPause::AwayPause(sc::World& world, sc::ButtonShortcuts& shortcuts,
                     std::vector<std::string> pauseButtons)
    : world_(world), shortcuts_(shortcuts), pauseButtons_(std::move(pauseButtons)) {}

bool AwayPause::update(const sc::WindowEvents& events) {
  if (events.focusLost) return setAway(true);
  if (events.focusGained) return setAway(false);
  return false;
}

bool AwayPause::setAway(bool away) {
  if (away && !away_) {
    away_ = true;
    // Pressed before the hooks hear of it, as a tap on the pause button would have been.
    if (shortcuts_.press(pauseButtons_)) sc::log("window: left the window, mission paused");
    world_.setPaused(true);
    return true;
  }
  if (!away && away_) {
    away_ = false;
    world_.setPaused(false);
    return true;
  }
  return false;
}

}  // namespace app
