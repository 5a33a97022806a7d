#pragma once
// The advertising service the game talks to, behind one interface. What the game calls is
// recorded as "OP FORMAT" ("init sdk", "load interstitial", "show mrec", "create banner",
// "hide mrec"). Events never reach a handler from inside a call: they are queued and delivered
// on the main loop, at the start of a frame, by the world's AdEventPump.
//
// Process-wide: current() is the one the game uses, install() swaps in a fresh one (tests, the
// scenario runner). Main thread only.
#include "platform/scene/ComponentType.h"
#include "platform/scene/Handle.h"
#include "platform/services/AdTypes.h"
#include "platform/services/ScreenPosition.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sc {

class AdService {
public:
  using Handler = std::function<void(const AdEventArgs&)>;

  AdService() = default;
  virtual ~AdService();
  AdService(const AdService&) = delete;
  AdService& operator=(const AdService&) = delete;

  // The service in use; a simulated network with default settings until one is installed.
  static AdService& current();
  // Makes service the current one; returns the one it replaces (null if there was none).
  static std::unique_ptr<AdService> install(std::unique_ptr<AdService> service);

  // The game's calls. Full-screen formats are loaded, tested and shown; banner and MREC are
  // views, created once at a screen position and then shown or hidden.
  void setSdkKey(const std::string& key);
  void initialize();  // "init sdk"; initialisation is reported once per service
  void load(AdFormat format, const std::string& adUnitId);
  bool isReady(AdFormat format, const std::string& adUnitId) const;
  void show(AdFormat format, const std::string& adUnitId);  // no placement, no custom data
  void createView(AdFormat format, const std::string& adUnitId, ScreenPosition position);
  void setViewBackground(AdFormat format, const std::string& adUnitId, Color color);
  void showView(AdFormat format, const std::string& adUnitId);
  void hideView(AdFormat format, const std::string& adUnitId);
  // Whether a banner or MREC of this format is on screen now: shown and filled.
  bool viewOnScreen(AdFormat format) const { return doViewOnScreen(format); }

  // Subscriptions. The owner is held weakly: once it is destroyed its handlers are dropped.
  // Subscribing twice means being called twice.
  void onInitialized(const Tracked& owner, std::function<void()> handler);
  void subscribe(AdFormat format, AdEvent event, const Tracked& owner, Handler handler);
  // Revenue reports of every format, after the format's own revenue handlers.
  void onImpressionRevenue(const Tracked& owner, Handler handler);
  void unsubscribeAll(const Tracked& owner);
  std::size_t handlerCount(AdFormat format, AdEvent event) const;

  // The scenario runner's "ad" step: the service sends this event for the unit the game last
  // used with that format, as if the network had sent it.
  void inject(AdFormat format, AdEvent event);

  // Main loop only (AdEventPump): moves the service's clock on by realDt real seconds and
  // delivers every event that is due. Events queued by the handlers wait for the next update.
  void update(double realDt);
  // Real seconds this service has been running, as counted by update.
  double now() const { return now_; }

  // Every call the game made, in order, as "OP FORMAT".
  const std::vector<std::string>& calls() const { return calls_; }
  // The unit last loaded, shown or created with a format ("" if none yet).
  const std::string& lastUnit(AdFormat format) const;

protected:
  // Queues an event for delivery delay real seconds from now (0: the next update).
  void post(AdEventArgs args, double delay = 0.0);
  void postInitialized(double delay = 0.0);

  virtual void doSetSdkKey(const std::string& key) = 0;
  virtual void doInitialize() = 0;
  virtual void doLoad(AdFormat format, const std::string& adUnitId) = 0;
  virtual bool doIsReady(AdFormat format, const std::string& adUnitId) const = 0;
  virtual void doShow(AdFormat format, const std::string& adUnitId) = 0;
  virtual void doCreateView(AdFormat format, const std::string& adUnitId, ScreenPosition p) = 0;
  virtual void doSetViewBackground(AdFormat format, const std::string& adUnitId, Color c) = 0;
  virtual void doShowView(AdFormat format, const std::string& adUnitId) = 0;
  virtual void doHideView(AdFormat format, const std::string& adUnitId) = 0;
  virtual bool doViewOnScreen(AdFormat) const { return false; }
  // Default: the bare event for lastUnit(format).
  virtual void doInject(AdFormat format, AdEvent event);
  // Simulation work of each update, before due events are delivered.
  virtual void advance() {}

private:
  struct Subscription {
    Handle owner;
    AdFormat format;
    AdEvent event;
    Handler handler;
  };
  struct InitSubscription {
    Handle owner;
    std::function<void()> handler;
  };
  struct Pending {
    double due = 0.0;
    std::uint64_t order = 0;
    bool initialized = false;  // the initialisation report rather than an ad event
    AdEventArgs args;
  };

  void record(const char* op, AdFormat format, const std::string& adUnitId);
  void deliver(const Pending& p);
  void ensurePump();

  std::vector<std::string> calls_;
  std::array<std::string, 6> lastUnit_;
  std::vector<Subscription> subscriptions_;
  std::vector<Subscription> revenueSubscriptions_;
  std::vector<InitSubscription> initSubscriptions_;
  std::vector<Pending> queue_;
  std::uint64_t nextOrder_ = 1;
  double now_ = 0.0;
};

}  // namespace sc
