// The cached active-in-hierarchy state: it must read the same as a walk up the flags at every
// moment a hook can look, and the hooks must run exactly as the flags say.
#include "support/Probe.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

using sctest::Probe;
using ::testing::ElementsAreArray;

namespace {

bool walked(const sc::GameObject& o) {
  for (const sc::GameObject* p = &o; p; p = p->parent())
    if (!p->activeSelf()) return false;
  return true;
}

// A > B > C > D, and two roots: On (active) and Off (inactive). Every object has a probe named
// after it; enable, disable and destroy are journaled, and every hook checks every object's
// cached state against a walk. react["B:disable"] runs test code from that hook.
class ActiveInHierarchy : public sctest::TestWorld {
protected:
  ActiveInHierarchy() {
    add("A", nullptr);
    add("B", "A");
    add("C", "B");
    add("D", "C");
    add("On", nullptr);
    add("Off", nullptr);
    o("Off").setActive(false);
    frames(1);
    Probe::filter() = {"enable", "disable", "destroy"};
    Probe::journal().clear();
  }

  sc::GameObject& o(const std::string& name) { return *objects_.at(name); }
  sc::Transform* at(const std::string& name) {
    return name.empty() ? nullptr : &o(name).transform();
  }
  // Cached state against a walk, for every object still in the world.
  void expectConsistent(const std::string& when) {
    for (const sc::GameObject* x : world.objects())
      EXPECT_EQ(x->activeInHierarchy(), walked(*x)) << x->name() << ", " << when;
  }
  std::vector<std::string>& journal() { return Probe::journal(); }

  std::map<std::string, std::function<void()>> react;

private:
  void add(const char* name, const char* parent) {
    sc::GameObject& g = world.createObject(name, parent ? objects_.at(parent) : nullptr);
    auto& p = g.addComponent<Probe>();
    p.label = name;
    p.onHook = [this](Probe& self, const std::string& hook) {
      expectConsistent(self.label + ":" + hook);
      const auto it = react.find(self.label + ":" + hook);
      if (it == react.end()) return;
      const auto fn = it->second;
      react.erase(it);  // once
      fn();
    };
    objects_[name] = &g;
  }
  std::map<std::string, sc::GameObject*> objects_;
};

// C is moved out from under B, after B (and maybe C itself) was switched off; then B comes back
// on, which must no longer reach C.
struct MoveCase {
  const char* what;
  bool parentOff;
  bool childOff;
  const char* to;  // new parent of C; "" for a root
  bool cActive, dActive;
  std::vector<std::string> journal;  // from the move on
  friend void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.what; }
};

class MovedChild : public ActiveInHierarchy, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MovedChild, a_moved_child_follows_its_new_parent_and_leaves_the_old_one) {
  const MoveCase& c = GetParam();
  if (c.childOff) o("C").setActive(false);
  if (c.parentOff) o("B").setActive(false);
  journal().clear();
  o("C").transform().setParent(at(c.to));
  EXPECT_EQ(o("C").activeInHierarchy(), c.cActive);
  EXPECT_EQ(o("D").activeInHierarchy(), c.dActive);
  o("B").setActive(true);
  EXPECT_EQ(o("C").activeInHierarchy(), c.cActive);
  EXPECT_EQ(o("D").activeInHierarchy(), c.dActive);
  EXPECT_THAT(journal(), ElementsAreArray(c.journal));
  expectConsistent("after the move");
  // And the frame loop agrees with the hooks: only the active ones update.
  Probe::filter() = {"update"};
  journal().clear();
  frames(1);
  std::vector<std::string> updated;
  for (const char* n : {"A", "B", "C", "D", "On"})
    if (o(n).activeInHierarchy()) updated.push_back(std::string(n) + ":update");
  EXPECT_THAT(journal(), ElementsAreArray(updated));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MovedChild,
    ::testing::Values(
        MoveCase{"off parent, child to a root",
                 true,
                 false,
                 "",
                 true,
                 true,
                 {"C:enable", "D:enable", "B:enable"}},
        MoveCase{"off parent, child to an active object",
                 true,
                 false,
                 "On",
                 true,
                 true,
                 {"C:enable", "D:enable", "B:enable"}},
        MoveCase{"off parent, child to the grandparent",
                 true,
                 false,
                 "A",
                 true,
                 true,
                 {"C:enable", "D:enable", "B:enable"}},
        MoveCase{"off parent, child to an inactive object",
                 true,
                 false,
                 "Off",
                 false,
                 false,
                 {"B:enable"}},
        MoveCase{"off parent, off child to a root", true, true, "", false, false, {"B:enable"}},
        MoveCase{"on parent, child to an inactive object",
                 false,
                 false,
                 "Off",
                 false,
                 false,
                 {"C:disable", "D:disable"}},
        MoveCase{"on parent, off child to an active object", false, true, "On", false, false, {}}));

// A hook that changes the tree while an activation change is being delivered.
struct HookCase {
  const char* what;
  bool startOff;         // A is off before the change
  const char* hook;      // where the reaction runs
  const char* reaction;  // see react() below
  std::vector<std::string> journal;
  std::vector<bool> active;  // A, B, C, D, On in hierarchy afterwards
  friend void PrintTo(const HookCase& c, std::ostream* os) { *os << c.what; }
};

class ChangeInHook : public ActiveInHierarchy, public ::testing::WithParamInterface<HookCase> {
protected:
  std::function<void()> reaction(const std::string& r) {
    if (r == "A on") return [this] { o("A").setActive(true); };
    if (r == "A off") return [this] { o("A").setActive(false); };
    if (r == "C off") return [this] { o("C").setActive(false); };
    if (r == "On off") return [this] { o("On").setActive(false); };
    if (r == "C to a root") return [this] { o("C").transform().setParent(nullptr); };
    if (r == "C under Off") return [this] { o("C").transform().setParent(at("Off")); };
    if (r == "On under B") return [this] { o("On").transform().setParent(at("B")); };
    ADD_FAILURE() << "unknown reaction " << r;
    return [] {};
  }
};

TEST_P(ChangeInHook, a_change_inside_a_hook_is_followed_to_the_newest_state) {
  const HookCase& c = GetParam();
  if (c.startOff) o("A").setActive(false);
  journal().clear();
  react[c.hook] = reaction(c.reaction);
  o("A").setActive(c.startOff);
  EXPECT_TRUE(react.empty()) << "the hook never ran";
  EXPECT_THAT(journal(), ElementsAreArray(c.journal));
  std::vector<bool> got;
  for (const char* n : {"A", "B", "C", "D", "On"}) got.push_back(o(n).activeInHierarchy());
  EXPECT_EQ(got, c.active);
  expectConsistent("afterwards");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeInHook,
    ::testing::Values(HookCase{"a child's disable turns the root back on",
                               false,
                               "B:disable",
                               "A on",
                               {"A:disable", "B:disable", "A:enable", "B:enable"},
                               {true, true, true, true, true}},
                      HookCase{"a parent's enable switches a grandchild off",
                               true,
                               "A:enable",
                               "C off",
                               {"A:enable", "B:enable"},
                               {true, true, false, false, true}},
                      HookCase{"an enable switches the root off again",
                               true,
                               "B:enable",
                               "A off",
                               {"A:enable", "B:enable", "A:disable", "B:disable"},
                               {false, false, false, false, true}},
                      HookCase{"a disable moves a child to a root before its turn",
                               false,
                               "B:disable",
                               "C to a root",
                               {"A:disable", "B:disable"},
                               {false, false, true, true, true}},
                      HookCase{"an enable moves a child under an inactive object",
                               true,
                               "B:enable",
                               "C under Off",
                               {"A:enable", "B:enable"},
                               {true, true, false, false, true}},
                      HookCase{"a disable moves an active root under the falling subtree",
                               false,
                               "A:disable",
                               "On under B",
                               {"A:disable", "On:disable", "B:disable", "C:disable", "D:disable"},
                               {false, false, false, false, false}},
                      HookCase{"a disable switches an unrelated root off",
                               false,
                               "C:disable",
                               "On off",
                               {"A:disable", "B:disable", "C:disable", "On:disable", "D:disable"},
                               {false, false, false, false, false}}));

TEST_F(ActiveInHierarchy, a_destroyed_ancestor_takes_its_subtree_and_reads_inactive_in_its_hooks) {
  sc::Ref<sc::GameObject> b(o("B")), d(o("D"));
  world.destroy(o("A"));
  // Still there until the end of the frame.
  EXPECT_TRUE(o("D").activeInHierarchy());
  frames(1);
  EXPECT_FALSE(b);
  EXPECT_FALSE(d);
  EXPECT_THAT(journal(), ElementsAreArray(std::vector<std::string>{
                             "A:disable", "B:disable", "C:disable", "D:disable", "A:destroy",
                             "B:destroy", "C:destroy", "D:destroy"}));
  EXPECT_TRUE(o("On").activeInHierarchy());
  expectConsistent("after the destruction");
}

// C is moved out of A's subtree after A was queued for destruction: at once, or from one of B's
// hooks as the destruction goes down the tree. C and D live on, active.
struct EscapeCase {
  const char* hook;  // "" to move C right after asking for the destruction
  std::vector<std::string> journal;
  friend void PrintTo(const EscapeCase& c, std::ostream* os) {
    *os << (*c.hook ? c.hook : "at once");
  }
};

class DyingAncestor : public ActiveInHierarchy, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(DyingAncestor, a_child_moved_out_of_a_dying_ancestor_lives_on_active) {
  const EscapeCase& c = GetParam();
  sc::Ref<sc::GameObject> a(o("A")), b(o("B")), cref(o("C")), d(o("D"));
  const auto move = [this] { o("C").transform().setParent(nullptr); };
  world.destroy(o("A"));
  if (*c.hook)
    react[c.hook] = move;
  else
    move();
  frames(1);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  ASSERT_TRUE(cref && d);
  EXPECT_THAT(journal(), ElementsAreArray(c.journal));
  EXPECT_TRUE(cref->activeInHierarchy());
  EXPECT_TRUE(d->activeInHierarchy());
  expectConsistent("after the destruction");
  Probe::filter() = {"update"};
  journal().clear();
  frames(1);
  EXPECT_THAT(journal(),
              ElementsAreArray(std::vector<std::string>{"C:update", "D:update", "On:update"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DyingAncestor,
    ::testing::Values(EscapeCase{"", {"A:disable", "B:disable", "A:destroy", "B:destroy"}},
                      EscapeCase{"B:disable", {"A:disable", "B:disable", "A:destroy", "B:destroy"}},
                      // Too late to spare C and D their disable: they come back on once out.
                      EscapeCase{"B:destroy",
                                 {"A:disable", "B:disable", "C:disable", "D:disable", "A:destroy",
                                  "B:destroy", "C:enable", "D:enable"}}));

}  // namespace
