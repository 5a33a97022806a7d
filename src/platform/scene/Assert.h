#pragma once
// Checks for programmer errors that stay on in every build: the presets the tests run set
// NDEBUG, which would compile a plain assert() out. The message says how to fix the caller:
//   SC_ASSERT(world, "no World exists: create one before running game code");
// A failed check prints the message, the condition and the place on stderr and aborts. It costs
// one well-predicted branch, so it may sit on hot paths; bad data is no programmer error and
// gets a log line instead.
namespace sc::detail {

[[noreturn, gnu::cold]] void assertFailed(const char* condition, const char* message,
                                          const char* file, int line);

}  // namespace sc::detail

#define SC_ASSERT(condition, message)                \
  (__builtin_expect(static_cast<bool>(condition), 1) \
       ? static_cast<void>(0)                        \
       : ::sc::detail::assertFailed(#condition, message, __FILE__, __LINE__))
