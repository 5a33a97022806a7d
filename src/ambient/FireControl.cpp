/*
 * Merges two input sources into one held state, polled per call.
 */
#include "ambient/FireControl.h"

#include "platform/input/Bindings.h"

namespace game {

bool fireHeld() { return sc::Input::key(sc::Key::Mouse0) || sc::Bindings::held(sc::Action::Spray); }

}  // namespace game
