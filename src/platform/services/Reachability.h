#pragma once
// Is the network reachable? The only distinction the game makes is "not reachable" against
// any kind of reachable. The machine's real state counts unless an override is set
// (--network on|off, or a scenario's "network").
#include <optional>

namespace sc {

class Reachability {
public:
  static bool reachable();
  // nullopt: ask the machine.
  static void setOverride(std::optional<bool> value);
  static std::optional<bool> override();
  // An interface that is up with a route beyond loopback counts as reachable.
  static bool machineReachable();
};

}  // namespace sc
