#include "app/ControlsStore.h"

#include "platform/input/Bindings.h"
#include "platform/services/Log.h"
#include "platform/store/Prefs.h"

namespace app {
namespace {

// The one place that knows which store holds the bindings.
std::string readStored() { return sc::Prefs::getString(kControlsKey); }
void writeStored(const std::string& text) { sc::Prefs::setString(kControlsKey, text); }

}  // namespace

std::vector<std::string> useStoredControls() {
  std::vector<std::string> problems = sc::Bindings::load(readStored());
  for (const std::string& p : problems) sc::logError(p);
  sc::Bindings::setSaver(writeStored);
  return problems;
}

}  // namespace app
