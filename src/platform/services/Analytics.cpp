/*
 * Keeps progression, ad and impression records in memory and, when given a data directory, appends
 * each as one JSON line to a file. Each reporting method builds its record, stores it and passes
 * the text to append, which opens the file on first use and reopens it after a failed write.
 * Progression and ad events come by direct calls, while revenue comes through a handler registered
 * with the ad service.
 */
#include "platform/services/Analytics.h"

#include "platform/services/AdService.h"
#include "platform/services/Log.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

namespace sc {
namespace {

std::unique_ptr<Analytics>& slot() {
  // The handle table is made first so that it outlives the service, which holds handles.
  (void)HandleTable::liveCount();
  static std::unique_ptr<Analytics> s;
  return s;
}

// A line cut short by an earlier failure is closed, so the next event starts a line of its own.
void endLine(std::FILE* f) {
  if (std::fseek(f, -1, SEEK_END) != 0) return;  // empty file
  const int last = std::fgetc(f);
  // C requires a reposition between reading and writing the same stream, so this seek is needed
  // before the newline can be added.
  std::fseek(f, 0, SEEK_END);
  if (last != '\n' && last != EOF) std::fputc('\n', f);
}

}  // namespace

std::string_view nameOf(ProgressionStatus s) {
  switch (s) {
    case ProgressionStatus::Start: return "start";
    case ProgressionStatus::Complete: return "complete";
    case ProgressionStatus::Fail: return "fail";
  }
  return "start";
}

std::string_view nameOf(AdAction a) { return a == AdAction::Clicked ? "clicked" : "show"; }

std::string_view nameOf(AdType t) {
  return t == AdType::Interstitial ? "interstitial" : "rewarded_video";
}

std::vector<std::pair<std::string, std::string>> AnalyticsEvent::fields() const {
  // The order of these pairs becomes the key order of the written JSON line.
  if (kind == Kind::Progression)
    return {{"kind", "progression"}, {"status", status}, {"name", name}};
  return {
      {"kind", "ad"}, {"action", action}, {"type", type}, {"sdk", sdk}, {"placement", placement}};
}

Analytics::Analytics(std::filesystem::path dataDir) {
  // An empty file_ is what append takes as memory only.
  if (!dataDir.empty()) file_ = dataDir / kFileName;
}

Analytics::~Analytics() {
  if (out_) std::fclose(out_);
}

Analytics& Analytics::current() {
  if (!slot()) slot() = std::make_unique<Analytics>();
  return *slot();
}

std::unique_ptr<Analytics> Analytics::install(std::unique_ptr<Analytics> analytics) {
  std::unique_ptr<Analytics> previous = std::move(slot());
  slot() = std::move(analytics);
  return previous;
}

void Analytics::initialize() { initialized_ = true; }

void Analytics::subscribeToAdRevenue(AdService& ads) {
  // A second subscription would record each impression twice.
  if (subscribedTo_ == &ads) return;
  subscribedTo_ = &ads;
  // Capturing this is acceptable because the service checks the owner's handle before it calls the
  // handler.
  ads.onImpressionRevenue(*this, [this](const AdEventArgs& e) { onRevenue(e); });
}

void Analytics::onRevenue(const AdEventArgs& e) {
  AdImpression imp{std::string(nameOf(e.format)), e.adUnitId, e.info.networkName, e.info.revenue};
  nlohmann::ordered_json j = {{"kind", "impression"},
                              {"format", imp.format},
                              {"placement", imp.adUnitId},
                              {"network", imp.network},
                              {"revenue", imp.revenue}};
  // The JSON has to be built before this move empties the strings.
  impressions_.push_back(std::move(imp));
  append(j.dump());
}

void Analytics::progressionEvent(ProgressionStatus status, std::string_view name) {
  AnalyticsEvent e;
  e.kind = AnalyticsEvent::Kind::Progression;
  e.status = std::string(nameOf(status));
  e.name = std::string(name);
  // The ordered variant keeps insertion order; the plain json type would sort the keys and "kind"
  // would not come first.
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const auto& [k, v] : e.fields()) j[k] = v;
  events_.push_back(std::move(e));
  append(j.dump());
}

void Analytics::adEvent(AdAction action, AdType type, std::string_view sdkName,
                        std::string_view placement) {
  AnalyticsEvent e;
  e.kind = AnalyticsEvent::Kind::Ad;
  e.action = std::string(nameOf(action));
  e.type = std::string(nameOf(type));
  e.sdk = std::string(sdkName);
  e.placement = std::string(placement);
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const auto& [k, v] : e.fields()) j[k] = v;
  events_.push_back(std::move(e));
  append(j.dump());
}

void Analytics::append(const std::string& line) {
  if (file_.empty()) return;
  std::string reason;
  if (!out_) {
    std::error_code ec;
    // The error code is ignored here because a folder that could not be made shows up as a failed
    // open just below.
    std::filesystem::create_directories(file_.parent_path(), ec);
    // Append mode keeps the lines of earlier runs, and the "+" allows the read endLine needs to
    // see the last byte.
    out_ = std::fopen(file_.c_str(), "a+");
    if (!out_)
      reason = std::strerror(errno);
    else
      endLine(out_);
  }
  if (out_) {
    // One whole line per event, on disk before the next one is written.
    const bool ok = std::fwrite(line.data(), 1, line.size(), out_) == line.size() &&
                    std::fputc('\n', out_) != EOF && std::fflush(out_) == 0;
    if (ok) {
      failing_ = false;
      return;
    }
    reason = std::strerror(errno);
    // Closing makes the next event open the file again, and endLine then closes off whatever part
    // of this line got written.
    std::fclose(out_);
    out_ = nullptr;
  }
  // One message per run of failures: fail, fail, succeed, fail logs twice.
  if (!failing_) log("analytics: cannot write " + file_.string() + ": " + reason);
  failing_ = true;
}

}  // namespace sc
