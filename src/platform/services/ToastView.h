#pragma once
// Takes a toast off the screen when its time is up (real time: a toast does not wait for a
// paused game).
#include "platform/scene/Component.h"

namespace sc {

class ToastView : public Component {
public:
  double hideAt = 0.0;  // real seconds on the world's clock

  static void describe(TypeBuilder<ToastView>& t);
  void onUpdate() override;
};

}  // namespace sc
