/*
 * The update destroys the component's own object once hideAt is reached, allowing a nanosecond for
 * rounding.
 */
#include "platform/services/ToastView.h"

#include "platform/scene/World.h"

namespace sc {

void ToastView::describe(TypeBuilder<ToastView>& t) { t.field("hideAt", &ToastView::hideAt); }

void ToastView::onUpdate() {
  if (world().clock().realTime() + 1e-9 >= hideAt) world().destroy(gameObject());
}

SC_REGISTER_COMPONENT(ToastView)

}  // namespace sc
