/*
 * Shows which robot levels are open and turns a press into a load or a message. SetLock copies the
 * stored progress onto the lock images, and presses are then judged by those images, not by the
 * store. The locks are therefore only as fresh as the last SetLock call.
 */
#include "frontend/RobotLevelSelection.h"

#include "ads/AdsManager.h"
#include "core/CurrentLevel.h"
#include "frontend/RobotProgress.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/services/Log.h"
#include "platform/ui/Widgets.h"

#include <algorithm>
#include <string>

namespace game {

namespace {
// Null for an empty reference or a button without children; such a button has no lock and counts
// as open.
sc::GameObject* lockImageOf(const sc::Ref<sc::Button>& button) {
  if (!button) return nullptr;
  const auto& children = button->transform().children();
  return children.empty() ? nullptr : &children.front()->gameObject();
}

}  // namespace

void RobotLevelSelection::describe(sc::TypeBuilder<RobotLevelSelection>& t) {
  t.field("robotPanel", &RobotLevelSelection::robotPanel)
      .field("Levels", &RobotLevelSelection::Levels)
      .field("loading", &RobotLevelSelection::loading)
      .field("lockedMessage", &RobotLevelSelection::lockedMessage)
      .field("lockedText", &RobotLevelSelection::lockedText)
      .field("As", &RobotLevelSelection::As)
      .field("Ac", &RobotLevelSelection::Ac)
      .op("Open", &RobotLevelSelection::Open)
      .op("Close", &RobotLevelSelection::Close)
      .op("RobotLevelButton", &RobotLevelSelection::RobotLevelButton)
      .op("SetLock", &RobotLevelSelection::SetLock);
}

void RobotLevelSelection::onStart() { SetLock(); }

// Clicks like the rest of the level selection: whatever the sound switch says.
void RobotLevelSelection::click() {
  if (As) As->PlayOneShot(Ac);
}

void RobotLevelSelection::SetLock() {
  const int open = RobotProgress::unlocked();
  const int count = static_cast<int>(Levels.size());
  for (int n = 1; n <= count; ++n) {
    // With progress at 3, the locks of levels 1 to 3 are hidden, those from 4 on are shown, and
    // level 3 takes the focus. The min keeps the focus on the last button when progress exceeds
    // the number of buttons.
    if (sc::GameObject* lock = lockImageOf(Levels[n - 1])) lock->setActive(n > open);
    // The keyboard's focus starts on the level to play next.
    if (sc::Button* b = Levels[n - 1].get()) b->focusFirst = n == std::min(open, count);
  }
}

// The level must already be within 1 to Levels.size(), as it is used as an index unchecked. A lock
// under a hidden parent is not active in the hierarchy and reads as open.
bool RobotLevelSelection::locked(int level) const {
  const sc::GameObject* lock = lockImageOf(Levels[level - 1]);
  return lock && lock->activeInHierarchy();
}

void RobotLevelSelection::Open() {
  click();
  // Clears a message left over from an earlier visit.
  sc::setActive(lockedMessage, false);
  sc::setActive(robotPanel, true);
}

void RobotLevelSelection::Close() {
  click();
  sc::setActive(robotPanel, false);
}

void RobotLevelSelection::RobotLevelButton(int level) {
  // Comes first because locked() indexes the list with this number.
  if (level < 1 || level > static_cast<int>(Levels.size())) {
    sc::log("RobotLevelSelection: no robot level " + std::to_string(level));
    return;
  }
  // One load at a time: a second press while the panel loads would ask for a second ad.
  if (loading && loading->activeInHierarchy()) return;
  if (locked(level)) {
    showLocked(level);
    return;
  }
  // The click waits until here because showLocked plays its own; a press ignored during loading
  // stays silent.
  click();
  // Stored before the loading panel comes up, so the number is in place when the robot scene reads
  // it.
  CurrentLevel::set(level);
  sc::setActive(lockedMessage, false);
  sc::setActive(loading, true);
  if (AdsManager* ads = AdsManager::instance.get()) {
    ads->ShowInterstitial();
    ads->ShowMrecBanner();
  }
}

// For level 4 the text reads "Finish robot level 3 to open level 4."
void RobotLevelSelection::showLocked(int level) {
  click();
  if (lockedText)
    lockedText->text = "Finish robot level " + std::to_string(level - 1) + " to open level " +
                       std::to_string(level) + ".";
  sc::setActive(lockedMessage, true);
}

SC_REGISTER_COMPONENT(RobotLevelSelection)

}  // namespace game
