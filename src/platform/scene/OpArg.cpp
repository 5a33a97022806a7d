/*
 * Writes an operation's argument as text: 3.0 gives "3", 2.5 gives "2.5", and whole numbers from
 * 1e15 up go through %g.
 */
#include "platform/scene/OpArg.h"

#include <cmath>
#include <cstdio>

namespace sc {

std::string OpArg::describe() const {
  switch (kind) {
    case Kind::None: return {};
    case Kind::String: return text;
    case Kind::Number: {
      char buf[64];
      if (std::floor(number) == number && std::abs(number) < 1e15)
        std::snprintf(buf, sizeof buf, "%.0f", number);
      else
        std::snprintf(buf, sizeof buf, "%g", number);
      return buf;
    }
  }
  return {};
}

}  // namespace sc
