/*
 * Builds the ad pictures from UI objects under one canvas, which is made in the current world when
 * first needed. The banner and MREC boxes are made once and then moved, recoloured, shown or
 * hidden, while the full-screen overlay is built anew for each show. An AdPanel on each box or
 * overlay holds its format, and the buttons call that panel's operations by name. Colour and
 * visibility calls do nothing while the box they mean does not exist.
 */
#include "platform/services/AdScreen.h"

#include "platform/scene/World.h"
#include "platform/services/AdPanel.h"
#include "platform/services/UiBuild.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/Widgets.h"

namespace sc {
namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBoxDefault{0.15f, 0.15f, 0.18f, 1};
constexpr Color kOverlayBack{0.04f, 0.04f, 0.06f, 1};
constexpr int kSortOrder = 1000;  // above every game canvas

Binding bindTo(AdPanel& panel, const char* op) { return Binding{panel.handle(), op, {}}; }

std::string labelOf(AdFormat f) {
  switch (f) {
    case AdFormat::Banner: return "Test banner ad";
    case AdFormat::MRec: return "Test MREC ad";
    default: return "Test ad: " + std::string(nameOf(f));
  }
}

}  // namespace

AdScreen::~AdScreen() {
  // Only the canvas is a root: its children go with it.
  if (GameObject* c = canvas_.get()) c->world().destroy(*c);
}

GameObject& AdScreen::canvas() {
  if (GameObject* c = canvas_.get()) return *c;
  GameObject& c = ui::overlayCanvas(World::current(), "AdCanvas", kSortOrder);
  canvas_ = &c;
  return c;
}

// Every format but MRec shares the banner's slot.
Ref<GameObject>& AdScreen::boxRef(AdFormat format) {
  return format == AdFormat::MRec ? mrec_ : banner_;
}

GameObject& AdScreen::box(AdFormat format, ScreenPosition position) {
  const glm::vec2 anchor = anchorOf(position);
  const glm::vec2 size = format == AdFormat::MRec ? glm::vec2{kMRecWidth, kMRecHeight}
                                                  : glm::vec2{kBannerWidth, kBannerHeight};
  Ref<GameObject>& ref = boxRef(format);
  if (GameObject* b = ref.get()) {
    // A box that exists is only moved: its colour, its label and whether it shows stay as they
    // were.
    auto* r = b->getComponent<UIRect>();
    r->anchorMin = r->anchorMax = r->pivot = anchor;
    return *b;
  }
  GameObject& b = ui::box(canvas(), format == AdFormat::MRec ? "AdMRec" : "AdBanner", anchor, size,
                          kBoxDefault);
  ui::label(b, "AdBoxLabel", labelOf(format), 32, kWhite);
  auto& panel = b.addComponent<AdPanel>();
  panel.format = std::string(nameOf(format));
  auto& button = b.addComponent<Button>();
  button.onClick.push_back(bindTo(panel, "Click"));
  // A tap may open the ad; the keys pass it by on their way round the panel under it.
  button.focusable = false;
  // A new box starts hidden, so its place and colour can be set before setBoxVisible shows it.
  b.setActive(false);
  ref = &b;
  return b;
}

void AdScreen::setBoxColor(AdFormat format, Color color) {
  if (GameObject* b = boxRef(format).get()) b->getComponent<Image>()->color = color;
}

void AdScreen::setBoxVisible(AdFormat format, bool visible) {
  if (GameObject* b = boxRef(format).get()) b->setActive(visible);
}

GameObject* AdScreen::boxObject(AdFormat format) const {
  return format == AdFormat::MRec ? mrec_.get() : banner_.get();
}

GameObject& AdScreen::openOverlay(AdFormat format, std::uint64_t showId) {
  // Only one overlay is held at a time. This has to run before the new one is stored, because it
  // clears both refs.
  closeOverlay();
  GameObject& o = ui::fill(canvas(), "AdOverlay", kOverlayBack);
  auto& panel = o.addComponent<AdPanel>();
  panel.format = std::string(nameOf(format));
  panel.showId = static_cast<int>(showId);
  // The whole overlay is a button, so a press anywhere on it outside the close control counts as a
  // click on the ad.
  o.addComponent<Button>().onClick.push_back(bindTo(panel, "Click"));

  GameObject& title = ui::box(o, "AdTitle", {0.5f, 1.0f}, {1400, 120}, Color{0, 0, 0, 0}, {0, -60});
  ui::label(title, "AdTitleText", "Advertisement", 72, kWhite).bold = true;
  GameObject& body = ui::box(o, "AdLabel", {0.5f, 0.5f}, {1400, 200}, Color{0, 0, 0, 0});
  ui::label(body, "AdLabelText", labelOf(format), 48, kWhite);

  GameObject& close =
      ui::box(o, "AdClose", {1.0f, 1.0f}, {110, 110}, Color{0.3f, 0.3f, 0.3f, 1}, {-40, -40});
  close.getComponent<Image>()->shape = "circle";
  ui::label(close, "AdCloseText", "X", 56, kWhite);
  close.addComponent<Button>().onClick.push_back(bindTo(panel, "Close"));
  // Already bound but hidden: the ad cannot be closed from the screen until enableClose shows the
  // control.
  close.setActive(false);

  overlay_ = &o;
  close_ = &close;
  return o;
}

void AdScreen::enableClose() { sc::setActive(close_, true); }

void AdScreen::closeOverlay() {
  // Hidden at once; the object itself goes at the end of the frame.
  if (GameObject* o = overlay_.get()) {
    o->setActive(false);
    o->world().destroy(*o);
  }
  // The old objects last until the frame ends, so the refs are dropped now; otherwise enableClose
  // could still reach the control of an overlay that is going away.
  overlay_.reset();
  close_.reset();
}

}  // namespace sc
