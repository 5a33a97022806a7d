/*
 * The journal and the filter are function-local statics, shared by the Probes of a process and
 * kept until a test clears them; note is where the hooks and Say meet both.
 */
#include "support/Probe.h"

#include <algorithm>

namespace sctest {

std::vector<std::string>& Probe::journal() {
  static std::vector<std::string> j;
  return j;
}

std::vector<std::string>& Probe::filter() {
  static std::vector<std::string> f;
  return f;
}

void Probe::describe(sc::TypeBuilder<Probe>& t) {
  t.field("label", &Probe::label)
      .field("counter", &Probe::counter)
      .field("other", &Probe::other)
      .op("Bump", &Probe::Bump)
      .op("Say", &Probe::Say)
      .op("Add", &Probe::Add);
}

void Probe::note(const std::string& hook) {
  const auto& f = filter();
  if (f.empty() || std::find(f.begin(), f.end(), hook) != f.end())
    journal().push_back(label + ":" + hook);
  // Runs even when the filter kept the hook out of the journal.
  if (onHook) onHook(*this, hook);
}

SC_REGISTER_COMPONENT(Probe)

}  // namespace sctest
