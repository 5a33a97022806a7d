/*
 * Checks that a key label fills its format with the names of the keys bound to an action and
 * writes the result to the Text on the same object. Rebinding changes the shown text by the next
 * frame. The bindings are shared static state, so the fixture resets them before and after each
 * test.
 */
#include "platform/input/Bindings.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/KeyLabel.h"
#include "platform/ui/Widgets.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

namespace {

class KeyLabelTest : public sctest::TestWorld {
protected:
  KeyLabelTest() { sc::Bindings::reset(); }
  ~KeyLabelTest() override { sc::Bindings::reset(); }
  sc::Text& labelled(const std::string& action, const std::string& format = "{keys}") {
    sc::GameObject& o = world.createObject(action);
    // The object stays inactive until the action and format are set, so the label does not become
    // active with its fields still unset.
    o.setActive(false);
    auto& t = o.addComponent<sc::Text>();
    t.text = "as written";
    auto& k = o.addComponent<sc::KeyLabel>();
    k.action = action;
    k.format = format;
    o.setActive(true);
    return t;
  }
};

TEST_F(KeyLabelTest, a_label_names_the_bound_keys_and_follows_a_rebind) {
  struct Case {
    const char* action;
    const char* format;
    const char* shown;
  };
  const std::vector<Case> cases = {
      {"steer_left", "{keys}", "A / LEFT"},
      {"throttle", "{keys}", "W / UP"},
      {"reset", "{keys}  RESET", "R  RESET"},
      {"warp", "{keys}", "as written"},  // names no action: left as the scene wrote it
  };
  std::vector<sc::Text*> texts;
  for (const Case& c : cases) texts.push_back(&labelled(c.action, c.format));
  frames(1);
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(texts[i]->text, cases[i].shown) << cases[i].action;
  // Clearing AltKey takes away the A and leaves LEFT, so the label lists the alternative key
  // before the main one; clearing Key as well leaves the dash.
  ASSERT_EQ(sc::Bindings::bind(sc::Action::SteerLeft, sc::BindSlot::AltKey, sc::Bindings::kNone),
            "");
  ASSERT_EQ(sc::Bindings::bind(sc::Action::Reset, sc::BindSlot::Key, sc::Key::Backspace), "");
  frames(1);
  EXPECT_EQ(texts[0]->text, "LEFT");
  EXPECT_EQ(texts[2]->text, "BACKSPACE  RESET");
  ASSERT_EQ(sc::Bindings::bind(sc::Action::SteerLeft, sc::BindSlot::Key, sc::Bindings::kNone), "");
  frames(1);
  EXPECT_EQ(texts[0]->text, "-") << "nothing bound";
}

}  // namespace
