#pragma once
// A "quit to desktop?" dialog: Open and Close show and hide its own object, Quit asks the
// application to end (at the end of the frame, as the main menu's exit does).
#include "platform/scene/Component.h"

namespace sc {

class QuitDialog : public Component {
public:
  static void describe(TypeBuilder<QuitDialog>& t);
  void Open();
  void Close();
  void Quit();
};

}  // namespace sc
