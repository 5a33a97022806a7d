/*
 * Registers Open, Close and Quit as named operations; the first two switch the whole object, so
 * its children appear and vanish with it.
 */
#include "platform/ui/QuitDialog.h"

#include "platform/scene/GameObject.h"
#include "platform/services/App.h"

namespace sc {

void QuitDialog::describe(TypeBuilder<QuitDialog>& t) {
  t.op("Open", &QuitDialog::Open).op("Close", &QuitDialog::Close).op("Quit", &QuitDialog::Quit);
}

void QuitDialog::Open() { gameObject().setActive(true); }

void QuitDialog::Close() { gameObject().setActive(false); }

void QuitDialog::Quit() { App::quit(); }

SC_REGISTER_COMPONENT(QuitDialog)

}  // namespace sc
