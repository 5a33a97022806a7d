/*
 * Checks the table that ties actions to keys: rebinding, refusals, reading input through it, and
 * saving and loading it as text. Each action has a key, a second key and a pad slot, and a key may
 * be shared by actions that are not heard at the same time. bind returns an empty string when it
 * succeeds and otherwise one line with the reason. Changes go to a saver callback as text, and
 * load reads such text back and returns a list of problems. Bindings and input state are static,
 * so they are reset around each test.
 */
#include "platform/input/Bindings.h"
#include "platform/input/Input.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

namespace {

using sc::Action;
using sc::Bindings;
using sc::BindSlot;
using sc::Key;

class BindingsTest : public sctest::TestWorld {
protected:
  // Resetting before as well as after protects a test from state left by code that ran outside
  // this fixture.
  BindingsTest() {
    Bindings::reset();
    sc::Input::reset();
  }
  ~BindingsTest() override {
    Bindings::reset();
    sc::Input::reset();
  }
};

TEST_F(BindingsTest, the_table_follows_the_actions_and_its_defaults_clash_nowhere) {
  ASSERT_EQ(Bindings::actions().size(), static_cast<std::size_t>(Action::Count));
  for (std::size_t i = 0; i < Bindings::actions().size(); ++i) {
    const sc::ActionInfo& info = Bindings::actions()[i];
    // The table is indexed by the action's number, so its order has to match the enum.
    EXPECT_EQ(info.action, static_cast<Action>(i)) << info.id;
    // Each default binds again to its own place: no default is refused by the others.
    for (BindSlot s : {BindSlot::Key, BindSlot::AltKey, BindSlot::Pad}) {
      const Key k = Bindings::get(info.action, s);
      if (k == Bindings::kNone) continue;
      // Emptying the slot first makes the next bind a real change that is checked against the
      // other slots. Putting the key back leaves the table as it was for the next round.
      ASSERT_EQ(Bindings::bind(info.action, s, Bindings::kNone), "");
      EXPECT_EQ(Bindings::bind(info.action, s, k), "") << info.id << " " << sc::Input::keyName(k);
    }
  }
  // Also proves that the loop above put everything back, since a changed binding would appear in
  // the text.
  EXPECT_EQ(Bindings::save(), "") << "the defaults store nothing";
}

TEST_F(BindingsTest, a_rebind_is_taken_or_refused_with_a_line_that_says_why_and_changes_nothing) {
  struct Case {
    Action action;
    BindSlot slot;
    Key key;
    const char* refusal;  // part of the line, empty when the bind is taken
  };
  // A key is refused when an action heard at the same time holds it, when it is the action's own
  // other key, when it is reserved, or when it is the wrong kind for the slot. Q shows the
  // grouping: it is free for steering but taken for walking, because the robot's turn uses it.
  const std::vector<Case> cases = {
      {Action::Throttle, BindSlot::Key, Key::I, ""},
      {Action::Throttle, BindSlot::Pad, Key::GamepadA, ""},        // A confirms only in menus
      {Action::Throttle, BindSlot::Key, Key::Space, "handbrake"},  // same group
      {Action::Throttle, BindSlot::AltKey, Key::Up, "throttle"},   // its own other slot
      {Action::SteerLeft, BindSlot::Key, Key::Q, ""},              // Q turns the robot: other group
      {Action::WalkLeft, BindSlot::Key, Key::Q, "robot turn left"},
      {Action::Confirm, BindSlot::Key, Key::Escape, "back"},
      {Action::Confirm, BindSlot::Key, Key::P, "pause"},  // pause is heard everywhere
      {Action::Pause, BindSlot::Key, Key::Up, "throttle"},
      {Action::Reset, BindSlot::Key, Key::F11, "full screen"},
      {Action::Reset, BindSlot::Key, Key::Tab, "Tab"},
      {Action::Reset, BindSlot::Key, Key::Mouse0, "mouse"},
      {Action::Reset, BindSlot::Key, Key::GamepadX, "gamepad"},  // a pad button in a key slot
      {Action::Reset, BindSlot::Pad, Key::T, "press a gamepad button"},
  };
  for (const Case& c : cases) {
    // Each row starts from the defaults, so a bind taken in one row cannot cause a clash in the
    // next.
    Bindings::reset();
    const Key before = Bindings::get(c.action, c.slot);
    const std::string before_text = Bindings::save();
    const std::string why = Bindings::bind(c.action, c.slot, c.key);
    const std::string what =
        std::string(Bindings::info(c.action).id) + " <- " + std::string(sc::Input::keyName(c.key));
    // An empty refusal text marks a row whose bind must succeed.
    if (*c.refusal == 0) {
      EXPECT_EQ(why, "") << what;
      EXPECT_EQ(Bindings::get(c.action, c.slot), c.key) << what;
    } else {
      EXPECT_NE(why.find(c.refusal), std::string::npos) << what << ": " << why;
      EXPECT_EQ(why.find('\n'), std::string::npos) << "one line";
      EXPECT_EQ(Bindings::get(c.action, c.slot), before) << what;
      // Comparing the saved text as well shows that a refusal left the other actions alone, not
      // just this slot.
      EXPECT_EQ(Bindings::save(), before_text) << what;
    }
  }
}

TEST_F(BindingsTest, actions_read_their_rebound_keys_and_reset_brings_back_the_defaults) {
  int saves = 0;
  std::string last;
  Bindings::setSaver([&](const std::string& text) {
    ++saves;
    last = text;
  });
  ASSERT_EQ(Bindings::bind(Action::Throttle, BindSlot::Key, Key::I), "");
  sc::Input::setKey(Key::Up, true);
  // A key set on the input is looked at after a frame has run, here and below.
  frames(1);
  EXPECT_FALSE(Bindings::held(Action::Throttle)) << "Up no longer throttles";
  // Up still moves the menu: rebinding the throttle leaves other actions on the same key
  // untouched.
  EXPECT_TRUE(Bindings::held(Action::MenuUp));
  sc::Input::setKey(Key::I, true);
  frames(1);
  EXPECT_TRUE(Bindings::held(Action::Throttle));
  EXPECT_TRUE(Bindings::pressed(Action::Throttle));
  EXPECT_EQ(saves, 1);
  // The text names the action and its three slots in the order key, second key, pad. Actions still
  // on their defaults are left out.
  EXPECT_EQ(last, "throttle=i,w,pad right trigger");

  // A refused bind stores nothing.
  EXPECT_NE(Bindings::bind(Action::Handbrake, BindSlot::Key, Key::I), "");
  EXPECT_EQ(saves, 1);

  // Up must be released before the reset makes it the throttle again. Otherwise the throttle would
  // read as held at the end, whatever happened to I.
  sc::Input::setKey(Key::Up, false);
  frames(1);
  const auto rev = Bindings::revision();
  Bindings::resetToDefaults();
  EXPECT_GT(Bindings::revision(), rev);
  EXPECT_EQ(saves, 2);
  // Resetting saves as well, and the defaults are stored as an empty text.
  EXPECT_EQ(last, "");
  EXPECT_EQ(Bindings::get(Action::Throttle, BindSlot::Key), Key::Up);
  EXPECT_FALSE(Bindings::held(Action::Throttle)) << "I is free again";
}

TEST_F(BindingsTest, what_is_saved_loads_back_to_the_same_bindings) {
  // Throttle and brake swapped over: each clashes with the other's default, not with the swap.
  ASSERT_EQ(Bindings::bind(Action::Throttle, BindSlot::Key, Key::I), "");
  ASSERT_EQ(Bindings::bind(Action::BrakeReverse, BindSlot::Key, Key::Up), "");
  ASSERT_EQ(Bindings::bind(Action::Throttle, BindSlot::Key, Key::Down), "");
  ASSERT_EQ(Bindings::bind(Action::Reset, BindSlot::Pad, Bindings::kNone), "");
  ASSERT_EQ(Bindings::bind(Action::Back, BindSlot::Pad, Key::GamepadBack), "");
  const std::string text = Bindings::save();
  Bindings::reset();
  ASSERT_EQ(Bindings::get(Action::Throttle, BindSlot::Key), Key::Up);
  // The saved throttle key is the brake's default and the other way round, so entries checked one
  // by one against the defaults would be refused. An empty list shows that load accepts the swap
  // as a whole.
  EXPECT_EQ(Bindings::load(text), std::vector<std::string>{});
  EXPECT_EQ(Bindings::get(Action::Throttle, BindSlot::Key), Key::Down);
  EXPECT_EQ(Bindings::get(Action::BrakeReverse, BindSlot::Key), Key::Up);
  EXPECT_EQ(Bindings::get(Action::Reset, BindSlot::Pad), Bindings::kNone);
  EXPECT_EQ(Bindings::get(Action::Back, BindSlot::Pad), Key::GamepadBack);
  // Covers the slots not looked at above, and shows that loading and saving again is stable.
  EXPECT_EQ(Bindings::save(), text);
}

TEST_F(BindingsTest, a_damaged_stored_text_keeps_the_defaults_where_it_is_damaged_and_says_so) {
  struct Case {
    const char* text;
    std::size_t problems;
    Action action;
    Key key;  // the action's first key after the load
  };
  // Entries are separated by semicolons, and empty ones are skipped without a problem. An unknown
  // action, a missing "=", an unknown key, a clash or a reserved key counts as one problem and
  // leaves that action on its default, while good entries beside it still apply.
  const std::vector<Case> cases = {
      {"", 0, Action::Throttle, Key::Up},
      {"throttle=i,w,pad right trigger", 0, Action::Throttle, Key::I},
      {"warp=i,none,none", 1, Action::Throttle, Key::Up},
      {"throttle", 1, Action::Throttle, Key::Up},
      {"throttle=hyperspace,w,none", 1, Action::Throttle, Key::Up},
      {"throttle=i,w;reset=zz,none,none", 1, Action::Throttle, Key::I},  // the good one holds
      {"throttle=i", 0, Action::Throttle, Key::I},                       // slots left off are empty
      {"throttle=space,none,none", 1, Action::Throttle, Key::Up},  // clashes with the handbrake
      {"throttle=f12,none,none", 1, Action::Throttle, Key::Up},
      {";;throttle=i,none,none;;", 0, Action::Throttle, Key::I},
  };
  for (const Case& c : cases) {
    Bindings::reset();
    const std::vector<std::string> problems = Bindings::load(c.text);
    EXPECT_EQ(problems.size(), c.problems) << c.text;
    for (const std::string& p : problems) EXPECT_EQ(p.find('\n'), std::string::npos) << p;
    EXPECT_EQ(Bindings::get(c.action, BindSlot::Key), c.key) << c.text;
    // Whatever was read, no two actions heard together share a key.
    for (const sc::ActionInfo& info : Bindings::actions())
      for (BindSlot s : {BindSlot::Key, BindSlot::AltKey, BindSlot::Pad}) {
        const Key k = Bindings::get(info.action, s);
        if (k == Bindings::kNone) continue;
        // Same unbind and bind as in the first test: if another action heard at the same time held
        // this key, the second bind would be refused.
        ASSERT_EQ(Bindings::bind(info.action, s, Bindings::kNone), "");
        EXPECT_EQ(Bindings::bind(info.action, s, k), "") << c.text << ": " << info.id;
      }
  }
}

TEST_F(BindingsTest, every_key_has_a_name_that_reads_back_and_a_label) {
  for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
    const auto k = static_cast<Key>(i);
    // Starts as a value that is no key, so a lookup that reports success without writing a result
    // fails the comparison.
    Key back = Key::Count;
    ASSERT_TRUE(sc::Input::keyFromName(sc::Input::keyName(k), back)) << i;
    EXPECT_EQ(back, k) << sc::Input::keyName(k);
    EXPECT_FALSE(sc::Input::keyLabel(k).empty()) << sc::Input::keyName(k);
  }
}

}  // namespace
