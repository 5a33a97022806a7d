#pragma once
// The vocabulary of the advertising service: ad formats, the events it reports and the records
// each event carries. Light on purpose: game code and the scenario runner both include it.
#include <optional>
#include <string>
#include <string_view>

namespace sc {

enum class AdFormat { AppOpen, Interstitial, Rewarded, RewardedInterstitial, Banner, MRec };
enum class AdEvent {
  Loaded,
  LoadFailed,
  DisplayFailed,
  Displayed,
  Clicked,
  Hidden,
  Reward,
  Revenue
};

// The names the scenario files and the call record use: "app_open", "interstitial",
// "rewarded", "rewarded_interstitial", "banner", "mrec".
std::string_view nameOf(AdFormat f);
// "loaded", "load_failed", "display_failed", "displayed", "clicked", "hidden", "reward",
// "revenue".
std::string_view nameOf(AdEvent e);
std::optional<AdFormat> adFormatNamed(std::string_view name);
std::optional<AdEvent> adEventNamed(std::string_view name);

// Full-screen formats are loaded and shown; banner and MREC are views that are created and
// then shown or hidden in place.
bool isFullScreen(AdFormat f);
bool isRewardedFormat(AdFormat f);

// What every event says about the ad it concerns.
struct AdInfo {
  std::string adUnitId;
  std::string networkName;  // the network that served the ad
  double revenue = 0.0;     // in US dollars, for revenue events
};

// Why a load or a display failed. The code is the number; most codes also have a name, which
// is what logs show.
struct AdError {
  int code = 0;
  std::string name;

  // The name, or the number where the code has none.
  std::string describe() const;
  // The known error named so ("NO_FILL", "NETWORK_ERROR", ...), or nothing.
  static std::optional<AdError> named(std::string_view name);
};

struct AdReward {
  std::string label;
  int amount = 0;
};

// One event as a handler receives it.
struct AdEventArgs {
  AdFormat format = AdFormat::Interstitial;
  AdEvent event = AdEvent::Loaded;
  std::string adUnitId;
  AdInfo info;
  AdError error;    // load and display failures
  AdReward reward;  // reward events
};

}  // namespace sc
