/*
 * Forwards presses on an ad to the ad service, and does nothing when the current service is not a
 * SimulatedAdNetwork.
 */
#include "platform/services/AdPanel.h"

#include "platform/services/SimulatedAdNetwork.h"

namespace sc {

void AdPanel::describe(TypeBuilder<AdPanel>& t) {
  t.field("format", &AdPanel::format)
      .field("showId", &AdPanel::showId)
      .op("Click", &AdPanel::Click)
      .op("Close", &AdPanel::Close);
}

void AdPanel::Click() {
  auto* net = dynamic_cast<SimulatedAdNetwork*>(&AdService::current());
  // A format text that names no format gives no value, and the click is dropped.
  const auto f = adFormatNamed(format);
  if (net && f) net->click(*f);
}

void AdPanel::Close() {
  if (auto* net = dynamic_cast<SimulatedAdNetwork*>(&AdService::current()))
    net->closeShown(static_cast<std::uint64_t>(showId));
}

SC_REGISTER_COMPONENT(AdPanel)

}  // namespace sc
