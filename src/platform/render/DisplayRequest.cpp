/*
 * Holds the requested display settings and a change counter; setting equal values leaves the
 * counter alone.
 */
#include "platform/render/DisplayRequest.h"

#include <algorithm>
#include <cstdlib>

namespace sc {
namespace {
DisplaySettings g_settings;
std::uint64_t g_version = 0;
}  // namespace

const DisplaySettings& DisplayRequest::current() { return g_settings; }

void DisplayRequest::set(const DisplaySettings& settings) {
  if (settings == g_settings) return;
  g_settings = settings;
  ++g_version;
}

std::uint64_t DisplayRequest::version() { return g_version; }

int DisplayRequest::nearestRenderScale(int percent) {
  int best = kRenderScales[0];
  // The strict comparison lets the earlier, smaller scale win a tie: 80 gives 75, not 85.
  for (int s : kRenderScales)
    if (std::abs(s - percent) < std::abs(best - percent)) best = s;
  return best;
}

}  // namespace sc
