// The desktop preferences (preferences.json): the store round trip of StoreRoundTrip, with the
// store installed where the game reads it, every desktop key read through the game's own readers
// (display, volumes, key bindings) and the window mode flipped, so that it saves.
#include "FuzzSupport.h"
#include "StoreRoundTrip.h"
#include "app/ControlsStore.h"
#include "core/DesktopKeys.h"
#include "platform/input/Bindings.h"
#include "platform/store/DesktopPrefs.h"
#include "platform/store/SettingsStore.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace desktop = game::desktop;
  fuzz::storeRoundTrip(data, size, "preferences", sc::DesktopPrefs::kFileName, [](auto& store) {
    auto previous = sc::DesktopPrefs::install(std::move(store));
    app::useStoredControls();
    // Whatever was read, the bindings' own text reads back to the same bindings.
    const std::string bindings = sc::Bindings::save();
    if (!sc::Bindings::load(bindings).empty() || sc::Bindings::save() != bindings)
      fuzz::fail("the bindings do not read back their own text: " + bindings);
    sc::Bindings::setSaver({});
    sc::Bindings::resetToDefaults();

    for (const desktop::IntKey* key : {&desktop::effects_volume, &desktop::music_volume})
      if (const int v = desktop::volume(*key); v < 0 || v > 100)
        fuzz::fail("a volume outside 0..100: " + std::to_string(v));
    // One write, as F11 makes it: each write is a whole save (file and good copy), and the
    // store's write path is the same for every key.
    const bool fullscreen = !desktop::storedDisplay().fullscreen;
    desktop::window_fullscreen.set(fullscreen ? 1 : 0);
    if (desktop::storedDisplay().fullscreen != fullscreen)
      fuzz::fail("the window mode did not stick");
    store = sc::DesktopPrefs::install(std::move(previous));
  });
  return 0;
}
