// The frame calls only the every-frame hooks a class has; which ones it has is read from the
// class itself, inherited overrides included, and the calls keep creation order.
#include "support/Probe.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using sctest::Probe;
using ::testing::ElementsAre;

namespace {

// One list shared by all the parts below. It outlives each test, so the world fixture has to empty
// it before a test reads it.
std::vector<std::string>& calls() {
  static std::vector<std::string> c;
  return c;
}

// Overrides only the start hook, which is not an every-frame one: all three flags stay false, yet
// its start must still run.
class HooklessPart : public sc::Component {
public:
  static void describe(sc::TypeBuilder<HooklessPart>&) {}
  void onStart() override { calls().push_back("hookless:start"); }
};
SC_REGISTER_COMPONENT(HooklessPart)

class LatePart : public sc::Component {
public:
  static void describe(sc::TypeBuilder<LatePart>&) {}
  void onLateUpdate() override { calls().push_back("late:late"); }
};
SC_REGISTER_COMPONENT(LatePart)

class FixedPart : public sc::Component {
public:
  static void describe(sc::TypeBuilder<FixedPart>&) {}
  void onFixedUpdate() override { calls().push_back("fixed:fixed"); }
};
SC_REGISTER_COMPONENT(FixedPart)

// Has every hook, and a subclass that adds none of its own.
class BusyPart : public sc::Component {
public:
  static void describe(sc::TypeBuilder<BusyPart>&) {}
  // Kept per instance, so that a subclass or a single test can tell its own entries apart in the
  // shared list.
  std::string name = "busy";
  void onFixedUpdate() override { calls().push_back(name + ":fixed"); }
  void onUpdate() override { calls().push_back(name + ":update"); }
  void onLateUpdate() override { calls().push_back(name + ":late"); }
};
SC_REGISTER_COMPONENT(BusyPart)

class InheritedPart : public BusyPart {
public:
  // No base is declared to the builder, yet the table below expects all three flags for this
  // class. They must therefore come from C++ inheritance and not from what describe states.
  static void describe(sc::TypeBuilder<InheritedPart>&) {}
  InheritedPart() { name = "inherited"; }
};
SC_REGISTER_COMPONENT(InheritedPart)

struct HookCase {
  const sc::ComponentType& (*type)();
  const char* name;
  // The order matches the columns of the table below: fixed, update, late.
  bool fixedUpdates, updates, lateUpdates;
};

TEST(FrameHooks, a_class_has_the_every_frame_hooks_it_or_a_base_overrides) {
  const HookCase cases[] = {
      {&sc::typeOf<HooklessPart>, "HooklessPart", false, false, false},
      {&sc::typeOf<LatePart>, "LatePart", false, false, true},
      {&sc::typeOf<FixedPart>, "FixedPart", true, false, false},
      {&sc::typeOf<BusyPart>, "BusyPart", true, true, true},
      {&sc::typeOf<InheritedPart>, "InheritedPart", true, true, true},
      {&sc::typeOf<Probe>, "Probe", false, true, false},
  };
  for (const HookCase& c : cases) {
    const sc::ComponentType& t = c.type();
    EXPECT_EQ(t.name, c.name);
    // The class name is added to the message because EXPECT lets the loop go on, and several rows
    // may fail in one run.
    EXPECT_EQ(t.fixedUpdates, c.fixedUpdates) << c.name;
    EXPECT_EQ(t.updates, c.updates) << c.name;
    EXPECT_EQ(t.lateUpdates, c.lateUpdates) << c.name;
  }
}

class FrameHooksWorld : public sctest::TestWorld {
protected:
  // Drops entries left by an earlier test before the first component of this one exists.
  FrameHooksWorld() { calls().clear(); }
};

TEST_F(FrameHooksWorld, hooks_run_in_creation_order_across_classes_that_have_them) {
  sc::GameObject& o = world.createObject("o");
  o.addComponent<HooklessPart>();
  o.addComponent<LatePart>();
  o.addComponent<InheritedPart>();
  o.addComponent<FixedPart>();
  o.addComponent<BusyPart>();
  frames(1);
  // The first frame starts them after its fixed step, so they have no fixed hook yet.
  EXPECT_THAT(calls(), ElementsAre("hookless:start", "inherited:update", "busy:update", "late:late",
                                   "inherited:late", "busy:late"));
  calls().clear();
  frames(1);
  // Each phase finishes for every component before the next begins, and within a phase the order
  // is that of addComponent. FixedPart was added between the inherited and the busy part, so it
  // comes between them in the fixed phase and is absent from the other two.
  EXPECT_THAT(calls(),
              ElementsAre("inherited:fixed", "fixed:fixed", "busy:fixed", "inherited:update",
                          "busy:update", "late:late", "inherited:late", "busy:late"));
}

TEST_F(FrameHooksWorld, a_component_added_during_the_updates_joins_them_from_the_next_frame) {
  sc::GameObject& o = world.createObject("o");
  Probe& p = o.addComponent<Probe>();
  frames(1);
  calls().clear();
  int added = 0;
  p.onHook = [&](Probe&, const std::string& hook) {
    // Adds a component while the updates are being walked. The counter keeps it to one, though
    // this callback runs again in later frames.
    if (hook == "update" && added++ == 0) o.addComponent<BusyPart>();
  };
  frames(1);
  // The new part misses the late phase as well, although that phase came after it was added.
  EXPECT_TRUE(calls().empty());
  frames(1);  // started after this frame's fixed step
  EXPECT_THAT(calls(), ElementsAre("busy:update", "busy:late"));
  calls().clear();
  frames(1);
  // The first frame in which the part has all three hooks, one frame after its start.
  EXPECT_THAT(calls(), ElementsAre("busy:fixed", "busy:update", "busy:late"));
}

TEST_F(FrameHooksWorld, destroyed_components_leave_the_frame_and_the_rest_keep_their_order) {
  sc::GameObject& a = world.createObject("a");
  sc::GameObject& b = world.createObject("b");
  auto& first = a.addComponent<BusyPart>();
  first.name = "first";
  // Created between "first" and "last", so its removal leaves a gap in the middle of the order,
  // and the two around it must close up without swapping.
  auto& doomed = b.addComponent<BusyPart>();
  doomed.name = "doomed";
  auto& lastOne = a.addComponent<BusyPart>();
  lastOne.name = "last";
  auto& gone = a.addComponent<LatePart>();
  frames(1);
  world.destroy(b);
  // Removes a single component while its object lives on; the line above removes a whole object
  // with its component.
  world.destroy(gone);
  frames(1);  // still there this frame: destruction comes at its end
  calls().clear();
  frames(1);
  // No "doomed" or "late:late" entry is left in any phase, and both parts on the surviving object
  // still run in the order they were created.
  EXPECT_THAT(calls(), ElementsAre("first:fixed", "last:fixed", "first:update", "last:update",
                                   "first:late", "last:late"));
}

}  // namespace
