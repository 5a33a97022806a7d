#pragma once
// Runs a scripted session headless and prints one JSON report on stdout (the scenario format
// is in docs/ARCHITECTURE.md). A malformed scenario is refused with one line on stderr naming
// the step, exit status 2, and the data directory left exactly as it was: the session runs on
// a staging copy that is written back only when every step has run.
#include "app/Options.h"

namespace app {

int runScenario(const Options& opts);

}  // namespace app
