#pragma once
// Runs a scripted session headless and prints one JSON report on stdout (the scenario format
// is in docs/ARCHITECTURE.md). A malformed scenario is refused with one line on stderr naming
// the step, exit status 2, and the data directory left exactly as it was: the session runs on
// a staging copy that is written back only when every step has run.
#include "app/Options.h"

#include <string>

namespace app {

class Session;

int runScenario(const Options& opts);

// Reads and checks a scenario's text as runScenario does before anything plays (session: one
// whose scenes are read). Returns "" when it would be played, else the one-line refusal.
std::string checkScenario(const std::string& text, const std::string& name, Session& session);

}  // namespace app
