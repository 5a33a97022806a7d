// The pause panel's help page and its way out to the desktop, by keys, in the shipped mission.
#include "app/WindowKeysRig.h"
#include "platform/services/App.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Widgets.h"

namespace {

class PauseQuit : public apptest::WindowKeysRig {
protected:
  // The quit request is read through static calls on App, so it outlives the fixture. Clearing it
  // here keeps the Yes press of one test from showing up as a pending quit in the next.
  ~PauseQuit() override { sc::App::resetQuit(); }
  void paused() {
    loadMission(1);
    untilTheMissionRuns();
    tap(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(active("PausePanel"));
  }
  // A missing focus comes back as "none", so a test can compare it like a name and the null
  // component is not dereferenced.
  std::string focused() {
    sc::Component* b = world.system<sc::FocusNavigator>().focused();
    return b ? b->gameObject().name() : "none";
  }
};

TEST_F(PauseQuit, quit_asks_first_then_yes_quits_and_no_or_esc_goes_back_to_the_pause) {
  paused();
  // The keys' way there: the pause panel has no ok, so the first key shows the focus.
  tap(SDL_SCANCODE_TAB);
  ASSERT_EQ(focused(), "ResumeButton");
  for (const char* step :
       {"PauseRestartButton", "PauseHomeButton", "PauseHelpButton", "PauseQuitButton"}) {
    tap(SDL_SCANCODE_TAB);
    EXPECT_EQ(focused(), step);
  }
  tap(SDL_SCANCODE_RETURN);
  ASSERT_TRUE(active("PauseQuitDialog"));
  EXPECT_FALSE(sc::App::quitRequested()) << "one press only asks";
  frames(1);
  EXPECT_EQ(focused(), "none") << "Enter alone does not say yes";
  tap(SDL_SCANCODE_RETURN);
  EXPECT_FALSE(sc::App::quitRequested());
  tap(SDL_SCANCODE_ESCAPE);
  EXPECT_FALSE(active("PauseQuitDialog"));
  EXPECT_TRUE(active("PausePanel")) << "Esc closes the dialog, not the pause";

  struct Way {
    const char* button;
    bool quits;
  };
  // No has to come first: it closes the dialog and leaves the quit flag clear, so the second pass
  // can press PauseQuitButton again. After Yes the flag stays true, and a later No could not be
  // told from it.
  for (const Way& w : {Way{"PauseQuitNoButton", false}, Way{"PauseQuitYesButton", true}}) {
    ASSERT_TRUE(world.findAny("PauseQuitButton")->getComponent<sc::Button>()->press());
    frames(1);
    ASSERT_TRUE(world.findAny(w.button)->getComponent<sc::Button>()->press());
    frames(1);
    EXPECT_EQ(sc::App::quitRequested(), w.quits) << w.button;
    EXPECT_EQ(active("PauseQuitDialog"), w.quits) << w.button;
  }
}

TEST_F(PauseQuit, the_help_page_lists_the_controls_over_the_pause_and_esc_closes_it) {
  paused();
  ASSERT_TRUE(world.findAny("PauseHelpButton")->getComponent<sc::Button>()->press());
  frames(1);
  ASSERT_TRUE(active("PauseHelpPanel"));
  // The row's first child holds the text of the bound key, here "Up" for throttle.
  const sc::GameObject* row = world.findAny("throttle KEY");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->transform().children()[0]->gameObject().getComponent<sc::Text>()->text, "Up");
  EXPECT_EQ(row->getComponent<sc::Button>(), nullptr) << "the help page rebinds nothing";
  tap(SDL_SCANCODE_ESCAPE);
  EXPECT_FALSE(active("PauseHelpPanel"));
  EXPECT_TRUE(active("PausePanel"));
  // The time scale is still 0 once the help page is gone, so closing it did not resume the
  // mission.
  EXPECT_EQ(timeScale(), 0.0);
}

}  // namespace
