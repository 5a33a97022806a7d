#pragma once
#include "app/Session.h"

#include <optional>

namespace app {

// Runs frames of dt on the virtual clock until frames have run (if given) or the game quits.
// Returns the number of frames run.
long runHeadless(Session& session, std::optional<long> frames, double dt);

}  // namespace app
