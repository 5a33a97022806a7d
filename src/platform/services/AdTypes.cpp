/*
 * Translates ad formats, events and failure names by searching small constant tables, and sorts
 * formats into full-screen and rewarded kinds. Name lookups are exact and case-sensitive, and an
 * unknown name gives nothing rather than a default.
 */
#include "platform/services/AdTypes.h"

#include <array>
#include <utility>

namespace sc {
namespace {

// Printing and parsing both read this table, so they cannot drift apart. A format missing here
// would print as "unknown" and could not be found by name.
constexpr std::array<std::pair<AdFormat, std::string_view>, 6> kFormats{{
    {AdFormat::AppOpen, "app_open"},
    {AdFormat::Interstitial, "interstitial"},
    {AdFormat::Rewarded, "rewarded"},
    {AdFormat::RewardedInterstitial, "rewarded_interstitial"},
    {AdFormat::Banner, "banner"},
    {AdFormat::MRec, "mrec"},
}};

constexpr std::array<std::pair<AdEvent, std::string_view>, 8> kEvents{{
    {AdEvent::Loaded, "loaded"},
    {AdEvent::LoadFailed, "load_failed"},
    {AdEvent::DisplayFailed, "display_failed"},
    {AdEvent::Displayed, "displayed"},
    {AdEvent::Clicked, "clicked"},
    {AdEvent::Hidden, "hidden"},
    {AdEvent::Reward, "reward"},
    {AdEvent::Revenue, "revenue"},
}};

// The simulated network's failure codes; the numbers are ours.
constexpr std::array<std::pair<int, std::string_view>, 8> kErrors{{
    {1, "NO_FILL"},
    {2, "NETWORK_ERROR"},
    {3, "NETWORK_TIMEOUT"},
    {4, "NO_NETWORK"},
    {5, "INTERNAL_ERROR"},
    {6, "AD_NOT_READY"},
    {7, "AD_ALREADY_SHOWING"},
    {8, "SDK_NOT_INITIALIZED"},
}};

}  // namespace

std::string_view nameOf(AdFormat f) {
  for (const auto& [k, n] : kFormats)
    if (k == f) return n;
  // Reached only by a value without a table entry; "unknown" does not parse back to a format.
  return "unknown";
}

std::string_view nameOf(AdEvent e) {
  for (const auto& [k, n] : kEvents)
    if (k == e) return n;
  return "unknown";
}

std::optional<AdFormat> adFormatNamed(std::string_view name) {
  for (const auto& [k, n] : kFormats)
    if (n == name) return k;
  return std::nullopt;
}

std::optional<AdEvent> adEventNamed(std::string_view name) {
  for (const auto& [k, n] : kEvents)
    if (n == name) return k;
  return std::nullopt;
}

// Defined by exclusion, so a newly added format counts as full-screen until it is named here.
bool isFullScreen(AdFormat f) { return f != AdFormat::Banner && f != AdFormat::MRec; }

bool isRewardedFormat(AdFormat f) {
  return f == AdFormat::Rewarded || f == AdFormat::RewardedInterstitial;
}

// Code 42 without a name gives "42"; code 1 named "NO_FILL" gives "NO_FILL".
std::string AdError::describe() const { return name.empty() ? std::to_string(code) : name; }

std::optional<AdError> AdError::named(std::string_view name) {
  for (const auto& [code, n] : kErrors)
    if (n == name) return AdError{code, std::string(n)};
  return std::nullopt;
}

}  // namespace sc
