#pragma once
// Which ad service a run uses: the simulated network (test ads that fill) or none (every load
// fails with no fill, so nothing ever covers the game and the ad manager's retry and not-ready
// paths run). --ads picks it for one run; otherwise the choice kept in the desktop preferences
// under kAdServiceKey, else the simulated network.
#include "core/DesktopKeys.h"

#include <string>
#include <string_view>

namespace sc {
class SettingsStore;
struct SimulatedAdSettings;
}  // namespace sc

namespace app {

inline constexpr std::string_view kAdServiceKey = game::desktop::ad_service.name;

// "simulated" or "none": the flag when given, else a valid stored value, else "simulated". A
// stored value that is neither is logged once and left as it is.
std::string chooseAdService(std::string_view flag, const sc::SettingsStore& store);
// Makes the simulated network's settings those of the named service.
void applyAdService(std::string_view service, sc::SimulatedAdSettings& settings);

}  // namespace app
