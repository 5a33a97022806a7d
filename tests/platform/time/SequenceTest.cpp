#include "platform/time/Sequence.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// A component whose sequences write what they did into a journal.
class Runner : public sc::Component {
public:
  static void describe(sc::TypeBuilder<Runner>& t) {
    t.op("Tick", &Runner::Tick).op("Scaled", &Runner::Scaled).op("Cancel", &Runner::Cancel);
  }
  std::vector<std::string> log;
  int ticks = 0;

  void Tick() {
    ++ticks;
    log.push_back("tick " + std::to_string(ticks));
  }
  void Cancel() { cancelInvoke("Tick"); }

  sc::Sequence Scaled() {
    log.push_back("scaled start");
    co_await sc::seconds(1.0);
    log.push_back("scaled end");
  }
  sc::Sequence Real() {
    log.push_back("real start");
    co_await sc::realSeconds(1.0);
    log.push_back("real end");
  }
  sc::Sequence Inner() {
    log.push_back("inner");
    co_await sc::nextFrame();
    log.push_back("inner done");
  }
  sc::Sequence Outer() {
    log.push_back("outer");
    co_await Inner();
    log.push_back("outer done");
  }
  sc::Sequence Forever() {
    for (;;) {
      log.push_back("frame");
      co_await sc::nextFrame();
    }
  }
};
SC_REGISTER_COMPONENT(Runner)

class Sequences : public sctest::TestWorld {
protected:
  Runner& runner() { return world.createObject("runner").addComponent<Runner>(); }
};

TEST_F(Sequences, starting_runs_up_to_the_first_wait_at_once) {
  Runner& r = runner();
  r.startSequence(r.Scaled());
  EXPECT_THAT(r.log, ElementsAre("scaled start"));
}

TEST_F(Sequences, a_pause_stretches_a_scaled_wait_but_not_a_real_one) {
  Runner& r = runner();
  r.startSequence(r.Scaled());
  r.startSequence(r.Real());
  frames(10);  // 0.2 s
  world.clock().setTimeScale(0);
  frames(50);  // 1 s frozen
  EXPECT_THAT(r.log, ElementsAre("scaled start", "real start", "real end"));
  world.clock().setTimeScale(1);
  frames(39);
  EXPECT_EQ(r.log.size(), 3u);
  frames(2);
  EXPECT_EQ(r.log.back(), "scaled end");
}

TEST_F(Sequences, a_nested_sequence_runs_to_its_end_inside_the_outer_one) {
  Runner& r = runner();
  r.startSequence(r.Outer());
  EXPECT_THAT(r.log, ElementsAre("outer", "inner"));
  frames(1);
  EXPECT_THAT(r.log, ElementsAre("outer", "inner", "inner done", "outer done"));
}

TEST_F(Sequences, deactivating_or_destroying_the_object_ends_its_sequences) {
  Runner& r = runner();
  r.startSequence(r.Forever());
  frames(2);
  r.gameObject().setActive(false);
  frames(3);
  r.gameObject().setActive(true);
  frames(3);
  EXPECT_EQ(r.log.size(), 3u);  // the start plus two frames; reactivation does not resume it
  EXPECT_EQ(world.scheduler().runningCount(), 0u);

  Runner& r2 = runner();
  r2.startSequence(r2.Forever());
  world.destroy(r2.gameObject());
  frames(2);
  EXPECT_EQ(world.scheduler().runningCount(), 0u);
}

TEST_F(Sequences, a_sequence_may_deactivate_its_own_object) {
  Runner& r = runner();
  struct Self {
    static sc::Sequence run(Runner& r) {
      co_await sc::nextFrame();
      r.gameObject().setActive(false);
      r.log.push_back("after");  // still runs to the next wait, then ends
      co_await sc::nextFrame();
      r.log.push_back("never");
    }
  };
  r.startSequence(Self::run(r));
  frames(3);
  EXPECT_THAT(r.log, ElementsAre("after"));
}

TEST_F(Sequences, a_sequence_cannot_start_on_an_inactive_object) {
  Runner& r = runner();
  r.gameObject().setActive(false);
  EXPECT_EQ(r.startSequence(r.Scaled()), 0u);
  EXPECT_TRUE(r.log.empty());
}

TEST_F(Sequences, a_sequence_operation_starts_by_name) {
  Runner& r = runner();
  EXPECT_TRUE(r.call("Scaled"));
  EXPECT_THAT(r.log, ElementsAre("scaled start"));
}

class DelayedCalls : public Sequences {};

TEST_F(DelayedCalls, a_delayed_call_is_held_by_time_scale_zero) {
  Runner& r = runner();
  r.invoke("Tick", 0.5);
  world.clock().setTimeScale(0);
  frames(100);
  EXPECT_EQ(r.ticks, 0);
  EXPECT_TRUE(r.isInvoking("Tick"));
  world.clock().setTimeScale(1);
  frames(24);
  EXPECT_EQ(r.ticks, 0);
  frames(2);
  EXPECT_EQ(r.ticks, 1);
  EXPECT_FALSE(r.isInvoking("Tick"));
}

TEST_F(DelayedCalls, calls_fire_in_due_order_and_a_cancel_from_an_earlier_call_holds) {
  Runner& r = runner();
  r.invoke("Tick", 0.3);
  r.invoke("Cancel", 0.1);
  r.invoke("Tick", 0.2);
  frames(20);
  // Cancel at 0.1 s removes both pending ticks.
  EXPECT_EQ(r.ticks, 0);
}

TEST_F(DelayedCalls, a_call_added_by_a_call_waits_for_the_next_frame) {
  Runner& r = runner();
  r.invoke("Tick", 0.0);
  frames(1);
  EXPECT_EQ(r.ticks, 1);
  // Zero-delay calls made between frames run in the next frame, not immediately.
  r.invoke("Tick", 0.0);
  EXPECT_EQ(r.ticks, 1);
  frames(1);
  EXPECT_EQ(r.ticks, 2);
}

TEST_F(DelayedCalls, delayed_calls_survive_deactivation_but_not_destruction) {
  Runner& r = runner();
  r.invoke("Tick", 0.1);
  r.gameObject().setActive(false);
  frames(10);
  EXPECT_EQ(r.ticks, 1);
  r.invoke("Tick", 0.1);
  world.destroy(r.gameObject());
  frames(10);
  EXPECT_EQ(world.findAny("runner"), nullptr);
}

TEST_F(DelayedCalls, an_unknown_operation_is_refused_with_a_log_line) {
  Runner& r = runner();
  r.invoke("Nope", 0.1);
  EXPECT_TRUE(logged("invoke: Runner has no operation Nope"));
  EXPECT_FALSE(r.isInvoking());
}

TEST(ClockTest, frame_time_is_scaled_capped_and_zero_while_frozen) {
  sc::Clock c;
  c.advance(0.02);
  EXPECT_DOUBLE_EQ(c.deltaTime(), 0.02);
  c.setTimeScale(0.5);
  c.advance(0.02);
  EXPECT_DOUBLE_EQ(c.deltaTime(), 0.01);
  c.setTimeScale(0);
  c.advance(0.02);
  EXPECT_DOUBLE_EQ(c.deltaTime(), 0.0);
  c.setTimeScale(1);
  c.advance(5.0);  // a stall counts as the maximum step of game time
  EXPECT_DOUBLE_EQ(c.deltaTime(), c.maxDeltaTime());
  EXPECT_DOUBLE_EQ(c.realTime(), 5.06);
}

TEST(ClockTest, fixed_steps_follow_scaled_time) {
  sc::Clock c;
  int steps = 0;
  for (int i = 0; i < 50; ++i) {
    c.advance(0.01);
    while (c.takeFixedStep()) ++steps;
  }
  EXPECT_EQ(steps, 25);
  c.setTimeScale(0);
  c.advance(0.1);
  EXPECT_FALSE(c.takeFixedStep());
}

}  // namespace

namespace {

TEST_F(DelayedCalls, a_delay_given_as_a_float_ends_on_the_frame_it_names) {
  Runner& r = runner();
  r.invoke("Tick", 0.1f);  // 0.100000001 as a double
  frames(4);
  EXPECT_EQ(r.ticks, 0);
  frames(1);  // 5 x 0.02 s
  EXPECT_EQ(r.ticks, 1);
}

}  // namespace
