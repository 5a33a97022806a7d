/*
 * Drives a panel's ad clearance through a simulated ad network and checks where the panel's
 * children end up. start() installs the network, lets it initialize, then builds the panel, a
 * control and a stretched backdrop. The test asks the network to show or hide an MREC, lets the
 * load time pass, and reads the children's positions. The control may move sideways only, and only
 * while an ad is really on screen.
 */
#include "platform/scene/GameObject.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/ui/AdClearance.h"
#include "platform/ui/UIRect.h"
#include "support/TestWorld.h"

#include <memory>
#include <string>
#include <vector>

namespace {
using sc::AdFormat;

// A panel laid out beside the MREC: a control placed 300 units right of centre, and a stretched
// backdrop child that must never move.
class AdClearanceTest : public sctest::TestWorld {
protected:
  // The network is installed as a shared service, so it is taken out here before the next test
  // runs.
  ~AdClearanceTest() override { sc::AdService::install(nullptr); }

  void start(bool fill) {
    sc::SimulatedAdSettings s;
    s.fill = fill;
    auto net = std::make_unique<sc::SimulatedAdNetwork>(s);
    // The raw pointer is taken before the move, because the service owns the network from the next
    // line on.
    sim = net.get();
    sc::AdService::install(std::move(net));
    sim->initialize();
    runFor(0.1);

    sc::GameObject& panel = world.createObject("Panel");
    auto& pr = panel.addComponent<sc::UIRect>();
    pr.anchorMin = {0, 0};
    pr.anchorMax = {1, 1};
    panel.addComponent<sc::AdClearance>().shift = 300;
    sc::GameObject& button = world.createObject("Button");
    button.transform().setParent(&panel.transform());
    control = &button.addComponent<sc::UIRect>();
    // The x equals the panel's shift, so without an ad the control should stand at 300 - 300 = 0.
    control->position = {300, -40};
    sc::GameObject& back = world.createObject("Backdrop");
    back.transform().setParent(&panel.transform());
    backdrop = &back.addComponent<sc::UIRect>();
    backdrop->anchorMin = {0, 0};
    backdrop->anchorMax = {1, 1};
    backdrop->offsetMin = {12, 12};
  }

  sc::SimulatedAdNetwork* sim = nullptr;
  sc::UIRect* control = nullptr;
  sc::UIRect* backdrop = nullptr;
};

TEST_F(AdClearanceTest, controls_sit_beside_an_mrec_on_screen_and_centre_without_one) {
  struct Step {
    const char* what;
    const char* view;  // "show", "hide" or "" (nothing asked of the network this step)
    float x;           // where the control stands after the step
  };
  struct Case {
    const char* name;
    bool fill;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"filled",
       true,
       {{"before any MREC", "", 0},
        {"shown and loaded", "show", 300},
        {"hidden", "hide", 0},
        {"shown again", "show", 300},
        {"hidden again", "hide", 0}}},
      // Ads off or the network down: the box never fills, so the panel stays centred.
      {"no fill", false, {{"before any MREC", "", 0}, {"shown", "show", 0}, {"hidden", "hide", 0}}},
  };
  for (const Case& c : cases) {
    start(c.fill);
    sim->createView(AdFormat::MRec, "mrec", sc::ScreenPosition::MiddleLeft);
    for (const Step& s : c.steps) {
      if (std::string(s.view) == "show") sim->showView(AdFormat::MRec, "mrec");
      if (std::string(s.view) == "hide") sim->hideView(AdFormat::MRec, "mrec");
      // The wait is longer than the network's latency, so a load started by this step has ended
      // before the checks.
      runFor(sim->settings().latency + 0.1);
      // The expected x doubles as the expected visibility: 300 means an MREC is on screen, 0 means
      // none is.
      EXPECT_EQ(sim->viewOnScreen(AdFormat::MRec), s.x != 0) << c.name << ": " << s.what;
      EXPECT_FLOAT_EQ(control->position.x, s.x) << c.name << ": " << s.what;
      EXPECT_FLOAT_EQ(control->position.y, -40) << c.name << ": " << s.what;
      EXPECT_EQ(backdrop->offsetMin, glm::vec2(12, 12)) << c.name << ": " << s.what;
      EXPECT_FLOAT_EQ(backdrop->position.x, 0) << c.name << ": " << s.what;
    }
  }
}

}  // namespace
