#pragma once
// The crew on foot before it boards: while this object is active, the equipped vehicle waits
// where it is parked (its body held kinematic, as the activity point holds it) and the on-screen
// driving controls stay hidden, so the keys that walk the crew do not drive the vehicle off
// without it. When the boarding zone swaps the crew for the vehicle (this object goes), the
// vehicle is let go and the driving controls come back.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace sc {
class Rigidbody;
}

namespace game {

class CrewOnFoot : public sc::Component {
public:
  static void describe(sc::TypeBuilder<CrewOnFoot>& t);

  void onFixedUpdate() override;
  void onUpdate() override;
  void onDisable() override;

  // The vehicle body being held, if any (for reports and tests).
  sc::Rigidbody* held() const { return held_.get(); }

private:
  void hold();
  sc::Ref<sc::Rigidbody> held_;
  bool hidControls_ = false;
};

}  // namespace game
