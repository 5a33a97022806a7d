#include "app/GameShortcuts.h"

#include "platform/scene/World.h"
#include "platform/ui/ButtonShortcuts.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/UiInputSystem.h"

namespace app {

const std::vector<std::string>& pauseButtons() {
  static const std::vector<std::string> names = {"Pause", "BtnAction:pause"};
  return names;
}

const std::vector<std::string>& escapeButtons() {
  // Resume first: the pause button may still be active under the pause panel.
  static const std::vector<std::string> names = {"Resume", "BtnAction:resume", "Pause",
                                                 "BtnAction:pause"};
  return names;
}

const std::vector<std::string>& backButtons() {
  // The ad first: while it is up it covers every other button, and its close control only
  // shows once the ad has run. A dialog's own way out comes before the panel under it.
  static const std::vector<std::string> names = {"AdPanel.Close",
                                                 "QuitDialog.Close",
                                                 "MainMenu.CloseControls",
                                                 "UIManager.CloseHelp",
                                                 "Resume",
                                                 "BtnAction:resume",
                                                 "Pause",
                                                 "BtnAction:pause",
                                                 "MainMenu.OkSetting",
                                                 "MainMenu.No",
                                                 "UIManager.No",
                                                 "BtnActions:no",
                                                 "BtnActions:back",
                                                 "RobotLevelSelection.Close",
                                                 "BtnActions:backmm",
                                                 "LevelSelection.Back",
                                                 "MainMenu.Exit"};
  return names;
}

const std::vector<std::string>& confirmButtons() {
  // Never a yes: those spend cash or quit the game.
  static const std::vector<std::string> names = {"OK",
                                                 "OkHowToPlay",
                                                 "OkSetting",
                                                 "TabToContinue",
                                                 "SplashScreenoff",
                                                 "UIManager.Next",
                                                 "RobotLevelResults.Next",
                                                 "BtnAction:next",
                                                 "aumbulanceselect",
                                                 "Play"};
  return names;
}

const std::vector<std::string>& focusFirstButtons() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n = {"AdPanel.Close"};
    n.insert(n.end(), confirmButtons().begin(), confirmButtons().end());
    return n;
  }();
  return names;
}

const std::vector<std::string>& garageBrowseButtons(bool next) {
  static const std::vector<std::string> previous = {"BtnActions:previous"};
  static const std::vector<std::string> following = {"BtnActions:next"};
  return next ? following : previous;
}

void bindGameShortcuts(sc::ButtonShortcuts& shortcuts) {
  // By action, so a rebind on the controls page takes at once.
  shortcuts.bindAction(sc::Action::Back, backButtons());
  shortcuts.bindAction(sc::Action::Pause, escapeButtons());
  shortcuts.bindAction(sc::Action::Confirm, confirmButtons());
  // Left and right browse the garage's vehicles rather than move the focus off them.
  shortcuts.bindAction(sc::Action::MenuLeft, garageBrowseButtons(false));
  shortcuts.bindAction(sc::Action::MenuRight, garageBrowseButtons(true));
  // The robot's turn buttons turn it for as long as they are held.
  shortcuts.bindHeld(sc::Action::TurnLeft, {"Parking.LeftBtn"});
  shortcuts.bindHeld(sc::Action::TurnRight, {"Parking.RightBtn"});
}

sc::ButtonShortcuts& addWindowMenuInput(sc::World& world) {
  world.system<sc::UiInputSystem>();
  // Before the shortcuts: a Confirm that pressed the focused button is spent.
  world.system<sc::FocusNavigator>().setDefaultNames(focusFirstButtons());
  auto& shortcuts = world.system<sc::ButtonShortcuts>();
  bindGameShortcuts(shortcuts);
  return shortcuts;
}

}  // namespace app
