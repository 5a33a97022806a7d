// The engine's programmer-error checks stay on in the builds the tests run (RelWithDebInfo sets
// NDEBUG): each misuse aborts with a message that says the fix.
#include "platform/scene/Handle.h"
#include "platform/scene/World.h"
#include "platform/time/Sequence.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

sc::Sequence waitsOnce() { co_await sc::seconds(1.0); }

struct Misuse {
  // Becomes the test's name through the generator at the end of the suite, and googletest accepts
  // only letters, digits and underscores there, each name unique within the suite.
  const char* name;
  std::function<void()> run;
  // Matched by EXPECT_DEATH as a regular expression found anywhere in the dying process's error
  // output, so a fragment of the message is enough, but regex characters in it would need
  // escaping.
  const char* says;
};

class ProgrammerError : public ::testing::TestWithParam<Misuse> {};

TEST_P(ProgrammerError, aborts_with_the_fix_in_every_build) {
  // In this style the child process starts the test program afresh and runs just this one case, so
  // a world or handle left by an earlier test cannot change the outcome. It has to be set before
  // EXPECT_DEATH runs.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(GetParam().run(), GetParam().says);
}

INSTANTIATE_TEST_SUITE_P(Engine, ProgrammerError,
                         ::testing::Values(Misuse{"game_code_before_any_world",
                                                  [] { sc::World::current(); },
                                                  "create one before running game code"},
                                           Misuse{"a_handle_removed_that_was_never_added",
                                                  [] {
                                                    sc::HandleTable::remove(sc::Handle{0, 0});
                                                  },
                                                  "never added"},
                                           Misuse{"a_sequence_run_outside_start_sequence",
                                                  [] {
                                                    sc::Sequence s = waitsOnce();
                                                    // Resuming the released coroutine by hand bypasses
                                                    // Component::startSequence, the call the expected
                                                    // message asks for.
                                                    s.release().resume();
                                                  },
                                                  "must be started with Component::startSequence"}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
