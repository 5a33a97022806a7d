#pragma once
// Per-mission and per-vehicle arrays of a scene are indexed by values from the settings store,
// which a hand-edited or older store may hold out of range. StoredIndex::entry checks the index:
// out of range it writes one log line and answers nullptr, so the caller skips that one step.
#include <string>
#include <string_view>
#include <vector>

namespace game {

class StoredIndex {
public:
  // What a log line names: the component, its array, the key and the value read from it.
  struct Where {
    std::string_view owner;
    std::string_view array;
    std::string_view key;
    int stored = 0;
  };

  // Entry index of list, or nullptr after the line
  // `Owner: stored "key" 16 has no entry in Array (15 entries); step skipped`.
  template <class T> static T* entry(std::vector<T>& list, int index, const Where& where) {
    if (index >= 0 && static_cast<std::size_t>(index) < list.size()) return &list[index];
    report(list.size(), where);
    return nullptr;
  }

private:
  static void report(std::size_t size, const Where& where);
};

}  // namespace game
