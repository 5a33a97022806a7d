#pragma once
// The game's account with the advertising service: the SDK key and the five ad-unit ids. They
// are build settings (the SIRENCITY_AD_* CMake cache variables, see CMakeLists.txt here), the
// defaults of AdsManager's fields; a scene may replace them. Never logged.
#include <string_view>

namespace game {

struct AdSettings {
  static std::string_view sdkKey();
  static std::string_view interstitialUnit();
  static std::string_view rewardedUnit();
  static std::string_view bannerUnit();
  static std::string_view mrecUnit();
  static std::string_view appOpenUnit();

  // 86 characters of letters, digits, "-" and "_".
  static bool isSdkKey(std::string_view s);
  // 16 lowercase hexadecimal digits.
  static bool isAdUnitId(std::string_view s);
};

}  // namespace game
