/*
 * Turns changes of a component's switch and its object's state into hook calls, and passes
 * sequences and delayed calls to the world's scheduler under the component's handle. GameObject's
 * syncActive and addComponent also end in syncEnabled. It compares the wanted state with the one
 * last delivered, so a repeated call sends no hook twice.
 */
#include "platform/scene/Component.h"

#include "platform/scene/World.h"
#include "platform/services/Log.h"

namespace sc {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  syncEnabled();
}

void Component::syncEnabled() {
  if (!owner_ || !owner_->born_) return;
  if (owner_->hooksActive_ && !loaded_ && !pendingDestroy_) {
    loaded_ = true;
    onLoad();
  }
  // Worked out after onLoad, which may itself switch the component off; onEnable is then not sent.
  const bool want = enabled_ && owner_->hooksActive_ && !pendingDestroy_;
  if (want && !enableDelivered_) {
    // Set before the hook, so an onEnable that leads back here does not get a second onEnable.
    enableDelivered_ = true;
    onEnable();
    if (!started_) owner_->world_.queueStart(*this);
  } else if (!want && enableDelivered_) {
    enableDelivered_ = false;
    onDisable();
  }
}

std::uint64_t Component::startSequence(Sequence seq) {
  if (!owner_ || !owner_->activeInHierarchy() || pendingDestroy_) return 0;
  return owner_->world_.scheduler().start(handle(), std::move(seq));
}

void Component::stopSequence(std::uint64_t id) { owner_->world_.scheduler().stop(id); }
void Component::stopAllSequences() { owner_->world_.scheduler().stopOwner(handle()); }

void Component::invoke(std::string op, double seconds) {
  // Checked now, so an unknown name is logged at the call and nothing is scheduled.
  if (!type_->op(op)) {
    log("invoke: " + type_->name + " has no operation " + op);
    return;
  }
  owner_->world_.scheduler().invoke(handle(), std::move(op), seconds);
}

void Component::cancelInvoke(std::string_view op) {
  owner_->world_.scheduler().cancelInvoke(handle(), op);
}

bool Component::isInvoking(std::string_view op) const {
  return owner_->world_.scheduler().isInvoking(handle(), op);
}

bool Component::call(std::string_view op, const OpArg& arg) {
  const OpInfo* info = type_->op(op);
  if (!info) {
    log("call: " + type_->name + " has no operation " + std::string(op));
    return false;
  }
  info->call(*this, arg);
  return true;
}

}  // namespace sc
