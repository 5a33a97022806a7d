#pragma once
// The controls of an ad on screen: a press on the ad is a click, the close control closes a
// full-screen ad. Buttons bind to these operations; they reach the simulated network in use.
#include "platform/scene/Component.h"

namespace sc {

class AdPanel : public Component {
public:
  std::string format;  // "interstitial", "banner", ...
  int showId = 0;      // the full-screen show this overlay belongs to; 0 for boxes

  static void describe(TypeBuilder<AdPanel>& t);

  void Click();
  void Close();
};

}  // namespace sc
