#pragma once
// The game's one point of contact with the advertising service. Started in the boot scene, it
// survives every scene load and is reached through `instance`: it initialises the service,
// keeps the app-open ad, the interstitial and the rewarded ad loaded (failed loads retry after
// 2, 4, 8, 16, 32 and then 64 scaled seconds), shows and hides ads when asked, settles the
// rewarded video's payout and reports ad events to analytics.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/services/AdTypes.h"
#include "platform/services/ScreenPosition.h"

#include <string>

namespace game {

class AdsManager : public sc::Component {
public:
  // Where the banner and the MREC box sit: menus leave these corners free of controls.
  static constexpr sc::ScreenPosition kBannerPosition = sc::ScreenPosition::TopRight;
  static constexpr sc::ScreenPosition kMRecPosition = sc::ScreenPosition::MiddleLeft;
  std::string NoxSdkKey;
  std::string InterstitialAdUnitId;
  std::string RewardedAdUnitId;
  static constexpr const char* RewardedInterstitialAdUnitId = "ENTER_REWARD_INTER_AD_UNIT_ID_HERE";
  std::string BannerAdUnitId;
  std::string MRecAdUnitId;
  std::string AppOpenAdUnitId;

  // The manager that started first; set once, never cleared.
  static inline sc::Ref<AdsManager> instance;
  // True while a granted reward is being settled (2 scaled seconds).
  static inline bool rewardonce = false;

  AdsManager();
  static void describe(sc::TypeBuilder<AdsManager>& t);
  void onStart() override;

  void LoadAnAdIfReady();
  void ShowAdIfReady();
  void ShowAdIfReadyOnce();
  bool IsinterstialReady();
  void ShowInterstitial();
  void ShowRewardedAd();
  void ShowBanner();
  void HideBanner();
  void ToggleBannerVisibility();
  void ShowMrecBanner();
  void HideMrecBanner();
  void ToggleMRecVisibility();
  void OnAppOpenDismissedEvent(const sc::AdEventArgs& e);

private:
  using Handler = void (AdsManager::*)(const sc::AdEventArgs&);

  bool isBannerShowing = false;
  bool isMRecShowing = false;
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;
  int rewardedInterstitialRetryAttempt = 0;
  // The banner handlers are subscribed once, however often ShowBanner runs.
  bool bannerHandlersSubscribed = false;

  void on(sc::AdFormat format, sc::AdEvent event, Handler handler);
  bool settingsAccepted() const;
  void OnSdkInitializedEvent();
  void retryAfterFailure(int& counter, const char* loadOp);

  void InitializeInterstitialAds();
  void LoadInterstitial();
  void InitializeRewardedAds();
  void LoadRewardedAd();
  void InitializeRewardedInterstitialAds();
  void LoadRewardedInterstitialAd();
  void ShowRewardedInterstitialAd();
  void InitializeBannerAds();
  void InitializeMRecAds();
  void InvokeReturn();
  void TrackAdRevenue(const sc::AdInfo& info);

  void OnInterstitialLoadedEvent(const sc::AdEventArgs& e);
  void OnInterstitialFailedEvent(const sc::AdEventArgs& e);
  void InterstitialFailedToDisplayEvent(const sc::AdEventArgs& e);
  void OnInterstitialDismissedEvent(const sc::AdEventArgs& e);
  void OnInterstitialRevenuePaidEvent(const sc::AdEventArgs& e);
  void OnInterstitialAdClickedEvent(const sc::AdEventArgs& e);

  void OnRewardedAdLoadedEvent(const sc::AdEventArgs& e);
  void OnRewardedAdFailedEvent(const sc::AdEventArgs& e);
  void OnRewardedAdFailedToDisplayEvent(const sc::AdEventArgs& e);
  void OnRewardedAdDisplayedEvent(const sc::AdEventArgs& e);
  void OnRewardedAdClickedEvent(const sc::AdEventArgs& e);
  void OnRewardedAdDismissedEvent(const sc::AdEventArgs& e);
  void OnRewardedAdReceivedRewardEvent(const sc::AdEventArgs& e);
  void OnRewardedAdRevenuePaidEvent(const sc::AdEventArgs& e);

  void OnRewardedInterstitialAdLoadedEvent(const sc::AdEventArgs& e);
  void OnRewardedInterstitialAdFailedEvent(const sc::AdEventArgs& e);
  void OnRewardedInterstitialAdFailedToDisplayEvent(const sc::AdEventArgs& e);
  void OnRewardedInterstitialAdDisplayedEvent(const sc::AdEventArgs& e);
  void OnRewardedInterstitialAdClickedEvent(const sc::AdEventArgs& e);
  void OnRewardedInterstitialAdDismissedEvent(const sc::AdEventArgs& e);
  void OnRewardedInterstitialAdReceivedRewardEvent(const sc::AdEventArgs& e);
  void OnRewardedInterstitialAdRevenuePaidEvent(const sc::AdEventArgs& e);

  void OnBannerAdLoadedEvent(const sc::AdEventArgs& e);
  void OnBannerAdFailedEvent(const sc::AdEventArgs& e);
  void OnBannerAdClickedEvent(const sc::AdEventArgs& e);
  void OnBannerAdRevenuePaidEvent(const sc::AdEventArgs& e);

  void OnMRecAdLoadedEvent(const sc::AdEventArgs& e);
  void OnMRecAdFailedEvent(const sc::AdEventArgs& e);
  void OnMRecAdClickedEvent(const sc::AdEventArgs& e);
  void OnMRecAdRevenuePaidEvent(const sc::AdEventArgs& e);
};

}  // namespace game
