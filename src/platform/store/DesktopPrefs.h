#pragma once
// The desktop's own preferences (window mode, graphics, volumes, key bindings, the ad service),
// kept apart from the game's store in the config folder (sc::configDirectory) and written by
// the same atomic, corrupt-file-safe SettingsStore. Reached like Prefs, through a slot of its own
// (see StoreSlot).
#include "platform/store/StoreSlot.h"

namespace sc {

class DesktopPrefs : public StoreSlot<DesktopPrefs> {
public:
  // The file's name in its folder: not settings.json, so that under --data-dir the two stores
  // share one folder.
  static constexpr const char* kFileName = "preferences.json";
};

}  // namespace sc
