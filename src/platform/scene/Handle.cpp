/*
 * Gives each Tracked object an index and generation pair, and turns that pair back into a pointer
 * while the object lives. Tracked's constructor calls add() and its destructor remove(); get()
 * compares the handle's generation with the slot's. All of them share one function-local static
 * table, built on first use.
 */
#include "platform/scene/Handle.h"

#include "platform/scene/Assert.h"

#include <vector>

namespace sc {
namespace {

struct Slot {
  Tracked* target = nullptr;
  std::uint32_t generation = 1;
};

struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 stays empty
  std::vector<std::uint32_t> freeList;
  std::uint32_t live = 0;
};

Table& table() {
  static Table t;
  return t;
}

}  // namespace

Handle HandleTable::add(Tracked* target) {
  Table& t = table();
  std::uint32_t index;
  if (!t.freeList.empty()) {
    index = t.freeList.back();
    t.freeList.pop_back();
  } else {
    index = static_cast<std::uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  // A reused slot keeps its raised generation: after {3, 1} is removed, the next add() on slot 3
  // returns {3, 2}, and {3, 1} still resolves to nullptr.
  t.slots[index].target = target;
  ++t.live;
  return {index, t.slots[index].generation};
}

void HandleTable::remove(Handle h) {
  Table& t = table();
  SC_ASSERT(h.index != 0 && h.index < t.slots.size(),
            "removing a handle that was never added: remove each handle once, the one add() gave");
  Slot& s = t.slots[h.index];
  s.target = nullptr;
  ++s.generation;  // every outstanding handle to this slot now reads as empty
  t.freeList.push_back(h.index);
  --t.live;
}

Tracked* HandleTable::get(Handle h) {
  const Table& t = table();
  if (h.index == 0 || h.index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[h.index];
  return s.generation == h.generation ? s.target : nullptr;
}

std::uint32_t HandleTable::liveCount() { return table().live; }

}  // namespace sc
