#include "platform/ui/UiInputSystem.h"

#include "platform/input/Pointer.h"

namespace sc {

void UiInputSystem::beginFrame() {
  const glm::vec2 screen(Pointer::screenSize());
  ButtonRouter::PointerFrame f;
  f.position = Pointer::position();
  f.pressed = Pointer::pressed();
  f.held = Pointer::held();
  f.released = Pointer::released();
  router_.update(UiLayout::collect(world_, screen), f);
}

}  // namespace sc
