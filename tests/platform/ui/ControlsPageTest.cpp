/*
 * Exercises the controls page, which lists the actions with three binding cells each and lets a
 * cell be rebound by pressing a key. The fixture builds a page on a canvas, starting from the
 * default bindings. Tests start a rebind by cell number, send keys through Input, run frames, and
 * then compare the shared Bindings with the text shown. While a cell waits, the page's waiting
 * state and the capturing flag in Bindings go up and down together.
 */
#include "platform/input/Bindings.h"
#include "platform/input/Input.h"
#include "platform/input/Pointer.h"
#include "platform/scene/GameObject.h"
#include "platform/services/Installed.h"
#include "platform/services/Toast.h"
#include "platform/ui/ButtonShortcuts.h"
#include "platform/ui/ControlsPage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/Widgets.h"
#include "support/TestWorld.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using sc::Action;
using sc::Bindings;
using sc::BindSlot;
using sc::Key;

// Packs an action and a slot into the one number Rebind() takes: action 4 with slot 2 gives 4 * 3
// + 2 = 14. The numbers stay distinct only while slots run from 0 to 2.
int cell(Action a, BindSlot s) { return int(a) * 3 + int(s); }

class ControlsPageTest : public sctest::TestWorld {
protected:
  ControlsPageTest() : toast_(std::make_unique<sc::Toast>()) {
    sc::Input::reset();
    sc::Pointer::reset();
    // Bindings outlive a test, so a key bound in one would change the defaults the next one
    // expects.
    Bindings::reset();
    sc::GameObject& canvas = world.createObject("Canvas");
    canvas.addComponent<sc::Canvas>();
    sc::GameObject& o = world.createObject("Controls", &canvas);
    auto& r = o.addComponent<sc::UIRect>();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    page = &o.addComponent<sc::ControlsPage>();
    frames(1);
  }
  ~ControlsPageTest() override {
    sc::Input::reset();
    Bindings::reset();
  }
  void tap(Key k) {
    sc::Input::setKey(k, true);
    frames(1);
    sc::Input::setKey(k, false);
    // A second frame runs with the key up, so the page has seen the whole tap before anything is
    // checked.
    frames(1);
  }
  // The label the page shows in a cell.
  std::string shown(Action a, BindSlot s) {
    // Cells are found by object name, the action's id plus the slot's word, and the text sits on
    // the cell's first child.
    const std::string name = std::string(Bindings::info(a).id) + " " +
                             (s == BindSlot::Key      ? "KEY"
                              : s == BindSlot::AltKey ? "SECOND"
                                                      : "PAD");
    sc::GameObject* c = world.findAny(name);
    // A missing cell gives a text no binding shows, so the comparison fails with a message instead
    // of using a null pointer.
    if (!c || c->transform().children().empty()) return "?";
    return c->transform().children()[0]->gameObject().getComponent<sc::Text>()->text;
  }
  sc::Installed<sc::Toast> toast_;
  sc::ControlsPage* page = nullptr;
};

TEST_F(ControlsPageTest, every_action_has_a_row_of_three_cells_showing_its_bindings) {
  for (const sc::ActionInfo& info : Bindings::actions()) {
    ASSERT_NE(world.findAny(std::string(info.id)), nullptr) << info.id;
    for (BindSlot s : {BindSlot::Key, BindSlot::AltKey, BindSlot::Pad})
      EXPECT_EQ(shown(info.action, s), page->cellText(info.action, s)) << info.id;
  }
  EXPECT_EQ(shown(Action::Throttle, BindSlot::Key), "Up");
  EXPECT_EQ(shown(Action::Throttle, BindSlot::Pad), "Pad RT");
  // A dash stands for a slot with nothing bound.
  EXPECT_EQ(shown(Action::Handbrake, BindSlot::AltKey), "-");
}

TEST_F(ControlsPageTest, a_cell_waits_for_the_next_key_and_binds_it) {
  page->Rebind(cell(Action::Throttle, BindSlot::Key));
  EXPECT_TRUE(page->waiting());
  EXPECT_TRUE(Bindings::capturing());
  EXPECT_NE(world.findAny("Controls Prompt")->getComponent<sc::Text>()->text.find("throttle"),
            std::string::npos);
  tap(Key::I);
  EXPECT_FALSE(page->waiting());
  EXPECT_FALSE(Bindings::capturing());
  EXPECT_EQ(Bindings::get(Action::Throttle, BindSlot::Key), Key::I);
  EXPECT_EQ(shown(Action::Throttle, BindSlot::Key), "I");

  page->Rebind(cell(Action::BrakeReverse, BindSlot::Pad));
  tap(Key::GamepadLeftShoulder);
  EXPECT_EQ(Bindings::get(Action::BrakeReverse, BindSlot::Pad), Key::GamepadLeftShoulder);
}

TEST_F(ControlsPageTest, a_clash_is_told_in_a_toast_and_the_page_keeps_waiting) {
  page->Rebind(cell(Action::Throttle, BindSlot::Key));
  // Space already belongs to the handbrake, so it is refused: the cell keeps Up and goes on
  // waiting until a free key arrives.
  tap(Key::Space);
  ASSERT_FALSE(sc::Toast::current().texts().empty());
  EXPECT_NE(sc::Toast::current().texts().back().find("handbrake"), std::string::npos);
  EXPECT_TRUE(page->waiting());
  EXPECT_EQ(Bindings::get(Action::Throttle, BindSlot::Key), Key::Up);
  tap(Key::I);
  EXPECT_EQ(Bindings::get(Action::Throttle, BindSlot::Key), Key::I);
}

TEST_F(ControlsPageTest, esc_a_click_or_closing_the_page_gives_up_waiting_and_changes_nothing) {
  const std::vector<std::string> ways = {"esc", "click", "close"};
  for (const std::string& way : ways) {
    // Opened each round, since one of the ways leaves the page closed.
    page->Open();
    page->Rebind(cell(Action::Reset, BindSlot::Key));
    frames(1);
    if (way == "esc") tap(Key::Escape);
    if (way == "click") {
      sc::Pointer::set(true, {3, 3});
      frames(1);
      // Only sets the pointer up; the frame shared by all three ways, further down, is the one
      // that sees it.
      sc::Pointer::set(false, {3, 3});
    }
    if (way == "close") page->Close();
    frames(1);
    EXPECT_FALSE(page->waiting()) << way;
    EXPECT_FALSE(Bindings::capturing()) << way;
    EXPECT_EQ(Bindings::get(Action::Reset, BindSlot::Key), Key::R) << way;
  }
}

TEST_F(ControlsPageTest, the_press_that_starts_waiting_is_not_taken_as_the_key) {
  sc::Input::setKey(Key::Enter, true);
  frames(1);  // Enter went down this frame, as when the focus pressed the cell
  page->Rebind(cell(Action::Confirm, BindSlot::AltKey));
  // Enter is still down in this frame and goes up in the next. Neither may bind it, because its
  // press came before the wait began.
  frames(1);
  sc::Input::setKey(Key::Enter, false);
  frames(1);
  EXPECT_TRUE(page->waiting());
  EXPECT_EQ(Bindings::get(Action::Confirm, BindSlot::AltKey), Bindings::kNone);
}

TEST_F(ControlsPageTest, reset_to_defaults_puts_every_cell_back) {
  // bind() returns the reason for a refusal, so an empty string means the key was taken.
  ASSERT_EQ(Bindings::bind(Action::Throttle, BindSlot::Key, Key::I), "");
  frames(1);
  EXPECT_EQ(shown(Action::Throttle, BindSlot::Key), "I");
  page->ResetDefaults();
  frames(1);
  EXPECT_EQ(shown(Action::Throttle, BindSlot::Key), "Up");
  // With every binding at its default there is nothing to save, which covers the cells not looked
  // at here.
  EXPECT_EQ(Bindings::save(), "");
}

TEST_F(ControlsPageTest, the_help_page_shows_the_same_table_and_binds_nothing) {
  sc::GameObject& o = world.createObject("Help");
  // The object is switched off while it is put together, so the page first becomes active with
  // editable already false.
  o.setActive(false);
  o.addComponent<sc::UIRect>();
  auto& help = o.addComponent<sc::ControlsPage>();
  help.editable = false;
  o.setActive(true);
  frames(1);
  help.Rebind(cell(Action::Throttle, BindSlot::Key));
  EXPECT_FALSE(help.waiting());
  tap(Key::I);
  EXPECT_EQ(Bindings::get(Action::Throttle, BindSlot::Key), Key::Up);
}

}  // namespace
