/*
 * Sends the desktop preference calls to one process-wide SettingsStore, looked up afresh on each
 * call, so a store passed to install() answers from the very next one.
 */
#include "platform/store/DesktopPrefs.h"

#include "platform/store/SettingsStore.h"

#include <utility>

namespace sc {
namespace {
std::unique_ptr<SettingsStore>& installed() {
  static std::unique_ptr<SettingsStore> store;
  return store;
}
}  // namespace

// The caller owns the returned store; dropping it destroys that store, and references taken from
// store() go with it.
std::unique_ptr<SettingsStore> DesktopPrefs::install(std::unique_ptr<SettingsStore> store) {
  return std::exchange(installed(), std::move(store));
}

SettingsStore& DesktopPrefs::store() {
  if (installed()) return *installed();
  // Values written here are not carried over to a store installed later.
  static const std::unique_ptr<SettingsStore> fallback = SettingsStore::inMemory();
  return *fallback;
}

int DesktopPrefs::getInt(std::string_view key, int def) { return store().readInt(key, def); }
void DesktopPrefs::setInt(std::string_view key, int value) { store().setInt(key, value); }
std::string DesktopPrefs::getString(std::string_view key) { return store().readString(key); }
void DesktopPrefs::setString(std::string_view key, std::string_view value) {
  store().setString(key, value);
}
bool DesktopPrefs::hasKey(std::string_view key) { return store().hasKey(key); }

}  // namespace sc
