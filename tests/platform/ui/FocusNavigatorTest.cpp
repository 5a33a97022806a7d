/*
 * Checks moving a focus between buttons and sliders with arrows, Tab and pad, and how it shares
 * the confirm keys with button shortcuts. The fixture lays out six buttons at fixed places and
 * creates the focus system before the shortcuts, so the focus gets the first chance at a key.
 * Tests tap keys or click, then compare the focused widget's name, the presses recorded by the
 * panel component, and whether the ring is shown. A focus can exist while its ring is hidden, and
 * then the next direction key only brings the ring back. The last test adds a slider and the
 * pointer's input system, which also handle the arrow keys.
 */
#include "platform/input/Bindings.h"
#include "platform/input/Input.h"
#include "platform/input/Pointer.h"
#include "platform/ui/ButtonShortcuts.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiInputSystem.h"
#include "platform/ui/Widgets.h"
#include "support/TestWorld.h"

#include <map>
#include <string>
#include <vector>

namespace {

// Records which button was pressed.
class FocusPanel : public sc::Component {
public:
  std::vector<std::string> pressed;
  static void describe(sc::TypeBuilder<FocusPanel>& t) {
    t.op("Press", &FocusPanel::Press).op("OK", &FocusPanel::OK);
  }
  // Gets the button's name as its argument, so the list tells the buttons apart; OK() is separate
  // because the shortcut looks for that operation.
  void Press(std::string what) { pressed.push_back(what); }
  void OK() { pressed.push_back("ok"); }
};
SC_REGISTER_COMPONENT(FocusPanel)

// A 1920x1080 canvas, so pixels are canvas units. The panel:
//      [A]   [B]   [C]        y 800
//         [D]                 y 500
//      [E]         [OK]       y 200
class FocusNavigatorTest : public sctest::TestWorld {
protected:
  FocusNavigatorTest() {
    sc::Pointer::reset();
    sc::Input::reset();
    sc::Bindings::reset();
    // Set to the canvas size, so the positions used in clicks match the layout one to one.
    sc::Pointer::setScreenSize({1920, 1080});
    canvas_ = &world.createObject("Canvas");
    canvas_->addComponent<sc::Canvas>();
    panel_ = &world.createObject("Panel").addComponent<FocusPanel>();
    // The focus first, then the shortcuts, as the window build makes them.
    focus_ = &world.system<sc::FocusNavigator>();
    // Names the button a panel's focus opens on. It is the same name the confirm shortcut uses, so
    // Enter means the same with or without the focus.
    focus_->setDefaultNames({"OK"});
    shortcuts_ = &world.system<sc::ButtonShortcuts>();
    // Bound to the action and not to a key, so whatever keys confirm is bound to, Enter and
    // GamepadA among them, will work.
    shortcuts_->bindAction(sc::Action::Confirm, {"OK"});
    for (const auto& [name, at] : std::vector<std::pair<std::string, glm::vec2>>{{"A", {400, 800}},
                                                                                 {"B", {900, 800}},
                                                                                 {"C", {1400, 800}},
                                                                                 {"D", {700, 500}},
                                                                                 {"E", {400, 200}}})
      button(name, at, {"Press", sc::OpArg::of(name)});
    button("OK", {1400, 200}, {"OK", {}});
  }
  ~FocusNavigatorTest() override {
    sc::Pointer::reset();
    sc::Input::reset();
    sc::Bindings::reset();
  }
  sc::Button& button(const std::string& name, glm::vec2 centre,
                     std::pair<std::string, sc::OpArg> op) {
    sc::GameObject& o = world.createObject(name, canvas_);
    auto& r = o.addComponent<sc::UIRect>();
    r.anchorMin = r.anchorMax = {0, 0};
    r.position = centre;
    r.size = {300, 120};
    o.addComponent<sc::Image>();
    auto& b = o.addComponent<sc::Button>();
    b.onClick.push_back({panel_->handle(), op.first, op.second});
    // Kept by name so that tests can alter a button and focused() can turn a pointer back into a
    // name.
    buttons_[name] = &b;
    return b;
  }
  // Shift goes down before the key, so it is already held in the frame that sees the press. The
  // second frame sees everything up, which makes the next tap a new press.
  void tap(sc::Key k, bool shift = false) {
    if (shift) sc::Input::setKey(sc::Key::LeftShift, true);
    sc::Input::setKey(k, true);
    frames(1);
    sc::Input::setKey(k, false);
    sc::Input::setKey(sc::Key::LeftShift, false);
    frames(1);
  }
  // A 0..100 volume bar, 600 by 24, with key steps of 5, at 50.
  sc::Slider& slider(const std::string& name, glm::vec2 centre) {
    sc::GameObject& o = world.createObject(name, canvas_);
    auto& r = o.addComponent<sc::UIRect>();
    r.anchorMin = r.anchorMax = {0, 0};
    r.position = centre;
    r.size = {600, 24};
    auto& s = o.addComponent<sc::Slider>();
    s.maxValue = 100;
    s.wholeNumbers = true;
    s.draggable = true;
    s.keyStep = 5;
    // The value is set after the range, so 50 is the middle of 0 to 100.
    s.setValue(50);
    sliders_[name] = &s;
    return s;
  }
  // Down and up each get a frame of their own, as the press and the release are handled
  // separately.
  void click(glm::vec2 at) {
    sc::Pointer::set(true, at);
    frames(1);
    sc::Pointer::set(false, at);
    frames(1);
  }
  std::string focused() {
    for (const auto& [name, b] : buttons_)
      if (focus_->focused() == b) return name;
    for (const auto& [name, s] : sliders_)
      if (focus_->focused() == s) return name;
    // Returned both when nothing has the focus and when it is on something the fixture did not
    // make.
    return "none";
  }
  // Works the order out from a fresh layout, so it needs no frame to run and does not move the
  // focus.
  std::vector<std::string> order() {
    const glm::vec2 screen{1920, 1080};
    std::vector<std::string> out;
    for (sc::Component* b :
         sc::FocusNavigator::focusable(sc::UiLayout::collect(world, screen), screen))
      out.push_back(b->gameObject().name());
    return out;
  }

  sc::GameObject* canvas_ = nullptr;
  FocusPanel* panel_ = nullptr;
  sc::FocusNavigator* focus_ = nullptr;
  sc::ButtonShortcuts* shortcuts_ = nullptr;
  std::map<std::string, sc::Button*> buttons_;
  std::map<std::string, sc::Slider*> sliders_;
};

TEST_F(FocusNavigatorTest, reading_order_leaves_out_what_a_tap_cannot_reach_or_is_held) {
  EXPECT_EQ(order(), (std::vector<std::string>{"A", "B", "C", "D", "E", "OK"}));
  buttons_["B"]->interactable = false;
  buttons_["C"]->gameObject().setActive(false);
  buttons_["D"]->gameObject().addComponent<sc::HoldButton>();  // a pedal is held, not focused
  buttons_["E"]->whileHeld.push_back({panel_->handle(), "OK", {}});
  EXPECT_EQ(order(), (std::vector<std::string>{"A", "OK"}));
  // A panel over the lower row hides it from the focus.
  sc::GameObject& cover = world.createObject("Cover", canvas_);
  auto& r = cover.addComponent<sc::UIRect>();
  r.anchorMin = r.anchorMax = {0, 0};
  // The cover spans y 50 to 350 across the full width. That takes in the row at y 200, so OK drops
  // out, while A at y 800 stays reachable.
  r.position = {960, 200};
  r.size = {1920, 300};
  cover.addComponent<sc::Image>();
  EXPECT_EQ(order(), (std::vector<std::string>{"A"}));
}

TEST_F(FocusNavigatorTest, arrows_move_to_the_nearest_button_that_way_and_stop_at_the_edge) {
  frames(1);
  EXPECT_EQ(focused(), "OK") << "a panel opens on the button Enter would press";
  EXPECT_TRUE(focus_->shown());
  struct Step {
    sc::Key key;
    const char* to;
  };
  const std::vector<Step> steps = {
      {sc::Key::Left, "E"},  {sc::Key::Left, "E"},  // nothing further left
      {sc::Key::Up, "A"},  // straight up beats D, nearer but off to the side
      {sc::Key::Right, "B"}, {sc::Key::Right, "C"}, {sc::Key::Down, "OK"},
      {sc::Key::Up, "C"},    {sc::Key::Left, "B"},  {sc::Key::Down, "D"},
  };
  // Each step starts where the one before ended, so the rows of the table cannot be reordered.
  for (const Step& s : steps) {
    const std::string from = focused();
    tap(s.key);
    EXPECT_EQ(focused(), s.to) << "from " << from << " by " << sc::Input::keyName(s.key);
  }
  // The pad's D-pad and a rebound key move it too.
  tap(sc::Key::GamepadDpadDown);
  // E and OK are both 300 below D, but E is 300 to the side and OK 700, so E is nearer.
  EXPECT_EQ(focused(), "E");
  // Puts L in the key slot in place of Right, which is why Right does nothing at the end of the
  // test.
  ASSERT_EQ(sc::Bindings::bind(sc::Action::MenuRight, sc::BindSlot::Key, sc::Key::L), "");
  tap(sc::Key::L);
  EXPECT_EQ(focused(), "D") << "up and right of E is nearer than OK, far to the right";
  tap(sc::Key::Up);
  // From D at x 700, B is 200 to the side and A is 300, at the same height.
  EXPECT_EQ(focused(), "B");
  tap(sc::Key::Right);
  EXPECT_EQ(focused(), "B") << "Right no longer moves right";
}

TEST_F(FocusNavigatorTest, tab_steps_through_in_reading_order_and_wraps_both_ways) {
  frames(1);
  ASSERT_EQ(focused(), "OK");
  tap(sc::Key::Tab);
  EXPECT_EQ(focused(), "A") << "past the last, the first";
  tap(sc::Key::Tab);
  EXPECT_EQ(focused(), "B");
  tap(sc::Key::Tab, true);
  // The first step goes back from B to A, the second wraps from A to the last.
  tap(sc::Key::Tab, true);
  EXPECT_EQ(focused(), "OK") << "Shift+Tab before the first is the last";
}

TEST_F(FocusNavigatorTest, confirm_presses_the_focused_button_once_and_not_the_shortcut_as_well) {
  frames(1);
  tap(sc::Key::Up);  // OK -> C
  ASSERT_EQ(focused(), "C");
  tap(sc::Key::Enter);
  // If the shortcut had acted on the same Enter, an "ok" would follow the "C" in this list.
  EXPECT_EQ(panel_->pressed, (std::vector<std::string>{"C"}));
  tap(sc::Key::GamepadA);
  EXPECT_EQ(panel_->pressed, (std::vector<std::string>{"C", "C"}));
}

TEST_F(FocusNavigatorTest, without_an_ok_enter_waits_for_a_key_that_shows_the_focus) {
  // Without the default button no focus opens by itself, and the confirm shortcut has nothing to
  // press either.
  buttons_["OK"]->gameObject().setActive(false);
  frames(1);
  EXPECT_FALSE(focus_->shown());
  tap(sc::Key::Enter);
  EXPECT_TRUE(panel_->pressed.empty()) << "Enter alone picks nothing";
  tap(sc::Key::Down);
  EXPECT_TRUE(focus_->shown());
  // It starts at the first button in reading order; the Down that revealed it does not move it as
  // well.
  EXPECT_EQ(focused(), "A") << "the first key shows the focus where it starts";
  tap(sc::Key::Enter);
  EXPECT_EQ(panel_->pressed, (std::vector<std::string>{"A"}));
}

TEST_F(FocusNavigatorTest, a_mouse_press_hides_the_ring_and_waiting_for_a_key_holds_everything) {
  frames(1);
  ASSERT_TRUE(focus_->shown());
  // The point lies on no button, so the press does nothing but hide the ring.
  sc::Pointer::set(true, {5, 5});
  frames(1);
  sc::Pointer::set(false, {5, 5});
  frames(1);
  EXPECT_FALSE(focus_->shown());
  tap(sc::Key::Enter);
  EXPECT_EQ(panel_->pressed, (std::vector<std::string>{"ok"})) << "the shortcut still confirms";
  tap(sc::Key::Left);
  EXPECT_TRUE(focus_->shown());
  EXPECT_EQ(focused(), "OK") << "the first key after the mouse only shows the focus";

  // Sets by hand the flag that a page waiting for a new key would raise.
  sc::Bindings::setCapturing(true);
  tap(sc::Key::Left);
  tap(sc::Key::Enter);
  EXPECT_EQ(focused(), "OK");
  EXPECT_EQ(panel_->pressed.size(), 1u) << "a page waiting for a key takes it, nothing else";
  sc::Bindings::setCapturing(false);
  // The ring was still shown during the wait, so the first key after it moves the focus at once.
  tap(sc::Key::Left);
  EXPECT_EQ(focused(), "E");
}

}  // namespace

namespace {

// A bar S between D's row and the bottom row, x 800..1400: D's centre (700) lies beyond its left
// end, yet the bar is what lies below D.
TEST_F(FocusNavigatorTest, a_pressed_slider_takes_the_focus_and_each_key_moves_it_once) {
  // The window build makes the pointer's input first; both see the arrow keys.
  auto& input = world.system<sc::UiInputSystem>();
  // Being 24 high, the bar spans y 338 to 362, which leaves it clear of the buttons above and
  // below.
  sc::Slider& bar = slider("S", {1100, 350});
  frames(1);
  EXPECT_EQ(order(), (std::vector<std::string>{"A", "B", "C", "D", "S", "E", "OK"}));
  click({1100, 350});
  // The press point is the bar's centre, which stands for 50, so taking the focus leaves the value
  // unchanged.
  ASSERT_FLOAT_EQ(bar.value(), 50) << "pressed in its middle";
  EXPECT_EQ(focused(), "S") << "the press gives it the focus";
  EXPECT_FALSE(focus_->shown());
  struct Step {
    sc::Key key;
    float value;
    const char* focus;
    bool keys;  // the arrows move the bar (the knob's ring shows)
  };
  const std::vector<Step> steps = {
      {sc::Key::Right, 55, "S", true},  // at once: it was pressed
      {sc::Key::GamepadDpadLeft, 50, "S", true},
      {sc::Key::Left, 45, "S", true},
      {sc::Key::Enter, 45, "S", true},  // nothing to press, and not the ok either
      {sc::Key::Tab, 45, "E", false},
      {sc::Key::Right, 45, "S", true},  // back onto the bar, the value as it was
      {sc::Key::Right, 50, "S", true},
      {sc::Key::Up, 50, "D", false},
      {sc::Key::Down, 50, "S", true},  // below D, though its centre is off to the side
      {sc::Key::Down, 50, "OK", false},
  };
  // Value and focus carry over from row to row. Each arrow on the bar is worth one key step of 5,
  // so a tap handled twice would show as a change of 10.
  for (const Step& s : steps) {
    const std::string from = focused();
    tap(s.key);
    const std::string what = "from " + from + " by " + std::string(sc::Input::keyName(s.key));
    EXPECT_FLOAT_EQ(bar.value(), s.value) << what;
    EXPECT_EQ(focused(), s.focus) << what;
    // The bar the arrows drive must follow the focus: it is this one while S is focused with its
    // ring, and not this one on any other widget.
    EXPECT_EQ(input.keySlider() == &bar, s.keys) << what;
  }
  EXPECT_TRUE(panel_->pressed.empty());

  // A press elsewhere hides the ring: the first key after it only shows the focus again.
  tap(sc::Key::Up);
  // From OK at x 1400 the bar's right end lies straight above, 150 up, so it is reached before C,
  // which is 600 up.
  ASSERT_EQ(focused(), "S");
  click({5, 5});
  // With the ring hidden the arrows no longer drive the bar, though the value stays where it was.
  EXPECT_EQ(input.keySlider(), nullptr);
  tap(sc::Key::Right);
  EXPECT_FLOAT_EQ(bar.value(), 50);
  EXPECT_TRUE(focus_->shown());
  tap(sc::Key::Right);
  EXPECT_FLOAT_EQ(bar.value(), 55);
}

}  // namespace
