#pragma once
// An officer of the staged rescue, moved along a path by the path follower sp. Enabling the
// object starts the walk; SitNow turns the officer back (Reverse, half a scaled second later,
// walks the path in reverse from the point before the one reached, behind a one-real-second
// fade); walkNow, called by the stretcher sequence, walks again in reverse from the point before
// the one recorded by SitNow and swaps the level's road and start objects. `instance` is the
// officer whose first frame ran last.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <vector>

namespace sc {
class PathFollower;
}

namespace game {

class policeRescuecontroller : public sc::Component {
public:
  bool ActiveNow = false;                          // MoveNow acts only when set
  std::vector<sc::Ref<sc::GameObject>> roadpa;     // one per level (index level - 1)
  std::vector<sc::Ref<sc::GameObject>> starturpa;  // one per level; entry 0 also on turning back
  sc::Ref<sc::PathFollower> sp;
  sc::Ref<sc::GameObject> fadeinout;  // shown for one real second when the officer turns back

  static inline sc::Ref<policeRescuecontroller> instance;

  static constexpr double kReverseDelay = 0.5;  // scaled seconds from SitNow to Reverse
  static constexpr double kFadeTime = 1.0;      // real seconds

  static void describe(sc::TypeBuilder<policeRescuecontroller>& t);

  void onEnable() override;
  void onStart() override;

  void MoveNow(bool unused);  // bound by the scene; the flag is not used
  void walkNow();
  void SitNow();
  void Reverse();  // run as the delayed call "Reverse"
  sc::Sequence ReverseWalk();

private:
  int levelno = 0;    // stored level - 1, taken on the first frame
  int lastindex = 0;  // the follower's point when SitNow ran

  sc::PathFollower* follower() const;
};

}  // namespace game
