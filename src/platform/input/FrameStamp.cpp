/*
 * Reads the frame number off the current World's clock; both queries give 0 when there is no
 * World.
 */
#include "platform/input/FrameStamp.h"

#include "platform/scene/World.h"

namespace sc {

std::uint64_t FrameStamp::current() {
  World* w = World::currentOrNull();
  return w ? w->clock().frameCount() : 0;
}

std::uint64_t FrameStamp::forChange() {
  World* w = World::currentOrNull();
  if (!w) return 0;
  return w->inFrame() ? w->clock().frameCount() : w->clock().frameCount() + 1;
}

}  // namespace sc
