// Scenario files: parse and check, as the runner does before anything plays. Any text must be
// accepted or refused with one line, never crash.
#include "FuzzSupport.h"
#include "app/ScenarioRunner.h"
#include "app/Session.h"
#include "platform/scene/ComponentType.h"
#include "platform/services/Log.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quietGame();
  static app::Session& session = *[] {
    sc::ComponentRegistry::get().all();
    auto* s = new app::Session;  // lives as long as the process: its world outlasts every input
    std::string error;
    if (!s->readScenes(error)) fuzz::fail("the shipped scene list: " + error);
    return s;
  }();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string refusal = app::checkScenario(text, "fuzz.json", session);
  if (refusal.find('\n') != std::string::npos) fuzz::fail("a refusal must be one line");
  sc::Log::clear();
  return 0;
}
