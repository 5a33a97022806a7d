/*
 * Gives each Tag its own process-wide store and forwards the static calls to it. Reads go through
 * readInt and readString, so a value of the wrong type is logged. store() picks the target on each
 * call, which lets install() swap it at any time.
 */
#include "platform/store/StoreSlot.h"

#include "platform/store/DesktopPrefs.h"
#include "platform/store/Prefs.h"
#include "platform/store/SettingsStore.h"

#include <utility>

namespace sc {
namespace {
template <class Tag> std::unique_ptr<SettingsStore>& installed() {
  static std::unique_ptr<SettingsStore> store;
  return store;
}
}  // namespace

template <class Tag>
std::unique_ptr<SettingsStore> StoreSlot<Tag>::install(std::unique_ptr<SettingsStore> store) {
  return std::exchange(installed<Tag>(), std::move(store));
}

template <class Tag> SettingsStore& StoreSlot<Tag>::store() {
  if (installed<Tag>()) return *installed<Tag>();
  // Also one per Tag, so settings written before an install do not mix between slots.
  static const std::unique_ptr<SettingsStore> fallback = SettingsStore::inMemory();
  return *fallback;
}

template <class Tag> int StoreSlot<Tag>::getInt(std::string_view key, int def) {
  return store().readInt(key, def);
}
template <class Tag> void StoreSlot<Tag>::setInt(std::string_view key, int value) {
  store().setInt(key, value);
}
template <class Tag> std::string StoreSlot<Tag>::getString(std::string_view key) {
  return store().readString(key);
}
template <class Tag> void StoreSlot<Tag>::setString(std::string_view key, std::string_view value) {
  store().setString(key, value);
}
template <class Tag> bool StoreSlot<Tag>::hasKey(std::string_view key) {
  return store().hasKey(key);
}

// The member bodies are in this file only, so a new Tag needs its own line here to link.
template class StoreSlot<Prefs>;
template class StoreSlot<DesktopPrefs>;

}  // namespace sc
