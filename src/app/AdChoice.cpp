/*
 * Settles the ad service name from flag, stored value and default, then applies it to the
 * simulated network's settings.
 */
#include "app/AdChoice.h"

#include "platform/scene/GameObject.h"
#include "platform/services/Log.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/store/SettingsStore.h"

namespace app {

std::string chooseAdService(std::string_view flag, const sc::SettingsStore& store) {
  // The flag is returned as given, without the check that stored values get.
  if (!flag.empty()) return std::string(flag);
  const std::string stored = store.getString(kAdServiceKey);
  if (stored == "simulated" || stored == "none") return stored;
  if (!stored.empty())
    sc::log("ads: the stored " + std::string(kAdServiceKey) + " \"" + stored +
            "\" is neither simulated nor none; using simulated");
  return "simulated";
}

void applyAdService(std::string_view service, sc::SimulatedAdSettings& settings) {
  // Any name but "none" leaves the settings untouched.
  if (service != "none") return;
  settings.fill = false;
  settings.error = "NO_FILL";
}

}  // namespace app
