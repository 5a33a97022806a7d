#pragma once
#include "app/Session.h"

#include <functional>
#include <optional>

namespace app {

// Runs frames of dt on the virtual clock until frames have run (if given) or the game quits.
// Returns the number of frames run. frameTime, when given, is told each frame's dt before the
// frame runs and returns the one to run it on (a recorder notes it, a replay answers its own).
long runHeadless(Session& session, std::optional<long> frames, double dt,
                 const std::function<double(double)>& frameTime = {});

}  // namespace app
