/*
 * Holds the pointer's button, position and screen size in one process-wide state, and turns button
 * changes into frame stamps that pressed() and released() compare with the current frame.
 */
#include "platform/input/Pointer.h"

#include "platform/input/FrameStamp.h"

#include <limits>

namespace sc {
namespace {

constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();

struct PointerState {
  bool held = false;
  glm::vec2 position{0.0f};
  std::uint64_t downFrame = kNever;
  std::uint64_t upFrame = kNever;
  glm::ivec2 screen{1920, 1080};
};

PointerState& state() {
  static PointerState s;
  return s;
}

}  // namespace

bool Pointer::held() { return state().held; }
bool Pointer::pressed() { return state().downFrame == FrameStamp::current(); }
bool Pointer::released() { return state().upFrame == FrameStamp::current(); }
glm::vec2 Pointer::position() { return state().position; }

void Pointer::setHeld(bool held) {
  PointerState& s = state();
  // A repeated report of the same state must not stamp again, or a held button would read as newly
  // pressed.
  if (held == s.held) return;
  s.held = held;
  (held ? s.downFrame : s.upFrame) = FrameStamp::forChange();
}

void Pointer::setPosition(glm::vec2 position) { state().position = position; }

void Pointer::set(bool held, glm::vec2 position) {
  setPosition(position);
  setHeld(held);
}

glm::ivec2 Pointer::screenSize() { return state().screen; }

void Pointer::setScreenSize(glm::ivec2 size) {
  // A size with a zero or negative side is ignored and the last accepted one stays.
  if (size.x > 0 && size.y > 0) state().screen = size;
}

void Pointer::reset() { state() = PointerState{}; }

}  // namespace sc
