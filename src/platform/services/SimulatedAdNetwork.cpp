/*
 * Plays the network's side of loading and showing ads from a list of units, each identified by
 * format and id. Requests change a unit's state and, for loads, set a due time; advance() compares
 * those times with now() and posts the answers. At most one full-screen ad is held at a time, in
 * shown_, and its overlay lives on screen_. View boxes follow their unit's flags through
 * refreshView().
 */
#include "platform/services/SimulatedAdNetwork.h"

#include "platform/scene/GameObject.h"
#include "platform/services/Log.h"

namespace sc {

SimulatedAdNetwork::SimulatedAdNetwork(SimulatedAdSettings settings)
    : settings_(std::move(settings)) {
  // An unknown name is only logged here; loadError() then answers with code -1 and no name.
  if (!AdError::named(settings_.error))
    log("ads: unknown error name \"" + settings_.error + "\", failed loads report it unnamed");
}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;

SimulatedAdNetwork::Unit* SimulatedAdNetwork::find(AdFormat format, const std::string& id) {
  for (Unit& u : units_)
    if (u.format == format && u.id == id) return &u;
  return nullptr;
}

const SimulatedAdNetwork::Unit* SimulatedAdNetwork::find(AdFormat format,
                                                         const std::string& id) const {
  for (const Unit& u : units_)
    if (u.format == format && u.id == id) return &u;
  return nullptr;
}

// Finds the unit or adds it. The reference points into a vector, so adding another unit may
// invalidate it.
SimulatedAdNetwork::Unit& SimulatedAdNetwork::unit(AdFormat format, const std::string& id) {
  if (Unit* u = find(format, id)) return *u;
  Unit& u = units_.emplace_back();
  u.format = format;
  u.id = id;
  return u;
}

AdEventArgs SimulatedAdNetwork::event(AdFormat format, AdEvent e, const std::string& id) const {
  AdEventArgs a;
  a.format = format;
  a.event = e;
  a.adUnitId = id;
  a.info.adUnitId = id;
  a.info.networkName = settings_.networkName;
  // Revenue is filled in for its own event alone; the others keep the default.
  if (e == AdEvent::Revenue) a.info.revenue = settings_.revenue;
  if (e == AdEvent::Reward) a.reward = AdReward{"coins", 1};
  return a;
}

AdError SimulatedAdNetwork::loadError() const {
  if (auto named = AdError::named(settings_.error)) return *named;
  return AdError{-1, {}};
}

void SimulatedAdNetwork::doInitialize() {
  // Asking again is harmless and reports nothing new.
  if (initRequested_) return;
  initRequested_ = true;
  initialized_ = true;
  postInitialized();
}

void SimulatedAdNetwork::doLoad(AdFormat format, const std::string& adUnitId) {
  Unit& u = unit(format, adUnitId);
  // A request for a unit that is already loading joins that load.
  if (u.loading) return;
  u.loading = true;
  // Asked at 2.0 with a latency of 0.5, the load is answered by the first advance() at about 2.5
  // or later.
  u.answerAt = now() + settings_.latency;
}

bool SimulatedAdNetwork::doIsReady(AdFormat format, const std::string& adUnitId) const {
  const Unit* u = find(format, adUnitId);
  return u && u->ready;
}

void SimulatedAdNetwork::doShow(AdFormat format, const std::string& adUnitId) {
  // The refusals below share this event and differ only in its error. They come before any state
  // changes, so an ad refused because another is showing stays ready.
  AdEventArgs failed = event(format, AdEvent::DisplayFailed, adUnitId);
  Unit* u = find(format, adUnitId);
  if (!isFullScreen(format)) {
    failed.error = AdError{-1, {}};
    post(failed);
    return;
  }
  if (shown_.active) {
    failed.error = *AdError::named("AD_ALREADY_SHOWING");
    post(failed);
    return;
  }
  if (!u || !u->ready) {
    failed.error = *AdError::named("AD_NOT_READY");
    post(failed);
    return;
  }
  // One load pays for one show; the unit must be loaded again before the next.
  u->ready = false;
  // Each show gets a new id, so a close control left from an earlier overlay cannot close this
  // one.
  shown_ = Shown{true, nextShowId_++, format, adUnitId, now(), false};
  screen_.openOverlay(format, shown_.id);
  post(event(format, AdEvent::Displayed, adUnitId));
  post(event(format, AdEvent::Revenue, adUnitId));
}

void SimulatedAdNetwork::doCreateView(AdFormat format, const std::string& adUnitId,
                                      ScreenPosition p) {
  if (isFullScreen(format)) return;
  Unit& u = unit(format, adUnitId);
  u.created = true;
  u.position = p;
  screen_.box(format, p);
  // On a repeated create the unit may already hold an ad, so the box's visibility is settled now
  // and not at the next answer.
  refreshView(u);
  // A view loads itself as soon as it exists.
  if (!u.loading) {
    u.loading = true;
    u.answerAt = now() + settings_.latency;
  }
}

void SimulatedAdNetwork::doSetViewBackground(AdFormat format, const std::string& adUnitId,
                                             Color c) {
  Unit* u = find(format, adUnitId);
  if (!u || !u->created) return;
  // Kept on the unit as well as on the box, so that refreshView() can colour a box it has to make
  // again.
  u->colored = true;
  u->background = c;
  screen_.setBoxColor(format, c);
}

void SimulatedAdNetwork::doShowView(AdFormat format, const std::string& adUnitId) {
  Unit* u = find(format, adUnitId);
  if (!u || !u->created) return;
  // Revenue is posted only on the change from hidden to visible, so showing a visible view again
  // adds none. If no ad is loaded yet, answerLoad() posts it when one arrives.
  const bool wasVisible = u->visible;
  u->visible = true;
  refreshView(*u);
  if (!wasVisible && u->ready) post(event(format, AdEvent::Revenue, adUnitId));
}

void SimulatedAdNetwork::doHideView(AdFormat format, const std::string& adUnitId) {
  Unit* u = find(format, adUnitId);
  if (!u || !u->created) return;
  // The loaded ad is kept; showing the view again needs no load and counts as a new impression.
  u->visible = false;
  refreshView(*u);
}

bool SimulatedAdNetwork::doViewOnScreen(AdFormat format) const {
  for (const Unit& u : units_)
    if (u.format == format && u.created && u.visible && u.ready) return true;
  return false;
}

void SimulatedAdNetwork::refreshView(const Unit& u) {
  // The box goes with its world; a later world gets a new one.
  if (!screen_.boxObject(u.format)) {
    screen_.box(u.format, u.position);
    if (u.colored) screen_.setBoxColor(u.format, u.background);
  }
  // A box without an ad stays hidden even when its view is meant to be visible.
  screen_.setBoxVisible(u.format, u.visible && u.ready);
}

void SimulatedAdNetwork::answerLoad(Unit& u) {
  u.loading = false;
  if (!settings_.fill || !initialized_) {
    // A failed reload also drops an ad that was still ready, and the refresh below hides its box.
    u.ready = false;
    AdEventArgs a = event(u.format, AdEvent::LoadFailed, u.id);
    // Before initialization this error wins over the configured one, whatever fill says.
    a.error = initialized_ ? loadError() : *AdError::named("SDK_NOT_INITIALIZED");
    post(a);
    if (u.created) refreshView(u);
    return;
  }
  u.ready = true;
  post(event(u.format, AdEvent::Loaded, u.id));
  if (u.created) {
    refreshView(u);
    // A reload of a visible view counts as another impression.
    if (u.visible) post(event(u.format, AdEvent::Revenue, u.id));
  }
}

void SimulatedAdNetwork::advance() {
  // The small slack keeps rounding in the clock sum from delaying an answer by one more advance.
  const double t = now() + 1e-9;
  for (Unit& u : units_)
    if (u.loading && u.answerAt <= t) answerLoad(u);

  if (shown_.active && !shown_.watched && shown_.since + settings_.watch <= t) {
    // Set once per show, so the reward is posted once. With since 10 and watch 5 this happens at
    // 15, and the reward is posted before hidden.
    shown_.watched = true;
    screen_.enableClose();
    if (isRewardedFormat(shown_.format)) post(event(shown_.format, AdEvent::Reward, shown_.unit));
    if (settings_.autoClose) closeOverlay(true);
  }
}

void SimulatedAdNetwork::closeOverlay(bool reportHidden) {
  if (!shown_.active) return;
  // Copied first, because the reset clears the format and unit that the hidden event needs.
  const Shown s = shown_;
  shown_ = Shown{};
  screen_.closeOverlay();
  if (reportHidden) post(event(s.format, AdEvent::Hidden, s.unit));
}

bool SimulatedAdNetwork::closeShown(std::uint64_t showId) {
  // Refuses when nothing is showing, when the id belongs to another show, or while the watch time
  // still runs.
  if (!shown_.active || shown_.id != showId || !shown_.watched) return false;
  closeOverlay(true);
  return true;
}

void SimulatedAdNetwork::click(AdFormat format) {
  // The click belongs to the ad on screen if the format matches, else to the format's last unit.
  const std::string& id = shown_.active && shown_.format == format ? shown_.unit : lastUnit(format);
  post(event(format, AdEvent::Clicked, id));
}

void SimulatedAdNetwork::doInject(AdFormat format, AdEvent e) {
  const std::string id = lastUnit(format);
  AdEventArgs a = event(format, e, id);
  // Null when that unit was never loaded or created here; the event is still posted.
  Unit* u = find(format, id);
  // The network's own state follows what it is made to say.
  switch (e) {
    case AdEvent::Loaded:
      if (u) {
        u->loading = false;
        u->ready = true;
        if (u->created) refreshView(*u);
      }
      break;
    case AdEvent::LoadFailed:
      a.error = loadError();
      if (u) {
        u->loading = false;
        u->ready = false;
        if (u->created) refreshView(*u);
      }
      break;
    case AdEvent::DisplayFailed:
      a.error = loadError();
      // Closes without reporting hidden, since the injected event is posted below; an injected
      // Hidden would otherwise be posted twice.
      if (shown_.active && shown_.format == format) closeOverlay(false);
      break;
    case AdEvent::Hidden:
      if (shown_.active && shown_.format == format) closeOverlay(false);
      break;
    // The remaining events change no state and are only posted.
    default: break;
  }
  post(a);
}

}  // namespace sc
