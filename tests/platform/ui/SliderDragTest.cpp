// Volume sliders driven through the UI input system as the window drives them: the pointer's
// press and drag set the value under it, the arrow keys move the slider last pressed, and each
// change the player makes runs the slider's bindings once.
#include "platform/input/Input.h"
#include "platform/input/Pointer.h"
#include "platform/input/Touches.h"
#include "platform/ui/UiInputSystem.h"
#include "platform/ui/Widgets.h"
#include "support/TestWorld.h"

namespace {

// Counts the slider's change bindings and keeps the value each one saw.
class ChangeCounter : public sc::Component {
public:
  sc::Ref<sc::Slider> slider;
  std::vector<float> seen;
  static void describe(sc::TypeBuilder<ChangeCounter>& t) {
    t.op("Changed", &ChangeCounter::Changed);
  }
  void Changed() { seen.push_back(slider ? slider->value() : -1.0f); }
};
SC_REGISTER_COMPONENT(ChangeCounter)

// A 0..100 slider spanning x 500..900 at y 500..540 on a 1920x1080 canvas, so pointer pixels are
// canvas units.
class SliderDragTest : public sctest::TestWorld {
protected:
  SliderDragTest() {
    sc::Pointer::reset();
    sc::Touches::reset();
    sc::Input::reset();
    sc::Pointer::setScreenSize({1920, 1080});
    sc::GameObject& canvas = world.createObject("Canvas");
    canvas.addComponent<sc::Canvas>();
    slider = &make(canvas, "Volume", {700, 520});
    other = &make(canvas, "Other", {700, 300});
    sc::GameObject& panel = world.createObject("Counter");
    counter = &panel.addComponent<ChangeCounter>();
    counter->slider = slider;
    slider->onValueChanged.push_back({counter->handle(), "Changed", {}});
    world.system<sc::UiInputSystem>();
  }
  ~SliderDragTest() override {
    sc::Pointer::reset();
    sc::Input::reset();
  }
  sc::Slider& make(sc::GameObject& canvas, const char* name, glm::vec2 centre) {
    sc::GameObject& o = world.createObject(name, &canvas);
    auto& r = o.addComponent<sc::UIRect>();
    r.anchorMin = r.anchorMax = {0, 0};
    r.position = centre;
    r.size = {400, 40};
    auto& s = o.addComponent<sc::Slider>();
    s.maxValue = 100;
    s.wholeNumbers = true;
    s.draggable = true;
    s.keyStep = 5;
    s.setValue(50);
    return s;
  }
  void pointer(bool held, glm::vec2 at) {
    sc::Pointer::set(held, at);
    frames(1);
  }
  void key(sc::Key k) {
    sc::Input::setKey(k, true);
    frames(1);
    sc::Input::setKey(k, false);
    frames(1);
  }

  sc::Slider* slider = nullptr;
  sc::Slider* other = nullptr;
  ChangeCounter* counter = nullptr;
};

TEST_F(SliderDragTest, press_and_drag_set_the_value_under_the_pointer_even_off_the_bar) {
  struct Step {
    bool held;
    glm::vec2 at;
    float value;
  };
  // Pressed at a quarter, dragged to the right end and beyond, above the bar, back past the
  // left end; let go, a move does nothing.
  const Step steps[] = {{true, {600, 520}, 25}, {true, {800, 520}, 75}, {true, {1200, 520}, 100},
                        {true, {700, 900}, 50}, {true, {100, 520}, 0},  {false, {100, 520}, 0},
                        {false, {800, 520}, 0}};
  for (const Step& s : steps) {
    pointer(s.held, s.at);
    EXPECT_FLOAT_EQ(slider->value(), s.value) << "pointer at " << s.at.x << "," << s.at.y;
  }
  EXPECT_EQ(counter->seen, (std::vector<float>{25, 75, 100, 50, 0})) << "one call per change";
  EXPECT_FLOAT_EQ(other->value(), 50);
}

TEST_F(SliderDragTest, arrow_keys_move_the_slider_last_pressed_and_stop_at_its_ends) {
  key(sc::Key::Right);
  EXPECT_FLOAT_EQ(slider->value(), 50) << "no slider pressed yet";
  pointer(true, {700, 520});
  pointer(false, {700, 520});
  struct Press {
    sc::Key key;
    int times;
    float value;
  };
  for (const Press& p : {Press{sc::Key::Right, 1, 55}, Press{sc::Key::Right, 12, 100},
                         Press{sc::Key::Left, 3, 85}, Press{sc::Key::Left, 30, 0}}) {
    for (int i = 0; i < p.times; ++i) key(p.key);
    EXPECT_FLOAT_EQ(slider->value(), p.value);
  }
  // Pressing elsewhere takes the keys away from it.
  pointer(true, {1500, 900});
  pointer(false, {1500, 900});
  key(sc::Key::Right);
  EXPECT_FLOAT_EQ(slider->value(), 0);
}

TEST_F(SliderDragTest, a_press_on_the_knob_beside_the_bar_counts_unless_a_dialog_covers_it) {
  struct Case {
    glm::vec2 at;
    bool dialog;
    float value;
  };
  // The bar is 40 high (500..540): the knob reaches 20 beyond it on each side.
  const Case cases[] = {{{800, 555}, false, 75},
                        {{600, 485}, false, 25},
                        {{880, 590}, false, 50},
                        {{800, 555}, true, 50}};
  for (const Case& c : cases) {
    slider->setValue(50);
    sc::GameObject* dialog = nullptr;
    if (c.dialog) {
      dialog = &world.createObject("Dialog", slider->gameObject().parent());
      auto& r = dialog->addComponent<sc::UIRect>();
      r.anchorMin = {0, 0};
      r.anchorMax = {1, 1};
      dialog->addComponent<sc::Image>();
    }
    pointer(true, c.at);
    pointer(false, c.at);
    EXPECT_FLOAT_EQ(slider->value(), c.value)
        << c.at.x << "," << c.at.y << (c.dialog ? " under a dialog" : "");
    if (dialog) world.destroy(*dialog);
    frames(1);
  }
}

TEST_F(SliderDragTest, a_bar_that_only_shows_progress_or_is_hidden_ignores_the_pointer) {
  slider->draggable = false;
  pointer(true, {800, 520});
  pointer(false, {800, 520});
  EXPECT_FLOAT_EQ(slider->value(), 50);
  slider->draggable = true;
  slider->gameObject().setActive(false);
  pointer(true, {800, 520});
  EXPECT_FLOAT_EQ(slider->value(), 50);
  EXPECT_TRUE(counter->seen.empty());
}

TEST(SliderSteps, nudges_follow_a_reversed_range_and_a_default_step) {
  struct Case {
    float min, max, keyStep, start;
    int steps;
    float value;
  };
  const Case cases[] = {
      {0, 100, 0, 50, 1, 55},     // a twentieth of the range
      {0, 1, 0, 0.5f, -2, 0.4f},  // fractions
      {100, 0, 10, 50, 1, 40},    // a reversed range moves towards its max
      {0, 100, 30, 90, 1, 100},   // held at the end
  };
  for (const Case& c : cases) {
    sc::World w;
    auto& s = w.createObject("S").addComponent<sc::Slider>();
    s.minValue = c.min;
    s.maxValue = c.max;
    s.keyStep = c.keyStep;
    s.draggable = true;
    s.setValue(c.start);
    EXPECT_TRUE(s.nudge(c.steps));
    EXPECT_NEAR(s.value(), c.value, 1e-5f) << c.min << ".." << c.max << " from " << c.start;
  }
}

}  // namespace
