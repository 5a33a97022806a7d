#include "platform/input/Touches.h"

#include "platform/input/FrameStamp.h"

#include <algorithm>
#include <limits>

namespace sc {
namespace {

constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();

struct Finger {
  std::int64_t id;
  glm::vec2 position;
  bool held;
  std::uint64_t downFrame;
  std::uint64_t upFrame;
};

std::vector<Finger>& fingers() {
  static std::vector<Finger> f;
  return f;
}

// Fingers lifted before the frame that is running have been seen and are forgotten. The id of
// a lifted finger may come back (SDL reuses them), so this runs before every lookup.
void prune() {
  const std::uint64_t now = FrameStamp::current();
  std::erase_if(fingers(), [now](const Finger& f) { return !f.held && f.upFrame < now; });
}

Finger* held(std::int64_t id) {
  prune();
  for (Finger& f : fingers())
    if (f.id == id && f.held) return &f;
  return nullptr;
}

}  // namespace

void Touches::down(std::int64_t id, glm::vec2 position) {
  if (Finger* f = held(id)) {  // a down without its up: take it as the same finger moving
    f->position = position;
    return;
  }
  fingers().push_back({id, position, true, FrameStamp::forChange(), kNever});
}

void Touches::move(std::int64_t id, glm::vec2 position) {
  if (Finger* f = held(id)) f->position = position;
}

void Touches::up(std::int64_t id, glm::vec2 position) {
  if (Finger* f = held(id)) {
    f->position = position;
    f->held = false;
    f->upFrame = FrameStamp::forChange();
  }
}

void Touches::releaseAll() {
  prune();
  for (Finger& f : fingers())
    if (f.held) {
      f.held = false;
      f.upFrame = FrameStamp::forChange();
    }
}

std::vector<Touches::Contact> Touches::contacts() {
  prune();
  const std::uint64_t now = FrameStamp::current();
  std::vector<Contact> out;
  for (const Finger& f : fingers()) {
    // A finger that touches for a frame still to come is not there yet.
    if (f.downFrame > now) continue;
    out.push_back({f.id, f.position, f.downFrame == now, f.held, f.upFrame == now});
  }
  return out;
}

void Touches::reset() { fingers().clear(); }

}  // namespace sc
