/*
 * Reports a failed check on stderr and ends the process, flushing first because abort need not
 * flush streams.
 */
#include "platform/scene/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace sc::detail {

void assertFailed(const char* condition, const char* message, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: %s (failed: %s)\n", file, line, message, condition);
  std::fflush(stderr);
  std::abort();
}

}  // namespace sc::detail
