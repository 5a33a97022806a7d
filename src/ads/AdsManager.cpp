/*
 * Runs advertising as a chain of service callbacks. onStart checks the settings, registers for the
 * initialised signal and starts the service; that signal then subscribes handlers format by format
 * and requests the first ads. From there events keep the interstitial and rewarded ads stocked: a
 * failed load schedules a delayed retry, a successful one resets the counter, and a dismissal or
 * failed display requests the next ad at once. Reward reports take a separate path, where a shared
 * flag limits payouts to one per window.
 */
#include "ads/AdsManager.h"

#include "ads/AdSettings.h"
#include "ads/RewardRecipient.h"
#include "platform/scene/GameObject.h"
#include "platform/services/AdService.h"
#include "platform/services/Analytics.h"
#include "platform/services/Log.h"
#include "platform/services/Toast.h"
#include "platform/store/Prefs.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace game {

using sc::AdEvent;
using sc::AdEventArgs;
using sc::AdFormat;

namespace {
// Looked up at each use and not cached, so a call goes to whichever service is current at that
// moment.
sc::AdService& ads() { return sc::AdService::current(); }
sc::Analytics& analytics() { return sc::Analytics::current(); }
}  // namespace

// Copies the build's values into strings this component owns. They are only defaults: onStart
// checks whatever the fields hold by then.
AdsManager::AdsManager()
    : NoxSdkKey(AdSettings::sdkKey()),
      InterstitialAdUnitId(AdSettings::interstitialUnit()),
      RewardedAdUnitId(AdSettings::rewardedUnit()),
      BannerAdUnitId(AdSettings::bannerUnit()),
      MRecAdUnitId(AdSettings::mrecUnit()),
      AppOpenAdUnitId(AdSettings::appOpenUnit()) {}

// The names passed to invoke for retries, app-open polling and the end of the reward window all
// appear here as operations. Rename a method and its string must change in both places.
void AdsManager::describe(sc::TypeBuilder<AdsManager>& t) {
  t.field("NoxSdkKey", &AdsManager::NoxSdkKey)
      .field("InterstitialAdUnitId", &AdsManager::InterstitialAdUnitId)
      .field("RewardedAdUnitId", &AdsManager::RewardedAdUnitId)
      .field("BannerAdUnitId", &AdsManager::BannerAdUnitId)
      .field("MRecAdUnitId", &AdsManager::MRecAdUnitId)
      .field("AppOpenAdUnitId", &AdsManager::AppOpenAdUnitId)
      .field("isBannerShowing", &AdsManager::isBannerShowing)
      .field("isMRecShowing", &AdsManager::isMRecShowing)
      .field("interstitialRetryAttempt", &AdsManager::interstitialRetryAttempt)
      .field("rewardedRetryAttempt", &AdsManager::rewardedRetryAttempt)
      .field("rewardedInterstitialRetryAttempt", &AdsManager::rewardedInterstitialRetryAttempt)
      .field("bannerHandlersSubscribed", &AdsManager::bannerHandlersSubscribed)
      .op("LoadAnAdIfReady", &AdsManager::LoadAnAdIfReady)
      .op("ShowAdIfReady", &AdsManager::ShowAdIfReady)
      .op("ShowAdIfReadyOnce", &AdsManager::ShowAdIfReadyOnce)
      .op("ShowInterstitial", &AdsManager::ShowInterstitial)
      .op("ShowRewardedAd", &AdsManager::ShowRewardedAd)
      .op("ShowBanner", &AdsManager::ShowBanner)
      .op("HideBanner", &AdsManager::HideBanner)
      .op("ToggleBannerVisibility", &AdsManager::ToggleBannerVisibility)
      .op("ShowMrecBanner", &AdsManager::ShowMrecBanner)
      .op("HideMrecBanner", &AdsManager::HideMrecBanner)
      .op("ToggleMRecVisibility", &AdsManager::ToggleMRecVisibility)
      .op("LoadInterstitial", &AdsManager::LoadInterstitial)
      .op("LoadRewardedAd", &AdsManager::LoadRewardedAd)
      .op("LoadRewardedInterstitialAd", &AdsManager::LoadRewardedInterstitialAd)
      .op("InitializeRewardedInterstitialAds", &AdsManager::InitializeRewardedInterstitialAds)
      .op("ShowRewardedInterstitialAd", &AdsManager::ShowRewardedInterstitialAd)
      .op("InvokeReturn", &AdsManager::InvokeReturn);
}

// Adapts a member function to the service's callback and subscribes it with this component as the
// owner. It does not look for an earlier subscription, which is why InitializeBannerAds keeps its
// own flag.
void AdsManager::on(AdFormat format, AdEvent event, Handler handler) {
  ads().subscribe(format, event, *this,
                  [this, handler](const AdEventArgs& e) { (this->*handler)(e); });
}

// -- Start-up -----------------------------------------------------------------------------------

bool AdsManager::settingsAccepted() const {
  // Collects every failing name before answering, so one log line covers all the settings to
  // correct. A single bad value refuses the whole set, and onStart then leaves the service
  // uninitialised even for formats whose ids pass.
  std::vector<std::string> bad;
  if (!AdSettings::isSdkKey(NoxSdkKey)) bad.push_back("NoxSdkKey");
  // Holds pointers to the fields, so pairing them with their names copies no strings.
  const std::pair<const char*, const std::string*> units[] = {
      {"InterstitialAdUnitId", &InterstitialAdUnitId},
      {"RewardedAdUnitId", &RewardedAdUnitId},
      {"BannerAdUnitId", &BannerAdUnitId},
      {"MRecAdUnitId", &MRecAdUnitId},
      {"AppOpenAdUnitId", &AppOpenAdUnitId}};
  for (const auto& [name, value] : units)
    if (!AdSettings::isAdUnitId(*value)) bad.push_back(name);
  if (bad.empty()) return true;
  // Names only: the values are the account's and stay out of the log.
  std::string line = "AdsManager: ad settings refused, not of the expected form:";
  // With a malformed key and banner id, the line ends in "form: NoxSdkKey BannerAdUnitId".
  for (const std::string& b : bad) line += " " + b;
  sc::log(line);
  return false;
}

void AdsManager::onStart() {
  // The first manager to start claims the shared pointer and is kept across scene loads. A later
  // one leaves the pointer alone.
  if (!instance) {
    instance = this;
    gameObject().keepAcrossLoads();
  }
  // The instance is already set at this point, so callers can still reach the manager when its
  // settings are refused.
  if (!settingsAccepted()) return;
  // The callback is registered and the key set before initialize(), so a service that finishes at
  // once still finds its listener and has its key.
  ads().onInitialized(*this, [this] { OnSdkInitializedEvent(); });
  ads().setSdkKey(NoxSdkKey);
  ads().initialize();
}

// Each set-up step subscribes its own handlers before asking for an ad or view, so the first
// result is not missed.
void AdsManager::OnSdkInitializedEvent() {
  sc::log("Ads SDK initialized");
  InitializeInterstitialAds();
  InitializeRewardedAds();
  InitializeBannerAds();
  InitializeMRecAds();
  // App-open ads get only a Hidden handler. Failures of the first load need none, because
  // LoadAnAdIfReady keeps asking until an ad is ready.
  on(AdFormat::AppOpen, AdEvent::Hidden, &AdsManager::OnAppOpenDismissedEvent);
  LoadAnAdIfReady();
}

// -- App-open -----------------------------------------------------------------------------------

void AdsManager::LoadAnAdIfReady() {
  // Ends the polling: a ready ad means no further load and no further invoke. Until then each pass
  // requests a load and schedules the next pass half a second later.
  if (ads().isReady(AdFormat::AppOpen, AppOpenAdUnitId)) return;
  ads().load(AdFormat::AppOpen, AppOpenAdUnitId);
  invoke("LoadAnAdIfReady", 0.5);
}

// Prefers the app-open ad and falls back to the interstitial. If neither is ready, nothing is
// shown and ShowInterstitial logs the miss.
void AdsManager::ShowAdIfReady() {
  if (ads().isReady(AdFormat::AppOpen, AppOpenAdUnitId))
    ads().show(AdFormat::AppOpen, AppOpenAdUnitId);
  else
    ShowInterstitial();
}

// Differs from ShowAdIfReady in having no fallback: without a ready app-open ad it does nothing.
// It keeps no record of earlier shows, so a later call can show another ad.
void AdsManager::ShowAdIfReadyOnce() {
  if (ads().isReady(AdFormat::AppOpen, AppOpenAdUnitId))
    ads().show(AdFormat::AppOpen, AppOpenAdUnitId);
}

// The ad just closed has been used, so its replacement is requested straight away.
void AdsManager::OnAppOpenDismissedEvent(const AdEventArgs&) {
  ads().load(AdFormat::AppOpen, AppOpenAdUnitId);
}

// -- Back-off -----------------------------------------------------------------------------------

void AdsManager::retryAfterFailure(int& counter, const char* loadOp) {
  // Counting comes before the delay is worked out, so the first failure gives 2^1 = 2 seconds and
  // the third 2^3 = 8. The caller's counter is passed by reference and keeps its value until that
  // format's loaded handler clears it.
  ++counter;
  // The cap applies to the exponent only: the counter goes on rising, but from the sixth failure
  // the delay stays at 2^6 = 64.
  const double retryDelay = std::pow(2.0, std::min(6, counter));
  invoke(loadOp, static_cast<float>(retryDelay));
}

// -- Interstitial -------------------------------------------------------------------------------

void AdsManager::InitializeInterstitialAds() {
  // Handlers come first so that the outcome of the load at the end reaches them, including a
  // failure that must start the retries.
  on(AdFormat::Interstitial, AdEvent::Loaded, &AdsManager::OnInterstitialLoadedEvent);
  on(AdFormat::Interstitial, AdEvent::LoadFailed, &AdsManager::OnInterstitialFailedEvent);
  on(AdFormat::Interstitial, AdEvent::DisplayFailed, &AdsManager::InterstitialFailedToDisplayEvent);
  on(AdFormat::Interstitial, AdEvent::Hidden, &AdsManager::OnInterstitialDismissedEvent);
  on(AdFormat::Interstitial, AdEvent::Revenue, &AdsManager::OnInterstitialRevenuePaidEvent);
  on(AdFormat::Interstitial, AdEvent::Clicked, &AdsManager::OnInterstitialAdClickedEvent);
  LoadInterstitial();
}

// Shared by start-up, the dismissal and display-failure handlers, and the delayed retry, which
// reaches it by name.
void AdsManager::LoadInterstitial() { ads().load(AdFormat::Interstitial, InterstitialAdUnitId); }

bool AdsManager::IsinterstialReady() {
  return ads().isReady(AdFormat::Interstitial, InterstitialAdUnitId);
}

// A miss is only logged and requests no load, since the event handlers already look after loading.
void AdsManager::ShowInterstitial() {
  if (ads().isReady(AdFormat::Interstitial, InterstitialAdUnitId))
    ads().show(AdFormat::Interstitial, InterstitialAdUnitId);
  else
    sc::log("interstial Not Ready.");
}

void AdsManager::OnInterstitialLoadedEvent(const AdEventArgs&) {
  sc::log("Interstitial loaded");
  // Ends the run of failures, so the next one waits 2 seconds again and not the longer delay
  // reached before.
  interstitialRetryAttempt = 0;
}

void AdsManager::OnInterstitialFailedEvent(const AdEventArgs&) {
  retryAfterFailure(interstitialRetryAttempt, "LoadInterstitial");
}

// Reloads without delay and leaves the retry counter alone: the back-off is for failed loads, not
// failed displays.
void AdsManager::InterstitialFailedToDisplayEvent(const AdEventArgs&) { LoadInterstitial(); }

void AdsManager::OnInterstitialDismissedEvent(const AdEventArgs&) {
  sc::log("Interstitial dismissed");
  LoadInterstitial();
}

// The interstitial has no Displayed handler, so its Show event is sent to analytics from here.
void AdsManager::OnInterstitialRevenuePaidEvent(const AdEventArgs& e) {
  sc::log("Interstitial revenue paid");
  analytics().adEvent(sc::AdAction::Show, sc::AdType::Interstitial, e.info.networkName, e.adUnitId);
}

void AdsManager::OnInterstitialAdClickedEvent(const AdEventArgs& e) {
  sc::log("Interstitial ad clicked");
  analytics().adEvent(sc::AdAction::Clicked, sc::AdType::Interstitial, e.info.networkName,
                      e.adUnitId);
}

// -- Rewarded -----------------------------------------------------------------------------------

void AdsManager::InitializeRewardedAds() {
  // Reward and Hidden are separate events: the payout hangs on Reward alone, and closing the video
  // only triggers the next load.
  on(AdFormat::Rewarded, AdEvent::Loaded, &AdsManager::OnRewardedAdLoadedEvent);
  on(AdFormat::Rewarded, AdEvent::LoadFailed, &AdsManager::OnRewardedAdFailedEvent);
  on(AdFormat::Rewarded, AdEvent::DisplayFailed, &AdsManager::OnRewardedAdFailedToDisplayEvent);
  on(AdFormat::Rewarded, AdEvent::Displayed, &AdsManager::OnRewardedAdDisplayedEvent);
  on(AdFormat::Rewarded, AdEvent::Clicked, &AdsManager::OnRewardedAdClickedEvent);
  on(AdFormat::Rewarded, AdEvent::Hidden, &AdsManager::OnRewardedAdDismissedEvent);
  on(AdFormat::Rewarded, AdEvent::Reward, &AdsManager::OnRewardedAdReceivedRewardEvent);
  on(AdFormat::Rewarded, AdEvent::Revenue, &AdsManager::OnRewardedAdRevenuePaidEvent);
  LoadRewardedAd();
}

void AdsManager::LoadRewardedAd() {
  sc::log("Load Rewarded Ad");
  ads().load(AdFormat::Rewarded, RewardedAdUnitId);
}

// A player asked for this video, so a miss is also told on screen with a toast, where the
// interstitial only logs it.
void AdsManager::ShowRewardedAd() {
  if (ads().isReady(AdFormat::Rewarded, RewardedAdUnitId)) {
    sc::log("Load Rewarded Ad");
    ads().show(AdFormat::Rewarded, RewardedAdUnitId);
    return;
  }
  sc::Toast::current().show("Video Ad not Available", 2.0, sc::Color{0, 0, 0, 1},
                            sc::ScreenPosition::MiddleCentre);
  sc::log("Rewarded Ad Not Ready");
}

void AdsManager::OnRewardedAdLoadedEvent(const AdEventArgs&) {
  sc::log("Rewarded ad loaded");
  // Each format has its own counter, so a rewarded success does not shorten the interstitial's
  // back-off.
  rewardedRetryAttempt = 0;
}

void AdsManager::OnRewardedAdFailedEvent(const AdEventArgs&) {
  retryAfterFailure(rewardedRetryAttempt, "LoadRewardedAd");
}

// Requests a replacement at once, outside the back-off, as the interstitial does.
void AdsManager::OnRewardedAdFailedToDisplayEvent(const AdEventArgs& e) {
  sc::log("Rewarded ad failed to display with error code: " + e.error.describe());
  LoadRewardedAd();
}

void AdsManager::OnRewardedAdDisplayedEvent(const AdEventArgs& e) {
  sc::log("Rewarded ad displayed");
  analytics().adEvent(sc::AdAction::Show, sc::AdType::RewardedVideo, e.info.networkName,
                      e.adUnitId);
}

void AdsManager::OnRewardedAdClickedEvent(const AdEventArgs& e) {
  sc::log("Rewarded ad clicked");
  analytics().adEvent(sc::AdAction::Clicked, sc::AdType::RewardedVideo, e.info.networkName,
                      e.adUnitId);
}

// Pays nothing and leaves rewardonce alone; it only replaces the used ad.
void AdsManager::OnRewardedAdDismissedEvent(const AdEventArgs&) {
  sc::log("Rewarded ad dismissed");
  LoadRewardedAd();
}

void AdsManager::OnRewardedAdReceivedRewardEvent(const AdEventArgs&) {
  sc::log("Rewarded ad received reward");
  // One payout per grant window, however many reports the network sends.
  if (rewardonce) return;
  // Set before the payout, so a second report arriving while CompleteMethod runs is already turned
  // away.
  rewardonce = true;
  // Only a stored value of 1 leads to a payout; a missing key reads as 0. The analytics event and
  // the grant window below follow either way.
  if (sc::Prefs::getInt("rewardvideo", 0) == 1) {
    // The recipient is looked up at payout time and may be absent, in which case the reward is
    // logged as not paid.
    if (RewardRecipient* garage = sc::Seam<RewardRecipient>::current())
      garage->CompleteMethod();
    else
      sc::log("AdsManager: reward not paid, no VehicleSelectionController is live");
  }
  analytics().progressionEvent(sc::ProgressionStatus::Start, "Rewarded_Played_Successfully");
  // Keeps the window open for 2 seconds. With reports at 0, 0.5 and 2.5 seconds, the first and
  // third are handled and the second is dropped.
  invoke("InvokeReturn", 2.0);
}

void AdsManager::OnRewardedAdRevenuePaidEvent(const AdEventArgs& e) {
  sc::log("Rewarded ad revenue paid");
  analytics().adEvent(sc::AdAction::Show, sc::AdType::RewardedVideo, e.info.networkName,
                      e.adUnitId);
}

// Closes the grant window. The flag is static, so it reopens payouts for every manager, not just
// this one.
void AdsManager::InvokeReturn() { rewardonce = false; }

// Revenue goes to analytics through the service's own impression reports.
void AdsManager::TrackAdRevenue(const sc::AdInfo&) {}

// -- Rewarded interstitial: built like the others, not started by start-up
// -------------------------

void AdsManager::InitializeRewardedInterstitialAds() {
  // Follows the order of the other formats: subscribe first, then request the first ad.
  const AdFormat f = AdFormat::RewardedInterstitial;
  on(f, AdEvent::Loaded, &AdsManager::OnRewardedInterstitialAdLoadedEvent);
  on(f, AdEvent::LoadFailed, &AdsManager::OnRewardedInterstitialAdFailedEvent);
  on(f, AdEvent::DisplayFailed, &AdsManager::OnRewardedInterstitialAdFailedToDisplayEvent);
  on(f, AdEvent::Displayed, &AdsManager::OnRewardedInterstitialAdDisplayedEvent);
  on(f, AdEvent::Clicked, &AdsManager::OnRewardedInterstitialAdClickedEvent);
  on(f, AdEvent::Hidden, &AdsManager::OnRewardedInterstitialAdDismissedEvent);
  on(f, AdEvent::Reward, &AdsManager::OnRewardedInterstitialAdReceivedRewardEvent);
  on(f, AdEvent::Revenue, &AdsManager::OnRewardedInterstitialAdRevenuePaidEvent);
  LoadRewardedInterstitialAd();
}

void AdsManager::LoadRewardedInterstitialAd() {
  ads().load(AdFormat::RewardedInterstitial, RewardedInterstitialAdUnitId);
}

// Silent on a miss: neither a log line nor a toast.
void AdsManager::ShowRewardedInterstitialAd() {
  if (ads().isReady(AdFormat::RewardedInterstitial, RewardedInterstitialAdUnitId))
    ads().show(AdFormat::RewardedInterstitial, RewardedInterstitialAdUnitId);
}

void AdsManager::OnRewardedInterstitialAdLoadedEvent(const AdEventArgs&) {
  sc::log("Rewarded interstitial ad loaded");
  rewardedInterstitialRetryAttempt = 0;
}

void AdsManager::OnRewardedInterstitialAdFailedEvent(const AdEventArgs& e) {
  // Repeats the arithmetic of retryAfterFailure (2, 4, 8 up to 64 seconds) so that the error can
  // be logged before the retry is scheduled. A change to the schedule there does not reach this
  // copy.
  ++rewardedInterstitialRetryAttempt;
  const double retryDelay = std::pow(2.0, std::min(6, rewardedInterstitialRetryAttempt));
  sc::log("Rewarded interstitial ad failed to load with error code: " + e.error.describe());
  invoke("LoadRewardedInterstitialAd", static_cast<float>(retryDelay));
}

void AdsManager::OnRewardedInterstitialAdFailedToDisplayEvent(const AdEventArgs& e) {
  sc::log("Rewarded interstitial ad failed to display with error code: " + e.error.describe());
  LoadRewardedInterstitialAd();
}

// Display, click and revenue events of this format go to the log only; no analytics event is sent.
void AdsManager::OnRewardedInterstitialAdDisplayedEvent(const AdEventArgs&) {
  sc::log("Rewarded interstitial ad displayed");
}

void AdsManager::OnRewardedInterstitialAdClickedEvent(const AdEventArgs&) {
  sc::log("Rewarded interstitial ad clicked");
}

void AdsManager::OnRewardedInterstitialAdDismissedEvent(const AdEventArgs&) {
  sc::log("Rewarded interstitial ad dismissed");
  LoadRewardedInterstitialAd();
}

void AdsManager::OnRewardedInterstitialAdReceivedRewardEvent(const AdEventArgs&) {
  sc::log("Rewarded interstitial ad received reward");
}

void AdsManager::OnRewardedInterstitialAdRevenuePaidEvent(const AdEventArgs&) {
  sc::log("Rewarded interstitial ad revenue paid");
}

// -- Banner and MREC ----------------------------------------------------------------------------

void AdsManager::InitializeBannerAds() {
  sc::log("Banner ad loaded");
  // ShowBanner runs this whole method each time. Without the flag every call would subscribe the
  // handlers again, and one event would then be logged several times.
  if (!bannerHandlersSubscribed) {
    bannerHandlersSubscribed = true;
    on(AdFormat::Banner, AdEvent::Loaded, &AdsManager::OnBannerAdLoadedEvent);
    on(AdFormat::Banner, AdEvent::LoadFailed, &AdsManager::OnBannerAdFailedEvent);
    on(AdFormat::Banner, AdEvent::Clicked, &AdsManager::OnBannerAdClickedEvent);
    on(AdFormat::Banner, AdEvent::Revenue, &AdsManager::OnBannerAdRevenuePaidEvent);
  }
  // Outside the guard on purpose of order: the view is requested on every pass, before its
  // background is set and before ShowBanner shows it.
  ads().createView(AdFormat::Banner, BannerAdUnitId, kBannerPosition);
  ads().setViewBackground(AdFormat::Banner, BannerAdUnitId, sc::Color{0, 0, 0, 1});
}

void AdsManager::InitializeMRecAds() {
  sc::log("MRec Banner loaded");
  // Needs no flag like the banner's, because only OnSdkInitializedEvent calls this method and
  // ShowMrecBanner does not repeat it.
  on(AdFormat::MRec, AdEvent::Loaded, &AdsManager::OnMRecAdLoadedEvent);
  on(AdFormat::MRec, AdEvent::LoadFailed, &AdsManager::OnMRecAdFailedEvent);
  on(AdFormat::MRec, AdEvent::Clicked, &AdsManager::OnMRecAdClickedEvent);
  on(AdFormat::MRec, AdEvent::Revenue, &AdsManager::OnMRecAdRevenuePaidEvent);
  ads().createView(AdFormat::MRec, MRecAdUnitId, kMRecPosition);
}

// Runs the set-up first, so the view has been requested before it is shown.
void AdsManager::ShowBanner() {
  InitializeBannerAds();
  ads().showView(AdFormat::Banner, BannerAdUnitId);
}

void AdsManager::HideBanner() { ads().hideView(AdFormat::Banner, BannerAdUnitId); }

void AdsManager::ToggleBannerVisibility() {
  // The flag starts false, so the first toggle shows the banner and the second hides it.
  if (isBannerShowing)
    ads().hideView(AdFormat::Banner, BannerAdUnitId);
  else
    ads().showView(AdFormat::Banner, BannerAdUnitId);
  isBannerShowing = !isBannerShowing;
}

// Relies on the view requested by InitializeMRecAds at start-up; unlike ShowBanner, it creates
// nothing.
void AdsManager::ShowMrecBanner() { ads().showView(AdFormat::MRec, MRecAdUnitId); }

void AdsManager::HideMrecBanner() { ads().hideView(AdFormat::MRec, MRecAdUnitId); }

void AdsManager::ToggleMRecVisibility() {
  if (isMRecShowing)
    ads().hideView(AdFormat::MRec, MRecAdUnitId);
  else
    ads().showView(AdFormat::MRec, MRecAdUnitId);
  isMRecShowing = !isMRecShowing;
}

void AdsManager::OnBannerAdLoadedEvent(const AdEventArgs&) { sc::log("Banner ad loaded"); }

// Logs only: this class schedules no retry for a failed banner load, unlike the interstitial and
// rewarded ads.
void AdsManager::OnBannerAdFailedEvent(const AdEventArgs& e) {
  sc::log("Banner ad failed to load with error code: " + e.error.describe());
}

void AdsManager::OnBannerAdClickedEvent(const AdEventArgs&) { sc::log("Banner ad clicked"); }

void AdsManager::OnBannerAdRevenuePaidEvent(const AdEventArgs&) {
  sc::log("Banner ad revenue paid");
}

void AdsManager::OnMRecAdLoadedEvent(const AdEventArgs&) { sc::log("MRec ad loaded"); }

// As with the banner, a failure is logged and no retry is scheduled here.
void AdsManager::OnMRecAdFailedEvent(const AdEventArgs& e) {
  sc::log("MRec ad failed to load with error code: " + e.error.describe());
}

void AdsManager::OnMRecAdClickedEvent(const AdEventArgs&) { sc::log("MRec ad clicked"); }

void AdsManager::OnMRecAdRevenuePaidEvent(const AdEventArgs&) { sc::log("MRec ad revenue paid"); }

// Stays inside namespace game, where the unqualified class name resolves.
SC_REGISTER_COMPONENT(AdsManager)

}  // namespace game
