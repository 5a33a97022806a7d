/*
 * Sets and reads component fields by name on live components, then checks what is built on top of
 * them: button bindings, cloned objects and slider values. A test makes objects in the fixture's
 * world, looks a field up through the component's type and hands it to setField together with a
 * resolver that turns a text id into an object. setField answers with an empty string on success
 * and otherwise with the reason, so the tests compare that text before they look at the component.
 */
#include "platform/scene/Reflection.h"
#include "platform/ui/Widgets.h"
#include "support/Probe.h"
#include "support/TestWorld.h"

#include <nlohmann/json.hpp>

using nlohmann::json;
using sctest::Probe;

namespace {

class Reflection : public sctest::TestWorld {
protected:
  sc::ObjectResolver byName() {
    // The lambda captures this, so a resolver must not outlive its fixture. Object names serve as
    // the ids here.
    return [this](const std::string& id) { return world.findAny(id); };
  }
};

TEST_F(Reflection, fields_are_set_and_read_by_name) {
  sc::GameObject& o = world.createObject("o");
  sc::GameObject& target = world.createObject("target");
  Probe& p = o.addComponent<Probe>();
  const sc::ComponentType& t = p.type();
  EXPECT_EQ(sc::setField(p, *t.field("counter"), 7, byName()), "");
  EXPECT_EQ(sc::setField(p, *t.field("other"), "target", byName()), "");
  EXPECT_EQ(p.counter, 7);
  EXPECT_EQ(p.other.get(), &target);
  const json other = sc::getField(p, *t.field("other"));
  EXPECT_EQ(other["name"], "target");
  EXPECT_EQ(other["activeInHierarchy"], true);
  world.destroy(target);
  // The reference is read after the flush, once the target has gone; it must then read as null
  // rather than as a stale object.
  world.flushDestroyed();
  EXPECT_TRUE(sc::getField(p, *t.field("other")).is_null());
}

TEST_F(Reflection, bad_values_are_refused_with_a_reason_and_leave_the_field_alone) {
  sc::GameObject& o = world.createObject("o");
  Probe& p = o.addComponent<Probe>();
  p.counter = 3;
  const sc::ComponentType& t = p.type();
  // 2.5 must be refused rather than cut to 2, and 1e12 is a whole number but lies beyond the
  // 32-bit range.
  struct Case {
    const char* field;
    json value;
    const char* reason;
  } cases[] = {
      {"counter", "three", "expects an integer"},
      {"counter", 2.5, "expects an integer"},
      {"counter", 1e12, "expects an integer"},
      {"label", 4, "expects a text"},
      {"other", "nobody", "unknown object id \"nobody\""},
  };
  for (const Case& c : cases) {
    const std::string err = sc::setField(p, *t.field(c.field), c.value, byName());
    EXPECT_NE(err.find(c.reason), std::string::npos) << c.field << ": " << err;
  }
  EXPECT_EQ(p.counter, 3);
  EXPECT_EQ(p.label, "probe");
}

TEST_F(Reflection, button_bindings_call_operations_with_their_argument) {
  sc::GameObject& target = world.createObject("target");
  Probe& p = target.addComponent<Probe>();
  sc::GameObject& b = world.createObject("button");
  auto& button = b.addComponent<sc::Button>();
  // The first binding names no component, so its operation has to be found among those of the
  // target. One press runs both in turn: Say stores "resume" and Add takes the counter from 0 to
  // 5.
  const json bindings =
      json::array({{{"target", "target"}, {"op", "Say"}, {"arg", "resume"}},
                   {{"target", "target"}, {"component", "Probe"}, {"op", "Add"}, {"arg", 5}}});
  ASSERT_EQ(sc::setField(button, *button.type().field("onClick"), bindings, byName()), "");
  EXPECT_TRUE(button.press());
  EXPECT_EQ(p.lastArg, "resume");
  EXPECT_EQ(p.counter, 5);
  button.interactable = false;
  EXPECT_FALSE(button.press());
  EXPECT_EQ(p.counter, 5);
  const std::string err =
      sc::setField(button, *button.type().field("onClick"),
                   json::array({{{"target", "target"}, {"op", "Nope"}}}), byName());
  EXPECT_NE(err.find("no operation Nope"), std::string::npos) << err;
}

TEST_F(Reflection, a_clone_points_inside_itself_and_keeps_outside_references) {
  sc::GameObject& outside = world.createObject("outside");
  sc::GameObject& original = world.createObject("car");
  sc::GameObject& wheel = world.createObject("wheel", &original);
  Probe& p = original.addComponent<Probe>();
  Probe& pw = wheel.addComponent<Probe>();
  // One reference points inside the cloned tree and one outside it. The clone must swap the first
  // for its own wheel and keep the second as it is.
  p.other = sc::Ref<sc::GameObject>(wheel);
  pw.other = sc::Ref<sc::GameObject>(outside);
  p.counter = 9;
  original.transform().setPosition({4, 0, 2});

  sc::GameObject& copy = sc::cloneObject(original, nullptr);
  Probe* cp = copy.getComponent<Probe>();
  ASSERT_NE(cp, nullptr);
  EXPECT_EQ(cp->counter, 9);
  ASSERT_TRUE(cp->other);
  EXPECT_NE(cp->other.get(), &wheel);
  EXPECT_EQ(cp->other->parent(), &copy);
  EXPECT_EQ(cp->other->getComponent<Probe>()->other.get(), &outside);
  EXPECT_EQ(copy.transform().position(), glm::vec3(4, 0, 2));
}

TEST_F(Reflection, sliders_clamp_and_report_their_value) {
  sc::GameObject& o = world.createObject("slider");
  auto& s = o.addComponent<sc::Slider>();
  s.minValue = 0;
  s.maxValue = 50;
  s.setValue(80);
  EXPECT_EQ(s.value(), 50);
  s.setValue(-3);
  EXPECT_EQ(s.value(), 0);
  s.wholeNumbers = true;
  // Whole numbers are rounded to the nearest, so 12.6 gives 13 and not 12.
  s.setValue(12.6f);
  EXPECT_EQ(s.value(), 13);
  double v = 0;
  EXPECT_TRUE(s.reportValue(v));
  EXPECT_EQ(v, 13);
}

}  // namespace
