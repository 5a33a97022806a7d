#include "app/ControlsStore.h"

#include "core/DesktopKeys.h"
#include "platform/input/Bindings.h"
#include "platform/services/Log.h"

namespace app {
namespace {

// The one place that knows which store holds the bindings.
std::string readStored() { return game::desktop::controls.get(); }
void writeStored(const std::string& text) { game::desktop::controls.set(text); }

}  // namespace

std::vector<std::string> useStoredControls() {
  std::vector<std::string> problems = sc::Bindings::load(readStored());
  for (const std::string& p : problems) sc::logError(p);
  sc::Bindings::setSaver(writeStored);
  return problems;
}

}  // namespace app
