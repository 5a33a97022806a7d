/*
 * Keeps one shared character buffer and a chain of parent numbers, and rebuilds a full text by
 * walking from a place up to its root.
 */
#include "platform/scenes/ScenePlaces.h"

namespace sc {

int ScenePlaces::add(int parent, std::string_view tail) {
  // The offset is the buffer's length before the append, so this must come first.
  places_.push_back(
      {parent, static_cast<std::uint32_t>(text_.size()), static_cast<std::uint32_t>(tail.size())});
  text_.append(tail);
  return static_cast<int>(places_.size()) - 1;
}

std::string ScenePlaces::text(int place) const {
  std::vector<std::string_view> tails;
  for (int p = place; p >= 0; p = places_[std::size_t(p)].parent)
    tails.push_back(std::string_view(text_).substr(places_[std::size_t(p)].offset,
                                                   places_[std::size_t(p)].length));
  std::string out;
  for (auto it = tails.rbegin(); it != tails.rend(); ++it) out.append(*it);
  return out;
}

void ScenePlaces::shrink() {
  places_.shrink_to_fit();
  text_.shrink_to_fit();
}

}  // namespace sc
