#pragma once
// Keeps a panel's controls clear of the MREC box at the left of the screen: the scene places
// them shifted right by `shift` canvas units, and while no MREC is on screen (ads off, no fill,
// the network down) they move back by that much so the panel reads centred. Only children with
// a point anchor move; stretched children (backgrounds, sub-panels) keep their place.
#include "platform/scene/Component.h"

namespace sc {

class AdClearance : public Component {
public:
  float shift = 300.0f;

  static void describe(TypeBuilder<AdClearance>& t);

  // Canvas units the children are moved by now: 0 beside an MREC, -shift without one.
  float applied() const { return applied_; }

  void onLateUpdate() override;

private:
  float applied_ = 0.0f;
};

}  // namespace sc
