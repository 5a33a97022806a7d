/*
 * Records what the game asks of the ad service, passes the requests on to the virtual hooks of a
 * derived class, and brings events back to subscribers through a timed queue. Events enter by post
 * or postInitialized; update moves the clock on, takes out the entries that are due and hands them
 * to deliver, which has no other caller. Queuing therefore also checks that the current world has
 * a pump to drive update. Subscriptions hold their owner as a handle, and one that no longer
 * resolves drops the handler.
 */
#include "platform/services/AdService.h"

#include "platform/scene/World.h"
#include "platform/services/AdEventPump.h"
#include "platform/services/SimulatedAdNetwork.h"

#include <algorithm>

namespace sc {
namespace {

std::unique_ptr<AdService>& slot() {
  // The handle table is made first so that it outlives the service, which holds handles.
  (void)HandleTable::liveCount();
  static std::unique_ptr<AdService> s;
  return s;
}

bool alive(Handle h) { return HandleTable::get(h) != nullptr; }

}  // namespace

AdService::~AdService() = default;

AdService& AdService::current() {
  // This also refills the slot after install was given null. The reference lasts only as long as
  // the installed object does.
  if (!slot()) slot() = std::make_unique<SimulatedAdNetwork>(SimulatedAdSettings{});
  return *slot();
}

std::unique_ptr<AdService> AdService::install(std::unique_ptr<AdService> service) {
  // Moving the old service out first leaves the slot empty, so the assignment below destroys
  // nothing; the caller now owns the old one and ends its life by dropping the result.
  std::unique_ptr<AdService> previous = std::move(slot());
  slot() = std::move(service);
  return previous;
}

void AdService::record(const char* op, AdFormat format, const std::string& adUnitId) {
  calls_.push_back(std::string(op) + " " + std::string(nameOf(format)));
  // The enum value is the index, so the array needs one entry per AdFormat value, six at present.
  lastUnit_[static_cast<std::size_t>(format)] = adUnitId;
  // What the game asks for gets answered by updates, so make sure they come.
  ensurePump();
}

const std::string& AdService::lastUnit(AdFormat format) const {
  return lastUnit_[static_cast<std::size_t>(format)];
}

void AdService::setSdkKey(const std::string& key) { doSetSdkKey(key); }

void AdService::initialize() {
  calls_.push_back("init sdk");
  ensurePump();
  doInitialize();
}

void AdService::load(AdFormat format, const std::string& adUnitId) {
  record("load", format, adUnitId);
  doLoad(format, adUnitId);
}

bool AdService::isReady(AdFormat format, const std::string& adUnitId) const {
  return doIsReady(format, adUnitId);
}

void AdService::show(AdFormat format, const std::string& adUnitId) {
  record("show", format, adUnitId);
  doShow(format, adUnitId);
}

void AdService::createView(AdFormat format, const std::string& adUnitId, ScreenPosition p) {
  record("create", format, adUnitId);
  doCreateView(format, adUnitId, p);
}

void AdService::setViewBackground(AdFormat format, const std::string& adUnitId, Color c) {
  doSetViewBackground(format, adUnitId, c);
}

void AdService::showView(AdFormat format, const std::string& adUnitId) {
  record("show", format, adUnitId);
  doShowView(format, adUnitId);
}

void AdService::hideView(AdFormat format, const std::string& adUnitId) {
  record("hide", format, adUnitId);
  doHideView(format, adUnitId);
}

void AdService::onInitialized(const Tracked& owner, std::function<void()> handler) {
  initSubscriptions_.push_back({owner.handle(), std::move(handler)});
}

void AdService::subscribe(AdFormat format, AdEvent event, const Tracked& owner, Handler handler) {
  subscriptions_.push_back({owner.handle(), format, event, std::move(handler)});
}

void AdService::onImpressionRevenue(const Tracked& owner, Handler handler) {
  // The format stored here is only a filler: deliver checks neither format nor event for this
  // list, so the handler hears revenue of every format.
  revenueSubscriptions_.push_back(
      {owner.handle(), AdFormat::Interstitial, AdEvent::Revenue, std::move(handler)});
}

void AdService::unsubscribeAll(const Tracked& owner) {
  const Handle h = owner.handle();
  // Called from inside a handler, this does not shorten the list deliver is walking, which is a
  // copy; it counts from the next copy on.
  std::erase_if(subscriptions_, [h](const Subscription& s) { return s.owner == h; });
  std::erase_if(revenueSubscriptions_, [h](const Subscription& s) { return s.owner == h; });
  std::erase_if(initSubscriptions_, [h](const InitSubscription& s) { return s.owner == h; });
}

std::size_t AdService::handlerCount(AdFormat format, AdEvent event) const {
  return static_cast<std::size_t>(
      std::count_if(subscriptions_.begin(), subscriptions_.end(), [&](const Subscription& s) {
        // Dead owners stay listed until the next delivery clears them, so they are left out of the
        // count here.
        return s.format == format && s.event == event && alive(s.owner);
      }));
}

void AdService::inject(AdFormat format, AdEvent event) { doInject(format, event); }

void AdService::doInject(AdFormat format, AdEvent event) {
  AdEventArgs args;
  args.format = format;
  args.event = event;
  args.adUnitId = lastUnit(format);
  args.info.adUnitId = args.adUnitId;
  // Error, reward and revenue keep their defaults, and with no delay given the event is due at
  // once, for the next collection in update.
  post(std::move(args));
}

void AdService::post(AdEventArgs args, double delay) {
  Pending p;
  // A negative delay counts as zero. With the clock at 2.0, a delay of 0.5 makes the event due at
  // 2.5.
  p.due = now_ + std::max(0.0, delay);
  p.order = nextOrder_++;
  p.args = std::move(args);
  queue_.push_back(std::move(p));
  ensurePump();
}

void AdService::postInitialized(double delay) {
  Pending p;
  p.due = now_ + std::max(0.0, delay);
  p.order = nextOrder_++;
  p.initialized = true;
  queue_.push_back(std::move(p));
  ensurePump();
}

void AdService::ensurePump() {
  World* w = World::currentOrNull();
  // Without a world the event simply stays queued, and the next call that comes through here tries
  // again.
  if (!w || w->findSystem<AdEventPump>()) return;
  // The world may be walking its systems right now (a trigger hook inside the physics step):
  // adding one then would pull the list from under it, so wait for the end of the frame.
  if (w->inFrame())
    w->atEndOfFrame([w] { w->system<AdEventPump>(); });
  else
    w->system<AdEventPump>();
}

void AdService::update(double realDt) {
  // The clock moves before advance, so what advance posts without delay is already due and goes
  // out in this same update.
  now_ += std::max(0.0, realDt);
  advance();

  // Only what is due now, in the order it was queued; handlers may queue more meanwhile.
  std::vector<Pending> due;
  // The small slack absorbs rounding: ten steps of 0.1 add up to slightly less than 1.0, yet an
  // event due at 1.0 should go out on the tenth.
  const double cut = now_ + 1e-9;
  // Due entries leave the queue before any handler runs, so a handler that posts cannot disturb
  // this loop, and its event waits for the next update even with no delay.
  for (auto it = queue_.begin(); it != queue_.end();) {
    if (it->due <= cut) {
      due.push_back(std::move(*it));
      it = queue_.erase(it);
    } else {
      ++it;
    }
  }
  // Due time decides first and queuing order breaks ties. If one event is due at 0.5 and a
  // later-queued one at 0.2, an update that reaches 0.6 delivers the 0.2 event first.
  std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
    return a.due < b.due || (a.due == b.due && a.order < b.order);
  });
  for (const Pending& p : due) deliver(p);
}

void AdService::deliver(const Pending& p) {
  if (p.initialized) {
    std::erase_if(initSubscriptions_, [](const InitSubscription& s) { return !alive(s.owner); });
    const std::vector<InitSubscription> subs = initSubscriptions_;
    for (const InitSubscription& s : subs)
      if (alive(s.owner)) s.handler();
    return;
  }
  std::erase_if(subscriptions_, [](const Subscription& s) { return !alive(s.owner); });
  std::erase_if(revenueSubscriptions_, [](const Subscription& s) { return !alive(s.owner); });
  // A handler may subscribe or destroy others: walk a copy and check each owner again.
  const std::vector<Subscription> subs = subscriptions_;
  for (const Subscription& s : subs)
    if (s.format == p.args.format && s.event == p.args.event && alive(s.owner)) s.handler(p.args);
  if (p.args.event != AdEvent::Revenue) return;
  // This copy is taken after the format's own handlers ran, so a revenue handler they have just
  // added receives this event too.
  const std::vector<Subscription> revenue = revenueSubscriptions_;
  for (const Subscription& s : revenue)
    if (alive(s.owner)) s.handler(p.args);
}

}  // namespace sc
