#pragma once
// What leaving the window does (focus lost or minimised) and coming back: the game hears both
// through its pause hooks, as on the phone, and a mission that is running is paused through its
// own pause button, so the player comes back to the pause panel and resumes from there.
// Coming back never resumes the mission by itself.
#include <string>
#include <vector>

namespace sc {
class ButtonShortcuts;
class World;
struct WindowEvents;
}  // namespace sc

namespace app {

class AwayPause {
public:
  // pauseButtons: which buttons pause a running mission (ButtonShortcuts names).
  AwayPause(sc::World& world, sc::ButtonShortcuts& shortcuts,
            std::vector<std::string> pauseButtons);

  // Takes one poll's window events between frames. True when the window went away or came back,
  // so the caller can hold or release the sound.
  bool update(const sc::WindowEvents& events);
  // The same for a known change (a replay's): true when it changed anything.
  bool setAway(bool away);
  bool away() const { return away_; }

private:
  sc::World& world_;
  sc::ButtonShortcuts& shortcuts_;
  std::vector<std::string> pauseButtons_;
  bool away_ = false;
};

}  // namespace app
