// The settings file (settings.json): the store round trip of StoreRoundTrip, with a counter and
// a text that needs escaping written in between.
#include "StoreRoundTrip.h"
#include "platform/store/SettingsStore.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::storeRoundTrip(data, size, "settings", sc::SettingsStore::kFileName, [](auto& store) {
    store->setInt("fuzz.count", store->getInt("fuzz.count") + 1);
    store->setString("fuzz.text", "line\n\"quoted\" \xc3\xa9");
  });
  return 0;
}
