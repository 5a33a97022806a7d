/*
 * Steps a world frame by frame and compares the order in which component hooks run with an
 * expected list. Probe components write "label:hook" entries into one shared journal, and a shared
 * filter names the hooks to record. Tests often run a setup frame and then clear the journal, so
 * that only the hooks under test remain. Callbacks set as onHook change the world from inside a
 * running hook, which is how activation, destruction and creation in the middle of a frame are
 * covered.
 */
#include "support/Probe.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>

using sctest::Probe;
using ::testing::ElementsAre;

namespace {

class ComponentLifecycle : public sctest::TestWorld {
protected:
  // The label is set only after addComponent returns. On a live object load and enable have
  // already run by then, under the default label "probe"; on an inactive object they come later
  // and carry the given label, as in "p:load".
  Probe& probe(sc::GameObject& o, const std::string& label) {
    auto& p = o.addComponent<Probe>();
    p.label = label;
    return p;
  }
  std::vector<std::string>& journal() { return Probe::journal(); }
};

TEST_F(ComponentLifecycle, hooks_run_load_enable_start_then_update_each_frame) {
  Probe::filter() = {"load", "enable", "start", "update"};
  sc::GameObject& o = world.createObject("a");
  // A component added to a live object is loaded and enabled at once; it starts next frame.
  Probe& p = o.addComponent<Probe>();
  EXPECT_EQ(p.label, "probe");
  frames(2);
  // Two frames give one start and two updates, because the start and the first update fall in the
  // same frame.
  EXPECT_THAT(journal(), ElementsAre("probe:load", "probe:enable", "probe:start", "probe:update",
                                     "probe:update"));
}

TEST_F(ComponentLifecycle, an_inactive_object_is_loaded_on_first_activation_only) {
  sc::GameObject& o = world.createObject("a");
  o.setActive(false);
  probe(o, "p");
  frames(1);
  EXPECT_TRUE(journal().empty());
  o.setActive(true);
  // No frame runs between these switches, so the second activation adds an enable but no second
  // load, and the single start waits for the frame below.
  o.setActive(false);
  o.setActive(true);
  frames(1);
  EXPECT_THAT(journal(),
              ElementsAre("p:load", "p:enable", "p:disable", "p:enable", "p:start", "p:update"));
}

TEST_F(ComponentLifecycle,
       deactivating_a_parent_disables_the_subtree_and_reactivation_restores_it) {
  sc::GameObject& parent = world.createObject("parent");
  sc::GameObject& child = world.createObject("child", &parent);
  sc::GameObject& hidden = world.createObject("hidden", &parent);
  // Switched off by its own flag before its probe is added, so bringing the parent back must not
  // wake it: no "hidden" entry is expected.
  hidden.setActive(false);
  probe(parent, "parent");
  probe(child, "child");
  probe(hidden, "hidden");
  frames(1);
  journal().clear();
  Probe::filter() = {"enable", "disable"};
  parent.setActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  parent.setActive(true);
  // The parent comes before the child in both directions; disabling does not run in reverse.
  EXPECT_THAT(journal(),
              ElementsAre("parent:disable", "child:disable", "parent:enable", "child:enable"));
}

TEST_F(ComponentLifecycle, a_component_activated_by_another_hook_in_a_frame_starts_the_next_frame) {
  sc::GameObject& a = world.createObject("a");
  sc::GameObject& b = world.createObject("b");
  b.setActive(false);
  Probe& pa = probe(a, "a");
  probe(b, "b");
  frames(1);
  journal().clear();
  // Set after the first frame, so b wakes during the second. The callback runs again in the third
  // frame, where b is already active and setActive(true) adds no second enable.
  pa.onHook = [&](Probe&, const std::string& hook) {
    if (hook == "update") b.setActive(true);
  };
  Probe::filter() = {"load", "enable", "start", "update"};
  frames(2);
  // The second frame ends at "b:enable": load and enable run inside a's update, but b gets no
  // update there. The third frame starts b before any update runs.
  EXPECT_THAT(journal(),
              ElementsAre("a:update", "b:load", "b:enable", "b:start", "a:update", "b:update"));
}

TEST_F(ComponentLifecycle, deactivating_itself_inside_enable_leaves_hooks_balanced) {
  sc::GameObject& o = world.createObject("a");
  o.setActive(false);
  Probe& first = probe(o, "first");
  probe(o, "second");
  first.onHook = [&](Probe&, const std::string& hook) {
    if (hook == "enable") o.setActive(false);
  };
  // The enable hook calls setActive(false) while this call is still in progress. The inner call
  // must win: the object ends up inactive, and the frame that follows starts nothing.
  o.setActive(true);
  frames(1);
  // The second component is not even loaded: the object went inactive before its turn.
  EXPECT_THAT(journal(), ElementsAre("first:load", "first:enable", "first:disable"));
  EXPECT_FALSE(o.activeSelf());
}

TEST_F(ComponentLifecycle, destroy_waits_for_the_end_of_the_frame_and_empties_references) {
  sc::GameObject& a = world.createObject("a");
  sc::GameObject& child = world.createObject("child", &a);
  probe(a, "a");
  Probe& pc = probe(child, "child");
  sc::Ref<sc::GameObject> ra(a);
  sc::Ref<Probe> rc(pc);
  frames(1);
  journal().clear();
  Probe::filter() = {"disable", "destroy", "update"};
  pc.onHook = [&](Probe&, const std::string& hook) {
    // The child destroys its own parent, and so itself, from inside its update. Removal has to
    // wait, or the hook would return into a component that no longer exists.
    if (hook == "update") world.destroy(a);
  };
  frames(1);
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rc);
  // The whole subtree is disabled before any of it is destroyed, parent first in both passes.
  EXPECT_THAT(journal(), ElementsAre("a:update", "child:update", "a:disable", "child:disable",
                                     "a:destroy", "child:destroy"));
  // findAny also returns inactive objects, so null here means the child is gone and not merely
  // switched off.
  EXPECT_EQ(world.findAny("child"), nullptr);
}

TEST_F(ComponentLifecycle, destroy_after_scaled_seconds_waits_while_time_is_frozen) {
  sc::GameObject& a = world.createObject("a");
  sc::Ref<sc::GameObject> ra(a);
  world.destroy(a, 1.0);
  world.clock().setTimeScale(0);
  frames(100);
  EXPECT_TRUE(ra);
  world.clock().setTimeScale(1);
  // The delay has to end after frame 49 and by frame 51, which fits a step of about 0.02 s: 49
  // steps make 0.98 s and 51 make 1.02 s. Leaving frame 50 unchecked keeps rounding at exactly 1.0
  // s from deciding the result.
  frames(49);
  EXPECT_TRUE(ra);
  frames(2);
  EXPECT_FALSE(ra);
}

TEST_F(ComponentLifecycle, objects_created_during_updates_wait_for_the_next_frame) {
  sc::GameObject& a = world.createObject("a");
  Probe& pa = probe(a, "a");
  int made = 0;
  pa.onHook = [&](Probe&, const std::string& hook) {
    // The counter limits this to the first update; otherwise each later frame would create another
    // object.
    if (hook == "update" && made++ == 0) probe(world.createObject("late"), "late");
  };
  frames(1);
  Probe::filter() = {"update", "start"};
  journal().clear();
  frames(1);
  EXPECT_THAT(journal(), ElementsAre("late:start", "a:update", "late:update"));
}

TEST_F(ComponentLifecycle,
       disabling_a_component_stops_its_updates_but_not_its_objects_other_components) {
  sc::GameObject& o = world.createObject("a");
  Probe& p1 = probe(o, "one");
  probe(o, "two");
  frames(1);
  Probe::filter() = {"update", "disable", "enable"};
  journal().clear();
  p1.setEnabled(false);
  frames(1);
  p1.setEnabled(true);
  frames(1);
  // Only "one" drops out while disabled, and once enabled again it updates ahead of "two" as
  // before.
  EXPECT_THAT(journal(),
              ElementsAre("one:disable", "two:update", "one:enable", "one:update", "two:update"));
}

TEST_F(ComponentLifecycle, pause_change_reaches_active_components_only) {
  Probe::filter() = {"pause", "resume"};
  sc::GameObject& a = world.createObject("a");
  sc::GameObject& b = world.createObject("b");
  probe(a, "a");
  probe(b, "b");
  // Switched off before the pause, so b hears neither the pause nor the resume. No frame is run:
  // setPaused itself delivers both hooks.
  b.setActive(false);
  world.setPaused(true);
  world.setPaused(false);
  EXPECT_THAT(journal(), ElementsAre("a:pause", "a:resume"));
}

TEST(Handles, a_reference_to_a_reused_slot_stays_empty) {
  sc::World world;
  sc::Ref<sc::GameObject> stale(world.createObject("first"));
  world.destroy(*stale);
  // Completes the destruction at once, without a frame, so that the slot is free before the next
  // object is created. A reference that went by slot alone could then find "second".
  world.flushDestroyed();
  sc::GameObject& second = world.createObject("second");
  EXPECT_FALSE(stale);
  EXPECT_EQ(sc::Ref<sc::GameObject>(second)->name(), "second");
}

}  // namespace
