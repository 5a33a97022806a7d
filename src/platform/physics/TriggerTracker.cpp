/*
 * Compares this step's overlaps with the pairs kept from earlier steps and sends exit, then enter,
 * then stay hooks. Pairs are keyed by the two serials and hold handles, so nothing dangles when a
 * hook destroys a collider. A hook may also cause drop() to run in the middle of update(), so each
 * phase looks its pairs up again instead of trusting the lists made at the start.
 */
#include "platform/physics/TriggerTracker.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace sc {
namespace {

Collider* resolve(Handle h) { return dynamic_cast<Collider*>(HandleTable::get(h)); }

// The lower serial comes first, so contacts 7 with 3 and 3 with 7 share the key (3, 7).
std::pair<std::uint64_t, std::uint64_t> keyOf(const Collider& a, const Collider& b) {
  return std::minmax(a.serial(), b.serial());
}

// Everything that hears about self's overlaps: its object's components, then those of the body
// it moves with when that body sits on an ancestor.
std::vector<Handle> recipients(const Collider& self) {
  std::vector<Handle> out;
  for (const auto& c : self.gameObject().components()) out.push_back(c->handle());
  if (const Rigidbody* rb = self.attachedRigidbody())
    if (&rb->gameObject() != &self.gameObject())
      for (const auto& c : rb->gameObject().components()) out.push_back(c->handle());
  return out;
}

}  // namespace

void TriggerTracker::update(const std::vector<Contact>& now) {
  // Handles from here on: a hook may switch off any collider found this step.
  std::map<Key, std::pair<Handle, Handle>> found;
  for (const Contact& c : now) {
    const bool aFirst = c.a->serial() < c.b->serial();
    // emplace ignores a key that is already there, which removes duplicate contacts. The handles
    // follow the key's order.
    found.emplace(keyOf(*c.a, *c.b), aFirst ? std::pair{c.a->handle(), c.b->handle()}
                                            : std::pair{c.b->handle(), c.a->handle()});
  }

  std::vector<Key> ended;
  for (const auto& [k, p] : pairs_)
    if (!found.count(k)) ended.push_back(k);
  std::vector<Key> fresh, staying;
  for (const auto& [k, c] : found) (pairs_.count(k) ? staying : fresh).push_back(k);

  for (const Key& k : ended) {
    auto it = pairs_.find(k);
    if (it == pairs_.end()) continue;
    const Pair p = it->second;
    // Erased before the hooks run, so that a drop() from inside one cannot find the pair and send
    // its exit twice.
    pairs_.erase(it);
    exitPair(p, k);
  }
  // All new pairs are stored before any enter goes out, so a drop() from an enter hook also finds
  // those still waiting. The exit hooks above may have switched a collider off, hence the new
  // check.
  for (const Key& k : fresh) {
    const auto [lo, hi] = found.at(k);
    const Collider* a = resolve(lo);
    const Collider* b = resolve(hi);
    if (a && b && a->isActiveAndEnabled() && b->isActiveAndEnabled())
      pairs_.emplace(k, Pair{lo, hi});
  }
  for (const Key& k : fresh) {
    auto it = pairs_.find(k);
    if (it != pairs_.end()) deliverPair(Hook::Enter, k, it->second);
  }
  for (const Key& k : staying) {
    auto it = pairs_.find(k);
    if (it != pairs_.end()) deliverPair(Hook::Stay, k, it->second);
  }
}

void TriggerTracker::drop(const Collider& c, bool hooks) {
  // Copied out first, because exit hooks may change pairs_ and would upset a loop over it.
  std::vector<std::pair<Key, Pair>> gone;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->first.first == c.serial() || it->first.second == c.serial()) {
      gone.emplace_back(*it);
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
  if (!hooks) return;
  for (const auto& [k, p] : gone) exitPair(p, k);
}

void TriggerTracker::exitPair(const Pair& p, const Key& k) {
  if (p.enteredA) deliverSide(Hook::Exit, k, p.a, p.b);
  if (p.enteredB) deliverSide(Hook::Exit, k, p.b, p.a);
}

void TriggerTracker::deliverPair(Hook h, const Key& k, const Pair& p) {
  // p refers into pairs_, and a hook may erase that entry, so the handles are copied before the
  // first call.
  const Handle a = p.a, b = p.b;
  for (int side = 0; side < 2; ++side) {
    auto it = pairs_.find(k);
    if (it == pairs_.end()) return;  // ended by a hook; its exit has gone out already
    // Marked before the hooks: if the first of them ends the pair, this side still gets its exit,
    // while a side not yet reached gets none.
    if (h == Hook::Enter) (side == 0 ? it->second.enteredA : it->second.enteredB) = true;
    deliverSide(h, k, side == 0 ? a : b, side == 0 ? b : a);
  }
}

void TriggerTracker::deliverSide(Hook h, const Key& k, Handle selfH, Handle otherH) {
  Collider* self = resolve(selfH);
  if (!self) return;
  for (Handle rh : recipients(*self)) {
    // An exit skips this test because its pair has already been erased.
    if (h != Hook::Exit && !pairs_.count(k)) return;
    Collider* other = resolve(otherH);
    if (!other) return;
    auto* c = dynamic_cast<Component*>(HandleTable::get(rh));
    if (!c || !c->isActiveAndEnabled()) continue;
    switch (h) {
      case Hook::Enter: c->onTriggerEnter(*other); break;
      case Hook::Stay: c->onTriggerStay(*other); break;
      case Hook::Exit: c->onTriggerExit(*other); break;
    }
  }
}

}  // namespace sc
