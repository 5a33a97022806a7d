#pragma once
// Who a watched rewarded video pays: the garage. The ad manager reaches it only through the seam
// sc::Seam<RewardRecipient>, so that ads code never includes front-end code; the session installs
// the lookup of the live garage (app/GameSeams).
#include "platform/services/Seam.h"

namespace game {

class RewardRecipient {
public:
  virtual ~RewardRecipient() = default;
  // Pays the reward of a watched rewarded video.
  virtual void CompleteMethod() = 0;
};

}  // namespace game
