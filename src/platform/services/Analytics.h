#pragma once
// The analytics service: progression events (status, name), ad events (action, ad type, SDK
// name, placement) and impression-revenue reports from the advertising service. Each is
// appended as one JSON object per line to analytics.jsonl in the data directory it is given,
// flushed line by line, and kept in memory for reports. A file that cannot be written costs one
// log line; the events are still kept.
//
// Process-wide: current() is the one the game reports to, install() swaps in a fresh one.
// Main thread only.
#include "platform/scene/Handle.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sc {

class AdService;
struct AdEventArgs;

enum class ProgressionStatus { Start, Complete, Fail };
enum class AdAction { Clicked, Show };
enum class AdType { Interstitial, RewardedVideo };

std::string_view nameOf(ProgressionStatus s);  // "start", "complete", "fail"
std::string_view nameOf(AdAction a);           // "clicked", "show"
std::string_view nameOf(AdType t);             // "interstitial", "rewarded_video"

struct AnalyticsEvent {
  enum class Kind { Progression, Ad };
  Kind kind = Kind::Progression;
  std::string status, name;                  // progression events
  std::string action, type, sdk, placement;  // ad events

  // As the scenario report shows it, "kind" first: {"kind":"progression","status","name"} or
  // {"kind":"ad","action","type","sdk","placement"}.
  std::vector<std::pair<std::string, std::string>> fields() const;
};

struct AdImpression {
  std::string format;
  std::string adUnitId;
  std::string network;
  double revenue = 0.0;  // US dollars
};

class Analytics : public Tracked {
public:
  // Events go to dataDir/analytics.jsonl (the folder is made if missing); with no dataDir they
  // are kept in memory only.
  explicit Analytics(std::filesystem::path dataDir = {});
  ~Analytics() override;

  // The service in use; a memory-only one until one is installed.
  static Analytics& current();
  // Makes analytics the current one; returns the one it replaces (null if there was none).
  static std::unique_ptr<Analytics> install(std::unique_ptr<Analytics> analytics);

  // Events sent before initialisation are kept too: the game reports from scenes that may run
  // without the boot scene's set-up.
  void initialize();
  bool initialized() const { return initialized_; }
  // Impression revenue of every ad format. Subscribing to the same service again changes
  // nothing.
  void subscribeToAdRevenue(AdService& ads);

  void progressionEvent(ProgressionStatus status, std::string_view name);
  void adEvent(AdAction action, AdType type, std::string_view sdkName, std::string_view placement);

  const std::vector<AnalyticsEvent>& events() const { return events_; }
  const std::vector<AdImpression>& impressions() const { return impressions_; }
  // The file written to; empty when memory only.
  const std::filesystem::path& file() const { return file_; }

  static constexpr const char* kFileName = "analytics.jsonl";

private:
  void onRevenue(const AdEventArgs& e);
  void append(const std::string& line);

  std::filesystem::path file_;
  std::FILE* out_ = nullptr;
  bool failing_ = false;  // the last write failed and was logged
  bool initialized_ = false;
  const AdService* subscribedTo_ = nullptr;
  std::vector<AnalyticsEvent> events_;
  std::vector<AdImpression> impressions_;
};

}  // namespace sc
