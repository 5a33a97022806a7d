/*
 * Checks the panel on which the player picks buttons, wheel or tilt steering. Both fixtures build
 * the panel in code and change the accelerometer reading, the steering settings or the key
 * bindings, then run a frame, because the chooser brings its display up to date as frames run.
 * Those inputs are shared by the whole process, so the fixtures put them back when they end. The
 * first fixture looks at colours and at which choices are offered, the second at positions and the
 * line naming the keys.
 */
#include "mission/SteeringChooser.h"
#include "platform/input/Bindings.h"
#include "platform/motion/SteeringSettings.h"
#include "platform/motion/TiltInput.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/Widgets.h"
#include "support/TestWorld.h"

namespace {

class SteeringChooserTest : public sctest::TestWorld {
protected:
  SteeringChooserTest() {
    sc::TiltInput::clear();
    sc::GameObject& panel = world.createObject("HowToPlayPanel");
    // This order is relied on twice: by the assignments to the chooser below and by the digits of
    // chosen().
    for (const char* n : {"Buttons", "Wheel", "Tilt"}) {
      sc::Image& img = world.createObject(n, &panel).addComponent<sc::Image>();
      img.color = kOwn;
      images.push_back(&img);
    }
    chooser = &panel.addComponent<game::SteeringChooser>();
    chooser->ButtonsChoice = images[0];
    chooser->WheelChoice = images[1];
    chooser->TiltChoice = images[2];
  }
  ~SteeringChooserTest() override {
    sc::TiltInput::clear();
    sc::SteeringSettings::setAccelerometer(false);
    sc::SteeringSettings::setSteeringWheel(false);
  }
  // Which of the three shows the chosen colour, as "100", "010", "001" or "000".
  std::string chosen() {
    std::string out;
    for (sc::Image* img : images) out += img->color == chooser->chosenColor ? '1' : '0';
    return out;
  }
  // Has to differ from the chooser's chosenColor, or chosen() would report all three as chosen.
  static constexpr sc::Color kOwn{1.0f, 0.8f, 0.2f, 1.0f};
  std::vector<sc::Image*> images;
  game::SteeringChooser* chooser = nullptr;
};

TEST_F(SteeringChooserTest, the_steering_in_use_shows_chosen_and_the_others_keep_their_colour) {
  sc::TiltInput::set({0, 9.8f, 0});  // a device with an accelerometer: all three on offer
  struct Case {
    bool tilt, wheel;
    const char* chosen;
  };
  // Tilt wins when both settings are on, and buttons are what remains when both are off.
  for (const Case c : {Case{false, false, "100"}, Case{false, true, "010"},
                       Case{true, false, "001"}, Case{true, true, "001"}}) {
    sc::SteeringSettings::setAccelerometer(c.tilt);
    sc::SteeringSettings::setSteeringWheel(c.wheel);
    frames(1);
    EXPECT_EQ(chosen(), c.chosen) << c.tilt << c.wheel;
    // The cases run on the same panel, so this also covers giving a colour back: the wheel is
    // chosen in the second case and must show its own colour again in the third.
    for (std::size_t k = 0; k < 3; ++k)
      if (c.chosen[k] == '0') EXPECT_EQ(images[k]->color, kOwn) << k;
  }
}

TEST_F(SteeringChooserTest, tilt_is_offered_only_while_there_is_an_accelerometer) {
  frames(1);
  EXPECT_FALSE(images[2]->gameObject().activeSelf()) << "a desktop without one";
  EXPECT_TRUE(images[0]->gameObject().activeSelf());
  EXPECT_TRUE(images[1]->gameObject().activeSelf());
  sc::TiltInput::set({0, 9.8f, 0});
  frames(1);
  EXPECT_TRUE(images[2]->gameObject().activeSelf());
}

}  // namespace

namespace {

// The three choices in a row at 0.2, 0.5 and 0.8 of the panel, as the shipped panel has them.
class SteeringChooserRow : public sctest::TestWorld {
protected:
  SteeringChooserRow() {
    sc::TiltInput::clear();
    sc::Bindings::reset();
    sc::GameObject& panel = world.createObject("HowToPlayPanel");
    panel.addComponent<sc::UIRect>();
    const float xs[] = {0.2f, 0.5f, 0.8f};
    for (float x : xs) {
      sc::GameObject& o = world.createObject("Choice", &panel);
      auto& r = o.addComponent<sc::UIRect>();
      // Equal anchors pin each choice to a single point, so x() can read its place from anchorMin
      // alone.
      r.anchorMin = r.anchorMax = {x, 0.56f};
      images.push_back(&o.addComponent<sc::Image>());
    }
    hint = &world.createObject("Keys", &panel).addComponent<sc::Text>();
    chooser = &panel.addComponent<game::SteeringChooser>();
    chooser->ButtonsChoice = images[0];
    chooser->WheelChoice = images[1];
    chooser->TiltChoice = images[2];
    chooser->KeysHint = hint;
  }
  ~SteeringChooserRow() override {
    sc::TiltInput::clear();
    sc::Bindings::reset();
  }
  float x(int k) {
    return images[std::size_t(k)]->gameObject().getComponent<sc::UIRect>()->anchorMin.x;
  }
  std::vector<sc::Image*> images;
  sc::Text* hint = nullptr;
  game::SteeringChooser* chooser = nullptr;
};

TEST_F(SteeringChooserRow, the_choices_on_offer_stand_centred_in_their_row) {
  frames(1);
  ASSERT_FALSE(images[2]->gameObject().activeSelf());
  EXPECT_NEAR(x(0), 0.35f, 1e-5f);
  EXPECT_NEAR(x(1), 0.65f, 1e-5f);
  EXPECT_NEAR((x(0) + x(1)) * 0.5f, 0.5f, 1e-5f) << "centred under the title";
  sc::TiltInput::set({0, 9.8f, 0});
  frames(1);
  ASSERT_TRUE(images[2]->gameObject().activeSelf());
  EXPECT_NEAR(x(0), 0.2f, 1e-5f);
  EXPECT_NEAR(x(1), 0.5f, 1e-5f);
  EXPECT_NEAR(x(2), 0.8f, 1e-5f);
}

TEST_F(SteeringChooserRow, the_keys_line_names_the_keys_the_player_bound) {
  frames(1);
  EXPECT_EQ(hint->text, "Up Down Left Right or W S A D drive, Space brakes");
  ASSERT_EQ(sc::Bindings::bind(sc::Action::Throttle, sc::BindSlot::Key, sc::Key::I), "");
  ASSERT_EQ(sc::Bindings::bind(sc::Action::Throttle, sc::BindSlot::AltKey, sc::Bindings::kNone),
            "");
  ASSERT_EQ(sc::Bindings::bind(sc::Action::Handbrake, sc::BindSlot::Key, sc::Key::B), "");
  frames(1);
  EXPECT_EQ(hint->text, "I Down Left Right drive, B brakes");
}

}  // namespace
