/*
 * Answers from the override when one is set; otherwise it reads the Linux route tables, IPv4
 * first, and looks up the state of each interface they name. Nothing is cached, so a change shows
 * at the next call.
 */
#include "platform/services/Reachability.h"

#include <fstream>
#include <sstream>
#include <string>

namespace sc {
namespace {
std::optional<bool> g_override;

bool interfaceUp(const std::string& name) {
  std::ifstream state("/sys/class/net/" + name + "/operstate");
  std::string s;
  if (!(state >> s)) return false;
  // Some virtual links report "unknown" while carrying traffic fine.
  return s == "up" || s == "unknown";
}

// A table that cannot be opened counts as having no routes. One usable interface ends the scan.
bool routesIn(const char* table, bool ipv6) {
  std::ifstream in(table);
  if (!in) return false;
  std::string line;
  if (!ipv6) std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    std::string iface;
    if (ipv6) {
      // dest destlen src srclen nexthop metric refcnt use flags iface
      std::string f;
      // Nine columns precede the name; a shorter line leaves iface empty and is skipped below.
      for (int i = 0; i < 9 && ls >> f; ++i) {
      }
      ls >> iface;
    } else {
      ls >> iface;
    }
    if (iface.empty() || iface == "lo") continue;
    if (interfaceUp(iface)) return true;
  }
  return false;
}

}  // namespace

bool Reachability::machineReachable() {
  return routesIn("/proc/net/route", false) || routesIn("/proc/net/ipv6_route", true);
}

bool Reachability::reachable() { return g_override ? *g_override : machineReachable(); }
void Reachability::setOverride(std::optional<bool> value) { g_override = value; }
std::optional<bool> Reachability::override() { return g_override; }

}  // namespace sc
