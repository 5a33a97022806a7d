/*
 * Checks keys that press on-screen buttons by the name of the operation a button runs. A name is
 * an operation, optionally with a class before it and a text argument after it, and a key holds a
 * list of names in order of preference. The tests cover how a name is matched to a binding, how a
 * name is checked against the registered components, and which of several buttons a key ends up
 * pressing. The buttons call a journaling component on the Target object, so the order of calls
 * can be compared.
 */
#include "platform/input/Input.h"
#include "platform/input/Pointer.h"
#include "platform/ui/ButtonShortcuts.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/Widgets.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

namespace {

// A panel's worth of operations, journaled; Pause brings up its panel as a game's pause would.
class ShortcutPanel : public sc::Component {
public:
  std::vector<std::string> calls;
  // May be empty: Pause and Resume journal their call either way and touch the panel only when one
  // is set.
  sc::Ref<sc::GameObject> panel;
  static void describe(sc::TypeBuilder<ShortcutPanel>& t) {
    t.op("Pause", &ShortcutPanel::Pause);
    t.op("Resume", &ShortcutPanel::Resume);
    t.op("OK", &ShortcutPanel::OK);
    t.op("BtnAction", &ShortcutPanel::BtnAction);
  }
  void Pause() {
    calls.push_back("Pause");
    if (panel) panel->setActive(true);
  }
  void Resume() {
    calls.push_back("Resume");
    if (panel) panel->setActive(false);
  }
  void OK() { calls.push_back("OK"); }
  void BtnAction(std::string a) { calls.push_back("BtnAction " + a); }
};
SC_REGISTER_COMPONENT(ShortcutPanel)

class LoudShortcutPanel : public ShortcutPanel {
public:
  // Adds no operations of its own. Naming the base is what lets its inherited operations be found
  // under either class name.
  static void describe(sc::TypeBuilder<LoudShortcutPanel>& t) { t.base<ShortcutPanel>(); }
};
SC_REGISTER_COMPONENT(LoudShortcutPanel)

// Buttons on a 1920x1080 canvas, so pixels are canvas units.
class ButtonShortcutsTest : public sctest::TestWorld {
protected:
  // Keys and pointer are shared state, so both are reset before the world is set up and again in
  // the destructor.
  ButtonShortcutsTest() {
    sc::Pointer::reset();
    sc::Input::reset();
    canvas_ = &world.createObject("Canvas");
    canvas_->addComponent<sc::Canvas>();
    target_ = &world.createObject("Target").addComponent<ShortcutPanel>();
    shortcuts_ = &world.system<sc::ButtonShortcuts>();
  }
  ~ButtonShortcutsTest() override {
    sc::Pointer::reset();
    sc::Input::reset();
  }

  sc::GameObject& box(const char* name, glm::vec2 centre, glm::vec2 size,
                      sc::GameObject* parent = nullptr) {
    sc::GameObject& o = world.createObject(name, parent ? parent : canvas_);
    auto& r = o.addComponent<sc::UIRect>();
    r.anchorMin = r.anchorMax = {0, 0};
    r.position = centre;
    r.size = size;
    // The image gives the box a surface that can take or block clicks, which the covering panels
    // below depend on.
    o.addComponent<sc::Image>();
    return o;
  }
  sc::Button& button(const char* name, glm::vec2 centre, const std::string& op, sc::OpArg arg = {},
                     sc::GameObject* parent = nullptr) {
    // Every button is 200 by 100, which the cases at the screen's edge count on.
    auto& b = box(name, centre, {200, 100}, parent).addComponent<sc::Button>();
    b.onClick.push_back({target_->handle(), op, std::move(arg)});
    return b;
  }
  // A key tapped between frames, then one frame run.
  void tap(sc::Key k) {
    sc::Input::setKey(k, true);
    frames(1);
    // The key goes up after the frame and no further frame is run here. Two taps in a row of the
    // same key therefore put its up and its down before the same frame, and must still count as a
    // new press.
    sc::Input::setKey(k, false);
  }
  std::vector<std::string>& calls() { return target_->calls; }

  sc::GameObject* canvas_ = nullptr;
  ShortcutPanel* target_ = nullptr;
  sc::ButtonShortcuts* shortcuts_ = nullptr;
};

TEST_F(ButtonShortcutsTest, a_name_matches_an_operation_its_class_and_its_string_argument) {
  auto& loud = world.createObject("Loud").addComponent<LoudShortcutPanel>();
  struct Case {
    std::string op;
    sc::OpArg arg;
    bool onSubclass;
    const char* name;
    bool matches;
  };
  const std::vector<Case> cases = {
      {"Pause", {}, false, "Pause", true},
      {"Pause", {}, false, "pAUSE", true},
      {"Pause", {}, false, "Paused", false},
      {"Pause", {}, false, "ShortcutPanel.Pause", true},
      {"Pause", {}, true, "ShortcutPanel.Pause", true},  // a subclass is one too
      {"Pause", {}, false, "LoudShortcutPanel.Pause", false},
      {"Pause", {}, false, "UIManager.Pause", false},
      {"BtnAction", sc::OpArg::of("pause"), false, "BtnAction:pause", true},
      {"BtnAction", sc::OpArg::of("Pause"), false, "btnaction:PAUSE", true},
      {"BtnAction", sc::OpArg::of("resume"), false, "BtnAction:pause", false},
      {"BtnAction", sc::OpArg::of("pause"), false, "BtnAction", true},  // any argument
      {"BtnAction", sc::OpArg::of(3), false, "BtnAction:3", false},     // strings only
      {"BtnAction", sc::OpArg::of("pause"), false, "ShortcutPanel.BtnAction:pause", true},
  };
  for (const Case& c : cases) {
    // Each case builds a loose binding with no button around it, since matching looks only at the
    // target, the operation and the argument.
    const sc::Binding b{c.onSubclass ? loud.handle() : target_->handle(), c.op, c.arg};
    EXPECT_EQ(sc::ButtonShortcuts::matches(b, c.name), c.matches) << c.op << " vs " << c.name;
  }
  // A binding whose target is gone has no class to match.
  const sc::Binding gone{{}, "Pause", {}};
  // The operation's name is enough for a match here, as the target is only needed when the name
  // asks for a class.
  EXPECT_TRUE(sc::ButtonShortcuts::matches(gone, "Pause"));
  EXPECT_FALSE(sc::ButtonShortcuts::matches(gone, "ShortcutPanel.Pause"));
}

// An empty problem means the name is usable. No world is made here: names are judged by the
// registered classes alone, so a shortcut can be checked before any object that answers it exists.
TEST(ButtonShortcutNames, a_name_must_be_a_registered_operation_and_its_argument_a_text) {
  struct Case {
    const char* name;
    const char* problem;
  } cases[] = {
      {"Pause", ""},
      {"shortcutpanel.pAUSE", ""},
      {"LoudShortcutPanel.OK", ""},  // declared by its base class
      {"ShortcutPanel.BtnAction:pause", ""},
      {"BtnAction:anything", ""},
      {"Paused", "\"Paused\": any class has no operation Paused"},
      {"Ghost.Pause", "\"Ghost.Pause\": no component class is called Ghost"},
      {"ShortcutPanel.Bump",
       "\"ShortcutPanel.Bump\": ShortcutPanel (or a subclass) has no operation Bump"},
      {"OK:now", "\"OK:now\": OK of any class takes no text argument"},
      {"Probe.Add:3", "\"Probe.Add:3\": Add of Probe (or a subclass) takes no text argument"},
      {"", "\"\" names no operation"},
      {"ShortcutPanel.:pause", "\"ShortcutPanel.:pause\" names no operation"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sc::ButtonShortcuts::problemWith(c.name), c.problem) << c.name;
}

TEST_F(ButtonShortcutsTest, escape_pauses_and_then_resumes_from_the_panel_that_covers_the_button) {
  button("PauseButton", {100, 1000}, "Pause");
  sc::GameObject& panel = box("PausePanel", {960, 540}, {1920, 1080});
  button("ResumeButton", {960, 540}, "Resume", {}, &panel);
  panel.setActive(false);
  target_->panel = &panel;
  // Resume comes first, yet the first press pauses: the Resume button is hidden with its panel, so
  // the search falls through to Pause. Once the panel is up, it covers the Pause button and Resume
  // answers.
  shortcuts_->bind(sc::Key::Escape, {"Resume", "Pause"});
  shortcuts_->bind(sc::Key::GamepadStart, {"Resume", "Pause"});

  tap(sc::Key::Escape);
  tap(sc::Key::Escape);
  tap(sc::Key::GamepadStart);
  EXPECT_EQ(calls(), (std::vector<std::string>{"Pause", "Resume", "Pause"}));
  EXPECT_TRUE(panel.activeSelf());
  // Both in the same frame: one press, not a pause and its resume.
  sc::Input::setKey(sc::Key::Escape, true);
  sc::Input::setKey(sc::Key::GamepadStart, true);
  // Three frames with both keys down add one call to the three before. The panel was open after
  // the last Pause, so that call is a Resume.
  frames(3);  // held keys press once
  EXPECT_EQ(calls().size(), 4u);
  EXPECT_EQ(calls().back(), "Resume");
}

TEST_F(ButtonShortcutsTest, a_key_presses_only_a_button_a_tap_could_reach) {
  struct Case {
    const char* name;
    // Plain function pointers suffice, as the changes capture nothing and get the objects they
    // alter as arguments.
    void (*change)(sc::GameObject& button, sc::GameObject& cover);
    bool pressed;
  };
  const std::vector<Case> cases = {
      {"shown and uncovered", [](sc::GameObject&, sc::GameObject&) {}, true},
      {"hidden", [](sc::GameObject& b, sc::GameObject&) { b.setActive(false); }, false},
      {"not interactable",
       [](sc::GameObject& b, sc::GameObject&) {
         b.getComponent<sc::Button>()->interactable = false;
       },
       false},
      {"button switched off",
       [](sc::GameObject& b, sc::GameObject&) { b.getComponent<sc::Button>()->setEnabled(false); },
       false},
      {"under a panel", [](sc::GameObject&, sc::GameObject& c) { c.setActive(true); }, false},
      {"under a panel that lets clicks through",
       [](sc::GameObject&, sc::GameObject& c) {
         c.setActive(true);
         c.getComponent<sc::Image>()->raycastTarget = false;
       },
       true},
      {"moved off the screen",
       [](sc::GameObject& b, sc::GameObject&) {
         // The button is 200 wide, so around x 2100 it spans 2000 to 2200, wholly past the 1920
         // edge.
         b.getComponent<sc::UIRect>()->position = {2100, 540};
       },
       false},
      {"half off the screen, centre on it",
       [](sc::GameObject& b, sc::GameObject&) {
         // Here it spans 1800 to 2000. Part of it is cut off, but its centre at 1900 is still on
         // the screen.
         b.getComponent<sc::UIRect>()->position = {1900, 540};
       },
       true},
  };
  shortcuts_->bind(sc::Key::Enter, {"OK"});
  for (const Case& c : cases) {
    sc::GameObject& ok = button("OkButton", {960, 540}, "OK").gameObject();
    // Made after the button, so it lies on top, and larger than it, so it hides it entirely once
    // switched on. It starts off, which leaves the button open unless a case says otherwise.
    sc::GameObject& cover = box("Cover", {960, 540}, {600, 400});
    cover.setActive(false);
    c.change(ok, cover);
    calls().clear();
    tap(sc::Key::Enter);
    EXPECT_EQ(calls().size(), c.pressed ? 1u : 0u) << c.name;
    // find() only looks and presses nothing; it must agree with what the key did.
    EXPECT_EQ(shortcuts_->find({"OK"}) != nullptr, c.pressed) << c.name;
    world.destroy(ok);
    world.destroy(cover);
    // The frame lets the destroyed boxes go and sees the key up, so neither an old button nor a
    // held key affects the next case.
    frames(1);
  }
}

TEST_F(ButtonShortcutsTest, earlier_names_win_and_then_the_topmost_button) {
  button("Continue", {400, 300}, "BtnAction", sc::OpArg::of("next"));
  button("OkBack", {1200, 300}, "OK");
  // The two OK buttons do not overlap (1100 to 1300 and 1400 to 1600), so topmost here means drawn
  // later, not lying over the other.
  button("OkFront", {1500, 300}, "OK");
  shortcuts_->bind(sc::Key::Enter, {"OK", "BtnAction:next"});
  tap(sc::Key::Enter);
  EXPECT_EQ(shortcuts_->find({"OK"})->gameObject().name(), "OkFront");
  shortcuts_->bind(sc::Key::Enter, {"BtnAction:next", "OK"});  // a new bind replaces the old
  tap(sc::Key::Enter);
  EXPECT_EQ(calls(), (std::vector<std::string>{"OK", "BtnAction next"}));
  // press() hands back the button it pressed, or null when no reachable button answers any of the
  // names.
  EXPECT_EQ(shortcuts_->press({"Resume"}), nullptr) << "nothing answers";
}

}  // namespace
