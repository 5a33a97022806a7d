#include "ambient/FireControl.h"

#include "platform/input/Input.h"

namespace game {

bool fireHeld() { return sc::Input::key(sc::Key::Mouse0) || sc::Input::key(sc::Key::Space); }

}  // namespace game
