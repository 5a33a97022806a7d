#pragma once
// What the simulated ad network puts on screen: one canvas, kept across scene loads, holding
// the banner and MREC boxes and the full-screen overlay ("Advertisement", a test-ad label and a
// close control). Objects live in the current world; they are remade there if that world has
// been replaced since.
#include "platform/scene/ComponentType.h"
#include "platform/scene/Handle.h"
#include "platform/services/AdTypes.h"
#include "platform/services/ScreenPosition.h"

#include <cstdint>

namespace sc {

class GameObject;

class AdScreen {
public:
  AdScreen() = default;
  // Removes what it put on screen, if its world still exists.
  ~AdScreen();
  AdScreen(const AdScreen&) = delete;
  AdScreen& operator=(const AdScreen&) = delete;

  // The box of a banner or MREC: made (inactive) on first use, moved to position otherwise.
  GameObject& box(AdFormat format, ScreenPosition position);
  void setBoxColor(AdFormat format, Color color);
  void setBoxVisible(AdFormat format, bool visible);
  GameObject* boxObject(AdFormat format) const;

  // The full-screen overlay of show showId; its close control starts inactive.
  GameObject& openOverlay(AdFormat format, std::uint64_t showId);
  void enableClose();
  void closeOverlay();
  GameObject* overlay() const { return overlay_.get(); }
  GameObject* closeControl() const { return close_.get(); }

  // Canvas units (1920x1080 reference) of the boxes.
  static constexpr float kBannerWidth = 640, kBannerHeight = 100;
  static constexpr float kMRecWidth = 600, kMRecHeight = 500;

private:
  GameObject& canvas();
  Ref<GameObject>& boxRef(AdFormat format);

  Ref<GameObject> canvas_;
  Ref<GameObject> banner_;
  Ref<GameObject> mrec_;
  Ref<GameObject> overlay_;
  Ref<GameObject> close_;
};

}  // namespace sc
