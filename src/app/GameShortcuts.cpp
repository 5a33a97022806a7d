#include "app/GameShortcuts.h"

#include "platform/ui/ButtonShortcuts.h"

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

void bindGameShortcuts(sc::ButtonShortcuts& shortcuts) {
  shortcuts.bind(sc::Key::Escape, backButtons());
  shortcuts.bind(sc::Key::GamepadB, backButtons());
  shortcuts.bind(sc::Key::GamepadStart, escapeButtons());
  shortcuts.bind(sc::Key::Enter, confirmButtons());
  shortcuts.bind(sc::Key::GamepadA, confirmButtons());
}

}  // namespace app
