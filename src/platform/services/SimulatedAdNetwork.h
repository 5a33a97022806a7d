#pragma once
// The advertising service as an in-process simulated network. A load answers after `latency`
// real seconds, with an ad (fill) or with `error`. A shown full-screen ad is an overlay with a
// close control: it reports displayed and revenue at once, and after `watch` real seconds the
// reward (rewarded formats), the close control and, with autoClose, its own closing (hidden).
// Banner and MREC are boxes at their screen positions, visible while shown and loaded.
#include "platform/services/AdScreen.h"
#include "platform/services/AdService.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sc {

// The scenario's "ads" object fills this; the defaults are the scenario's defaults.
struct SimulatedAdSettings {
  bool fill = true;               // false: every load fails with `error`
  double latency = 0.5;           // real seconds from a load request to its answer
  std::string error = "NO_FILL";  // what failed loads report; see AdError::named
  double watch = 5.0;             // real seconds a full-screen ad runs before reward and close
  // Close by itself once watched (headless runs); false waits for the close control.
  bool autoClose = true;
  std::string networkName = "SimulatedNetwork";
  double revenue = 0.002;  // US dollars per impression
};

class SimulatedAdNetwork : public AdService {
public:
  explicit SimulatedAdNetwork(SimulatedAdSettings settings = {});
  ~SimulatedAdNetwork() override;

  const SimulatedAdSettings& settings() const { return settings_; }
  bool initialized() const { return initialized_; }
  // The full-screen ad on screen, if any.
  bool showing() const { return shown_.active; }
  AdScreen& screen() { return screen_; }

  // What the overlay's controls do. Close is refused (false) before the watch time is over.
  bool closeShown(std::uint64_t showId);
  void click(AdFormat format);

protected:
  void doSetSdkKey(const std::string& key) override { sdkKey_ = key; }
  void doInitialize() override;
  void doLoad(AdFormat format, const std::string& adUnitId) override;
  bool doIsReady(AdFormat format, const std::string& adUnitId) const override;
  void doShow(AdFormat format, const std::string& adUnitId) override;
  void doCreateView(AdFormat format, const std::string& adUnitId, ScreenPosition p) override;
  void doSetViewBackground(AdFormat format, const std::string& adUnitId, Color c) override;
  void doShowView(AdFormat format, const std::string& adUnitId) override;
  void doHideView(AdFormat format, const std::string& adUnitId) override;
  bool doViewOnScreen(AdFormat format) const override;
  void doInject(AdFormat format, AdEvent event) override;
  void advance() override;

private:
  struct Unit {
    AdFormat format;
    std::string id;
    bool ready = false;  // full-screen: loaded and not yet shown; views: loaded
    bool loading = false;
    double answerAt = 0.0;
    bool created = false;  // views only
    bool visible = false;  // views only
    ScreenPosition position = ScreenPosition::MiddleCentre;
    bool colored = false;
    Color background;
  };
  struct Shown {
    bool active = false;
    std::uint64_t id = 0;
    AdFormat format = AdFormat::Interstitial;
    std::string unit;
    double since = 0.0;
    bool watched = false;
  };

  Unit* find(AdFormat format, const std::string& id);
  const Unit* find(AdFormat format, const std::string& id) const;
  Unit& unit(AdFormat format, const std::string& id);
  AdEventArgs event(AdFormat format, AdEvent e, const std::string& id) const;
  AdError loadError() const;
  void answerLoad(Unit& u);
  void refreshView(const Unit& u);
  void closeOverlay(bool reportHidden);

  SimulatedAdSettings settings_;
  std::string sdkKey_;  // kept, never logged
  bool initRequested_ = false;
  bool initialized_ = false;
  std::vector<Unit> units_;
  Shown shown_;
  std::uint64_t nextShowId_ = 1;
  AdScreen screen_;
};

}  // namespace sc
