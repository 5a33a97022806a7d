#include "platform/scene/VectorText.h"

#include <cmath>
#include <cstdio>

namespace sc {
namespace {
// Rounded half away from zero to two decimals; adding 0 turns -0 into 0, so a value that rounds
// to nothing never prints as "-0.00".
double rounded(float x) { return std::round(static_cast<double>(x) * 100.0) / 100.0 + 0.0; }
}  // namespace

std::string toText(glm::vec3 v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", rounded(v.x), rounded(v.y), rounded(v.z));
  return buf;
}

}  // namespace sc
