#pragma once
// Which colliders are inside which triggers, step to step, and the hooks that follow from it:
// exit for pairs that ended, enter for new ones, stay for the rest. Hooks go to the active and
// enabled components of both objects (and of the body's object when the collider sits on a
// child of its Rigidbody), each told of the other collider.
//
// Any hook may deactivate or destroy either object: every call is re-checked against the
// current state, and a side only gets an exit after it has had its enter.
#include "platform/scene/Handle.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace sc {

class Collider;

class TriggerTracker {
public:
  struct Contact {
    Collider* a;
    Collider* b;
  };

  // The overlaps found this step (either order, duplicates allowed).
  void update(const std::vector<Contact>& now);
  // c leaves the world: its pairs end now, with exit hooks when hooks is set.
  void drop(const Collider& c, bool hooks);
  std::size_t size() const { return pairs_.size(); }

private:
  enum class Hook { Enter, Stay, Exit };
  using Key = std::pair<std::uint64_t, std::uint64_t>;
  struct Pair {
    Handle a, b;  // a has the lower serial
    bool enteredA = false;
    bool enteredB = false;
  };

  void deliverPair(Hook h, const Key& k, const Pair& p);
  void deliverSide(Hook h, const Key& k, Handle self, Handle other);
  void exitPair(const Pair& p, const Key& k);

  std::map<Key, Pair> pairs_;
};

}  // namespace sc
