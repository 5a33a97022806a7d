/*
 * Feeds scene text to SceneData and checks the objects that come out or the one-line error that
 * comes instead. Text is parsed first, with included files, templates and parts, and instantiate
 * then builds the objects, sets their fields and resolves references by id. A parse fault is
 * carried along, so a caller sees it from instantiate as well. Faulty input must give an empty
 * list, an exact place in the message and an unchanged world. Tests that reuse the world or write
 * files therefore clear up between cases.
 */
#include "platform/scenes/SceneFile.h"
#include "platform/ui/Widgets.h"
#include "support/Probe.h"
#include "support/TestWorld.h"

#include <filesystem>
#include <fstream>

using sctest::Probe;

namespace {

class SceneFiles : public sctest::TestWorld {
protected:
  // Parses and builds in one go. The parse result is not checked here: with a faulty text,
  // instantiate gives an empty list and puts the parse error into error.
  std::vector<sc::GameObject*> build(const std::string& text, std::string& error) {
    const sc::SceneData d = sc::SceneData::parseText(text, "test.json");
    return d.instantiate(world, error);
  }
};

TEST_F(SceneFiles, objects_components_fields_and_references_by_id) {
  std::string error;
  auto objs = build(R"({ "objects": [
    { "id": "a", "name": "Alpha", "tag": "cam", "position": [1, 2, 3],
      "components": [ { "type": "Probe", "label": "A", "counter": 4, "other": "b" } ],
      "children": [ { "id": "b", "name": "Beta", "active": false } ] } ] })",
                    error);
  ASSERT_EQ(error, "");
  // Children are returned along with their parents, so the nested object counts too.
  ASSERT_EQ(objs.size(), 2u);
  sc::GameObject* a = world.findAny("Alpha");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->tag(), "cam");
  EXPECT_EQ(a->transform().position(), glm::vec3(1, 2, 3));
  Probe* p = a->getComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->counter, 4);
  // The reference is written before the object it names appears in the text, so ids are resolved
  // once all objects exist.
  EXPECT_EQ(p->other.get(), world.findAny("Beta"));
  EXPECT_FALSE(world.findAny("Beta")->activeSelf());
  // Fields are all set before the first hook runs.
  EXPECT_EQ(Probe::journal().front(), "A:load");
}

TEST_F(SceneFiles, references_reach_components_of_children_and_later_objects) {
  std::string error;
  build(R"({ "objects": [
    { "id": "panel", "name": "Panel",
      "components": [ { "type": "Button", "onClick": [ { "target": "child", "op": "Bump" },
                                                       { "target": "later", "op": "Bump" } ] } ],
      "children": [ { "id": "child", "name": "Child", "components": [ { "type": "Probe" } ] } ] },
    { "id": "later", "name": "Later", "components": [ { "type": "Probe" } ] } ] })",
        error);
  ASSERT_EQ(error, "");
  // The button comes before both of its targets in the file. One press runs the two bindings, so
  // either probe is bumped once.
  ASSERT_TRUE(world.findAny("Panel")->getComponent<sc::Button>()->press());
  EXPECT_EQ(world.findAny("Child")->getComponent<Probe>()->counter, 1);
  EXPECT_EQ(world.findAny("Later")->getComponent<Probe>()->counter, 1);
}

TEST_F(SceneFiles, templates_merge_overrides_and_scope_their_ids) {
  std::string error;
  build(R"({
    "templates": { "Car": { "name": "Car", "components": [ { "type": "Probe", "label": "car", "other": "wheel" } ],
                            "children": [ { "id": "wheel", "name": "Wheel",
                                            "children": [ { "name": "Hub" } ] } ] } },
    "objects": [
      { "template": "Car", "id": "red", "name": "Red", "components": [ { "type": "Probe", "counter": 2 } ],
        "overrides": { "Wheel/Hub": { "active": false } } },
      { "template": "Car", "id": "blue", "name": "Blue" } ] })",
        error);
  ASSERT_EQ(error, "");
  sc::GameObject* red = world.findAny("Red");
  sc::GameObject* blue = world.findAny("Blue");
  ASSERT_TRUE(red && blue);
  // The instance and the template both list a Probe. They merge into a single component by class:
  // the label comes from the template and the counter from the instance.
  Probe* pr = red->getComponent<Probe>();
  EXPECT_EQ(pr->label, "car");
  EXPECT_EQ(pr->counter, 2);
  // Each instance's reference finds its own wheel.
  EXPECT_EQ(pr->other->parent(), red);
  // Both instances contain the id "wheel". That is no clash, since an instance's ids are kept
  // within it.
  EXPECT_EQ(blue->getComponent<Probe>()->other->parent(), blue);
  // The override's path goes by child names from the root of the instance and must touch that
  // instance alone: the template and Blue keep an active hub.
  EXPECT_FALSE(red->transform().find("Wheel/Hub")->gameObject().activeSelf());
  EXPECT_TRUE(blue->transform().find("Wheel/Hub")->gameObject().activeSelf());
}

// What a renderer builds ahead of a scene's first frame: every label a Probe would take, from
// templates, their overrides, inactive children and the class's default, each once.
TEST_F(SceneFiles, field_texts_list_each_value_of_a_class_once_in_the_order_first_met) {
  const sc::SceneData d = sc::SceneData::parseText(R"({
    "templates": { "Car": { "name": "Car", "components": [ { "type": "Probe", "label": "car" } ],
                            "children": [ { "name": "Wheel", "active": false,
                                            "components": [ { "type": "Probe", "label": "tyre" } ] } ] } },
    "objects": [
      { "template": "Car", "name": "Red", "components": [ { "type": "Probe", "label": "red" } ] },
      { "template": "Car", "name": "Blue" },
      { "name": "Plain", "components": [ { "type": "Probe" }, { "type": "Text" } ],
        "children": [ { "name": "Again", "components": [ { "type": "Probe", "label": "tyre" },
                                                         { "type": "Text", "text": "label" } ] } ] } ] })",
                                                   "test.json");
  ASSERT_TRUE(d.ok()) << d.error();
  // Red's own label replaces "car", so "red" comes first, then "tyre" from its inactive wheel.
  // Blue adds "car", and its wheel repeats "tyre". Plain sets no label, which brings in the
  // default "plain".
  EXPECT_EQ(d.fieldTexts("Probe", "label", "plain"),
            (std::vector<std::string>{"red", "tyre", "car", "plain"}));
  // Without a default, a component that leaves the field out adds nothing.
  EXPECT_EQ(d.fieldTexts("Probe", "label"), (std::vector<std::string>{"red", "tyre", "car"}));
  EXPECT_TRUE(d.fieldTexts("Probe", "counter").empty());  // a number is not a text
  // Plain's Text sets no text and there is no default, so the one from Again is all that is left.
  EXPECT_EQ(d.fieldTexts("Text", "text"), std::vector<std::string>{"label"});
  // A default counts just where a component would take it, so an empty scene yields nothing even
  // when one is given.
  EXPECT_TRUE(sc::SceneData().fieldTexts("Probe", "label", "plain").empty());
}

TEST_F(SceneFiles, an_instance_without_id_in_a_template_resolves_inside_its_parent_instance) {
  std::string error;
  // Each street holds a lamp with no id of its own; the lamp points at "post" and its bulb at
  // "bulb". The scene has a post and a bulb of its own as decoys.
  build(R"({
    "templates": {
      "Lamp": { "name": "Lamp",
                "components": [ { "type": "Probe", "label": "lamp", "other": "post" } ],
                "children": [ { "id": "bulb", "name": "Bulb",
                                "components": [ { "type": "Probe", "other": "bulb" } ] } ] },
      "Street": { "name": "Street",
                  "children": [ { "id": "post", "name": "Post" }, { "template": "Lamp" } ] } },
    "objects": [
      { "template": "Street", "id": "north", "name": "North" },
      { "template": "Street", "id": "south", "name": "South" },
      { "id": "post", "name": "Scene Post" },
      { "id": "bulb", "name": "Scene Bulb" },
      { "template": "Lamp", "name": "Loose" },
      { "template": "Lamp", "id": "corner", "name": "Corner",
        "components": [ { "type": "Probe", "counter": 1, "other": "bulb" } ] } ] })",
        error);
  ASSERT_EQ(error, "");
  // "Root/Child/..." by names.
  const auto at = [&](const std::string& path) -> sc::GameObject* {
    // Splits at the first slash: "North/Lamp/Bulb" looks up the root "North" and then finds
    // "Lamp/Bulb" below it. Without a slash the whole text is the root's name.
    const std::size_t slash = path.find('/');
    sc::GameObject* root = world.findAny(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    sc::Transform* t = root->transform().find(path.substr(slash + 1));
    return t ? &t->gameObject() : nullptr;
  };
  // Both members are paths for the lookup above. The lamp called Loose stands in no street, so its
  // "post" falls through to the scene's own, while "bulb" still stops at the bulb inside it.
  struct Case {
    const char* probe;
    const char* pointsAt;
  };
  for (const Case c :
       {Case{"North/Lamp", "North/Post"}, Case{"South/Lamp", "South/Post"},
        Case{"North/Lamp/Bulb", "North/Lamp/Bulb"}, Case{"South/Lamp/Bulb", "South/Lamp/Bulb"},
        Case{"Loose", "Scene Post"}, Case{"Loose/Bulb", "Loose/Bulb"},
        // Given on the instance, merged into the template's probe: its own bulb.
        Case{"Corner", "Corner/Bulb"}}) {
    sc::GameObject* from = at(c.probe);
    // Both ends must exist: otherwise a missing target and an unset reference would both be null
    // and compare as equal.
    ASSERT_TRUE(from && at(c.pointsAt)) << c.probe << ", " << c.pointsAt;
    EXPECT_EQ(from->getComponent<Probe>()->other.get(), at(c.pointsAt))
        << c.probe << " should point at " << c.pointsAt;
  }
  // The probe given on the instance adds to the template's and does not replace it: the counter is
  // new and the label is still the template's.
  EXPECT_EQ(at("Corner")->getComponent<Probe>()->counter, 1);
  EXPECT_EQ(at("Corner")->getComponent<Probe>()->label, "lamp");
}

TEST_F(SceneFiles, a_malformed_file_names_the_file_and_the_place_and_leaves_nothing) {
  // The message may be any piece of the error. In the first text, column 31 is the closing brace
  // that follows the trailing comma, the point where the parser meets something it cannot accept.
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"{ \"objects\": [ { \"name\": \"x\", } ] }", "test.json: line 1, column 31: syntax error"},
      {"{ \"things\": [] }", "test.json: needs an \"objects\" array"},
      {R"({ "objects": [ { "name": "A", "components": [ { "type": "Nope" } ] } ] })",
       "test.json: objects[0] \"A\" > components[0]: unknown component class \"Nope\""},
      {R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "counter": "x" } ] } ] })",
       "test.json: objects[0] \"A\" > components[0] Probe.counter: expects an integer"},
      {R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "colour": 1 } ] } ] })",
       "Probe has no field \"colour\""},
      {R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "other": "ghost" } ] } ] })",
       "Probe.other: refers to an unknown object id \"ghost\""},
      {R"({ "objects": [ { "template": "Missing" } ] })",
       "test.json: objects[0]: unknown template \"Missing\""},
      {R"({ "templates": { "L": { "template": "L" } }, "objects": [ { "template": "L" } ] })",
       "nest too deep"},
      {R"({ "objects": [ { "name": "A", "position": [1, 2] } ] })",
       "\"position\" must be [x, y, z]"},
      {R"({ "objects": [ { "id": "a" }, { "id": "a" } ] })", "id \"a\" is used twice"},
      {R"({ "include": ["../../etc/passwd"], "objects": [] })",
       "must be a path inside the scene folder"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto objs = build(c.text, error);
    EXPECT_TRUE(objs.empty());
    EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
    // Messages have to stay on one line, even where the text or the parser's own wording could
    // bring in a line break.
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
  // Destroyed objects leave the world at the flush, so the count is meaningful after it. The empty
  // journal shows that no probe's hook ran, not even for an object that was sound itself.
  world.flushDestroyed();
  EXPECT_TRUE(world.objects().empty());
  EXPECT_TRUE(Probe::journal().empty());
}

// A fault found while the objects are made names the whole place, through every template,
// part and child list it sits in, and the same place whichever of its neighbours came first.
TEST_F(SceneFiles, a_fault_deep_in_templates_and_parts_names_the_whole_place) {
  // Fleet has no name and places Car twice, once with an id and once without, so the places below
  // must be told apart by index and template rather than by name. The text ends open, and a case
  // adds its objects and the closing brace.
  const std::string head = R"({ "templates": {
      "Car": { "name": "Car", "children": [ { "name": "Body" }, { "name": "Wheel", "children": [
        { "name": "Hub", "components": [ { "type": "Probe", "counter": 1 } ] } ] } ] },
      "Fleet": { "children": [ { "template": "Car", "id": "a" }, { "template": "Car" } ] } },
    "parts": { "Garage": [ { "name": "Door" }, { "template": "Fleet" } ] },
    "objects": )";
  struct Case {
    const char* objects;
    const char* message;  // the whole line
  } cases[] = {
      {R"([ { "name": "Root", "children": [ { "template": "Car", "id": "c",
              "overrides": { "Wheel/Hub": { "components": [ { "type": "Probe", "nope": 1 } ] } } } ] } ])",
       "test.json: objects[0] \"Root\" > children[0] (template Car) \"Car\" > children[1] "
       "\"Wheel\" > children[0] \"Hub\" > components[0]: Probe has no field \"nope\""},
      {R"([ { "name": "Sun" }, { "part": "Garage" }, { "template": "Car", "id": "b",
              "overrides": { "Body": { "name": 7 } } } ])",
       "test.json: objects[2] (template Car) \"Car\" > children[0] \"Body\": \"name\" must be a "
       "text"},
      {R"([ { "name": "Sun", "children": [ { "part": "Garage" } ] },
            { "name": "Moon", "children": [ { "template": "Fleet", "overrides": {
              "Car/Wheel": { "position": [1] } } } ] } ])",
       "test.json: objects[1] \"Moon\" > children[0] (template Fleet) > children[0] (template "
       "Car) \"Car\" > children[1] \"Wheel\": \"position\" must be [x, y, z]"},
  };
  // Indexes count entries as written. In the second case Garage expands to two objects, but its
  // placeholder is one entry, so the car after it is still objects[2]. A fault brought in by an
  // override is reported where the overridden child sits: "Wheel/Hub" becomes children[1] and then
  // children[0].
  for (const Case& c : cases) {
    std::string error;
    EXPECT_TRUE(build(head + c.objects + " }", error).empty());
    EXPECT_EQ(error, c.message);
  }
}

// The fields are worked out when the file is read, but a file with several faults still names
// the one the making meets first: every object (name, id, then its other members, in file
// order), then every component's class, then every field in its entry's key order.
TEST_F(SceneFiles, of_several_faults_the_first_one_met_while_making_is_named) {
  // The first case shows the order: the bad counter stands earlier in the file, but all objects
  // are gone through before any field is set, so the name in objects[1] is reported. Within an
  // object the members have a fixed order of their own: "tag" is named before "scale" although it
  // is written after it.
  struct Case {
    const char* objects;
    const char* message;
  } cases[] = {
      {R"([ { "name": "A", "components": [ { "type": "Probe", "counter": "x" } ] },
            { "name": 3 } ])",
       "test.json: objects[1]: \"name\" must be a text"},
      {R"([ { "name": "A", "components": [ { "type": "Nope" } ] }, { "id": "a" }, { "id": "a" } ])",
       "test.json: objects[2]: id \"a\" is used twice"},
      {R"([ { "name": 3, "tag": 4 } ])", "test.json: objects[0]: \"name\" must be a text"},
      {R"([ { "id": "a" }, { "id": "a", "tag": 4 } ])",
       "test.json: objects[1]: id \"a\" is used twice"},
      {R"([ { "name": "A", "scale": 1, "active": 2, "tag": 3 } ])",
       "test.json: objects[0] \"A\": \"tag\" must be a text"},
      {R"([ { "name": "A", "scale": 1, "survives": 2 } ])",
       "test.json: objects[0] \"A\": \"survives\" must be true or false"},
      {R"([ { "name": "A", "scale": 1, "rotation": [1] } ])",
       "test.json: objects[0] \"A\": \"rotation\" must be [x, y, z]"},
      {R"([ { "name": "A", "components": [ { "type": "Probe", "counter": "x" } ] },
            { "name": "B", "components": [ { "type": "Probe" }, { "label": "no type" } ] } ])",
       "test.json: objects[1] \"B\" > components[1]: needs a \"type\""},
      {R"([ { "name": "A", "components": [ { "type": "Probe", "enabled": 1, "counter": "x" } ] } ])",
       "test.json: objects[0] \"A\" > components[0] Probe.counter: expects an integer"},
      {R"([ { "name": "A", "components": [ { "type": "Probe", "enabled": 1, "label": 2 } ] } ])",
       "test.json: objects[0] \"A\" > components[0] Probe.enabled: must be true or false"},
      {R"([ { "name": "A", "components": [ { "type": "Probe", "zz": 1, "label": 2 } ] } ])",
       "test.json: objects[0] \"A\" > components[0] Probe.label: expects a text"},
      {R"([ { "name": "A", "children": [ { "name": "B", "components": [
              { "type": "Probe", "aa": 1 } ] } ] },
            { "name": "C", "components": [ { "type": "Probe", "other": "ghost" } ] } ])",
       "test.json: objects[0] \"A\" > children[0] \"B\" > components[0]: Probe has no field "
       "\"aa\""},
  };
  // Key order is alphabetical and not as written, because the JSON library sorts an object's keys
  // by default. So "counter" is reported before "enabled", "enabled" before "label", and the
  // unknown "zz" comes after "label".
  for (const Case& c : cases) {
    std::string error;
    EXPECT_TRUE(build(std::string(R"({ "objects": )") + c.objects + " }", error).empty());
    EXPECT_EQ(error, c.message);
  }
  world.flushDestroyed();
  EXPECT_TRUE(world.objects().empty());
}

// A colour is two hex digits a channel after '#', or three or four numbers; anything else in a
// text (a sign, a space, a prefix inside a pair) is refused rather than read as some colour.
TEST_F(SceneFiles, a_colour_reads_only_from_hex_pairs_or_numbers) {
  // The value is JSON text that is pasted into the scene as it stands, quotes included. Hex 80 is
  // 128 and hex 40 is 64, hence 128 / 255 and 64 / 255. With no fourth channel, alpha is 1. For
  // refused values the colour is not looked at.
  struct Case {
    const char* value;
    bool ok;
    sc::Color colour;
  } cases[] = {
      {R"("#ff8000")", true, {1.0f, 128 / 255.0f, 0.0f, 1.0f}},
      {R"("#FF800040")", true, {1.0f, 128 / 255.0f, 0.0f, 64 / 255.0f}},
      {R"([0.5, 0.25, 1])", true, {0.5f, 0.25f, 1.0f, 1.0f}},
      {R"([0.5, 0.25, 1, 0.5])", true, {0.5f, 0.25f, 1.0f, 0.5f}},
      {R"("#-10000")", false, {}},
      {R"("#+f0000")", false, {}},
      {R"("# f0000")", false, {}},
      {R"("#0x0000")", false, {}},
      {R"("#ff80g0")", false, {}},
      {R"("#ff800")", false, {}},
      {R"("ff8000")", false, {}},
      {R"([1, 2])", false, {}},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto objs = build(std::string(R"({ "objects": [ { "name": "A", "components": [
        { "type": "Image", "color": )") +
                                c.value + " } ] } ] }",
                            error);
    if (!c.ok) {
      EXPECT_TRUE(objs.empty()) << c.value;
      EXPECT_NE(error.find("Image.color: expects a colour"), std::string::npos)
          << c.value << " gave: " << error;
      // A refused colour makes no object, so there is nothing to compare or destroy.
      continue;
    }
    ASSERT_EQ(objs.size(), 1u) << c.value << ": " << error;
    EXPECT_EQ(objs[0]->getComponent<sc::Image>()->color, c.colour) << c.value;
    // Removes the object so that the next case starts with an empty world again.
    world.destroy(*objs[0]);
    world.flushDestroyed();
  }
}

// Making only the survivors of a scene meets only their faults.
TEST_F(SceneFiles, survivors_alone_load_past_a_fault_in_an_object_left_out) {
  const sc::SceneData d = sc::SceneData::parseText(
      R"({ "objects": [ { "name": "Keep", "survives": true, "components": [ { "type": "Probe" } ] },
                        { "name": "Skip", "tag": 1, "components": [ { "type": "Nope" } ] } ] })",
      "test.json");
  std::string error;
  // The last argument asks for the survivors alone. The text parses even though Skip has a bad tag
  // and an unknown class, because those faults are reported when the object is made.
  const auto made = d.instantiate(world, error, true);
  EXPECT_EQ(error, "");
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->name(), "Keep");
  EXPECT_TRUE(made[0]->survivesLoads());
  // The same data is used a second time, now for all objects, so building must not use it up. The
  // tag is named rather than the unknown class, as an object's own members come before its
  // components.
  EXPECT_TRUE(d.instantiate(world, error).empty());
  EXPECT_EQ(error, "test.json: objects[1] \"Skip\": \"tag\" must be a text");
}

// One operation of each parameter kind a component class can declare, recording what it got.
class ArgTaker : public sc::Component {
public:
  // Holds the text of the latest call, which the test compares after a single press.
  std::string got;
  // The names given here are the ones a binding's "op" refers to. The parameter type of each
  // method decides which arguments a binding may carry.
  static void describe(sc::TypeBuilder<ArgTaker>& t) {
    t.op("Plain", &ArgTaker::Plain)
        .op("Named", &ArgTaker::Named)
        .op("Mission", &ArgTaker::Mission)
        .op("Speed", &ArgTaker::Speed)
        .op("Toggle", &ArgTaker::Toggle)
        .op("Wait", &ArgTaker::Wait);
  }
  void Plain() { got = "plain"; }
  void Named(std::string s) { got = "named " + s; }
  void Mission(int n) { got = "mission " + std::to_string(n); }
  // std::to_string prints six decimals, which is why the cases expect "speed 2.500000".
  void Speed(float f) { got = "speed " + std::to_string(f); }
  void Toggle(bool on) { got = on ? "toggle on" : "toggle off"; }
  // The co_return makes this a coroutine. The test expects "wait" right after the press, so
  // pressing has to start the sequence and not merely create it.
  sc::Sequence Wait() {
    got = "wait";
    co_return;
  }
};
SC_REGISTER_COMPONENT(ArgTaker)

// A button bound to one operation of an ArgTaker; arg is the binding's "arg" as JSON text, or
// empty for none.
std::string boundScene(const std::string& op, const std::string& arg) {
  // With "Mission" and "7" the binding reads "op": "Mission", "arg": 7. The argument goes in
  // without added quotes, so a text has to bring its own, and an empty arg leaves the key out
  // altogether, which differs from passing null.
  return R"({ "objects": [ { "id": "t", "name": "Taker", "components": [ { "type": "ArgTaker" } ] },
    { "name": "Btn", "components": [ { "type": "Button", "onClick": [
      { "target": "t", "op": ")" +
         op + "\"" + (arg.empty() ? "" : ", \"arg\": " + arg) + " } ] } ] } ] }";
}

struct ArgCase {
  const char* name;
  const char* op;
  const char* arg;
  const char* result;  // what the operation got, or the load error after the place
  // Makes the test framework print the case's name where it would otherwise print the raw contents
  // of the struct.
  friend void PrintTo(const ArgCase& c, std::ostream* os) { *os << c.name; }
};

class BindingArgument : public SceneFiles, public ::testing::WithParamInterface<ArgCase> {};

TEST_P(BindingArgument, that_fits_reaches_the_operation_and_that_does_not_is_a_load_error) {
  const ArgCase& c = GetParam();
  std::string error;
  auto objs = build(boundScene(c.op, c.arg), error);
  // The prefix tells the two kinds of case apart. What the operations record starts with a
  // lower-case word, so it cannot be mistaken for an error.
  if (std::string(c.result).starts_with("ArgTaker.")) {
    EXPECT_TRUE(objs.empty());
    // The button is the second object and holds a single binding, hence objects[1] and element 0.
    // The case supplies just the end of the message.
    EXPECT_EQ(error, std::string("test.json: objects[1] \"Btn\" > components[0] Button.onClick: "
                                 "element 0 binds to \"t\": ") +
                         c.result);
    world.flushDestroyed();
    EXPECT_TRUE(world.objects().empty()) << "a bad binding leaves nothing behind";
    return;
  }
  ASSERT_EQ(error, "");
  // Getting here means that the binding was accepted at load time; the press shows that the
  // converted argument reaches the method.
  ASSERT_TRUE(world.findAny("Btn")->getComponent<sc::Button>()->press());
  EXPECT_EQ(world.findAny("Taker")->getComponent<ArgTaker>()->got, c.result);
}

// An integer may be written as 3.0 but not as 2.5 or as the text "3", and 3000000000 is above the
// 32-bit limit of 2147483647. -1e39 is a valid double beyond the float range of about 3.4e38, and
// the message prints it as -1e+39. The names become part of the test names, so they may hold
// letters, digits and underscores alone.
INSTANTIATE_TEST_SUITE_P(
    SceneFiles, BindingArgument,
    ::testing::Values(
        ArgCase{"none_for_a_plain_op", "Plain", "", "plain"},
        ArgCase{"null_for_a_plain_op", "Plain", "null", "plain"},
        ArgCase{"none_for_a_sequence", "Wait", "", "wait"},
        ArgCase{"text_for_a_text_op", "Named", "\"pause\"", "named pause"},
        ArgCase{"empty_text_for_a_text_op", "Named", "\"\"", "named "},
        ArgCase{"integer_for_an_integer_op", "Mission", "7", "mission 7"},
        ArgCase{"whole_float_for_an_integer_op", "Mission", "3.0", "mission 3"},
        ArgCase{"negative_integer_for_an_integer_op", "Mission", "-2", "mission -2"},
        ArgCase{"number_for_a_number_op", "Speed", "2.5", "speed 2.500000"},
        ArgCase{"integer_for_a_number_op", "Speed", "2", "speed 2.000000"},
        ArgCase{"flag_for_a_flag_op", "Toggle", "true", "toggle on"},
        ArgCase{"zero_for_a_flag_op", "Toggle", "0", "toggle off"},
        ArgCase{"word_for_an_integer_op", "Mission", "\"one\"",
                "ArgTaker.Mission takes an integer, not \"one\""},
        ArgCase{"digits_as_text_for_an_integer_op", "Mission", "\"3\"",
                "ArgTaker.Mission takes an integer, not \"3\""},
        ArgCase{"fraction_for_an_integer_op", "Mission", "2.5",
                "ArgTaker.Mission takes an integer, not 2.5"},
        ArgCase{"too_large_for_an_integer_op", "Mission", "3000000000",
                "ArgTaker.Mission takes an integer, not 3000000000"},
        ArgCase{"none_for_an_integer_op", "Mission", "",
                "ArgTaker.Mission takes an integer, and none is given"},
        ArgCase{"flag_for_an_integer_op", "Mission", "true",
                "ArgTaker.Mission takes an integer, not true"},
        ArgCase{"text_for_a_plain_op", "Plain", "\"pause\"",
                "ArgTaker.Plain takes no argument, not \"pause\""},
        ArgCase{"number_for_a_plain_op", "Plain", "1", "ArgTaker.Plain takes no argument, not 1"},
        ArgCase{"text_for_a_sequence", "Wait", "\"now\"",
                "ArgTaker.Wait takes no argument, not \"now\""},
        ArgCase{"number_for_a_text_op", "Named", "4", "ArgTaker.Named takes a text, not 4"},
        ArgCase{"none_for_a_text_op", "Named", "",
                "ArgTaker.Named takes a text, and none is given"},
        ArgCase{"list_for_a_text_op", "Named", "[\"a\"]",
                "ArgTaker.Named takes a text, not [\"a\"]"},
        ArgCase{"text_for_a_number_op", "Speed", "\"fast\"",
                "ArgTaker.Speed takes a number, not \"fast\""},
        ArgCase{"beyond_float_for_a_number_op", "Speed", "-1e39",
                "ArgTaker.Speed takes a number, not -1e+39"},
        ArgCase{"text_for_a_flag_op", "Toggle", "\"yes\"",
                "ArgTaker.Toggle takes a flag, not \"yes\""}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace

namespace {

TEST_F(SceneFiles, includes_chain_and_a_cycle_is_refused) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "sc-includes";
  std::filesystem::create_directories(dir / "templates");
  // Include paths count from the scene folder and not from the including file: a.json lies in
  // templates itself and still writes "templates/b.json". The temporary stream closes the file at
  // the end of the statement, before anything parses it.
  std::ofstream(dir / "templates" / "a.json")
      << R"({ "include": ["templates/b.json"], "templates": { "A": { "name": "A" } } })";
  std::ofstream(dir / "templates" / "b.json") << R"({ "templates": { "B": { "name": "B" } } })";
  std::ofstream(dir / "templates" / "loop.json") << R"({ "include": ["templates/loop.json"] })";
  std::string error;
  // The scene includes a.json alone; template B reaches it through a.json's own include.
  const auto chained = sc::SceneData::parseText(R"({ "include": ["templates/a.json"],
      "objects": [ { "template": "A" }, { "template": "B" } ] })",
                                                "s.json", dir);
  EXPECT_EQ(chained.instantiate(world, error).size(), 2u) << error;
  const auto looped = sc::SceneData::parseText(
      R"({ "include": ["templates/loop.json"], "objects": [] })", "s.json", dir);
  // A file that includes itself is stopped by the limit on depth, and the fault is already known
  // after parsing, without instantiate.
  EXPECT_NE(looped.error().find("includes nest too deep"), std::string::npos) << looped.error();
  // An included file's error names that file.
  std::ofstream(dir / "templates" / "huge.json")
      << R"({ "templates": { "H": { "position": [1e400, 0, 0] } } })";
  const auto huge = sc::SceneData::parseText(
      R"({ "include": ["templates/huge.json"], "objects": [] })", "s.json", dir);
  // 1e400 is beyond the range of a double, which ends near 1.8e308, so reading the file fails. The
  // message starts with the included file's name and not with s.json.
  EXPECT_EQ(huge.error(), "templates/huge.json: number overflow parsing '1e400'");
  std::filesystem::remove_all(dir);
}

// With included files kept between parses, a file that changes or goes is read as it is now, and
// one that failed is not kept.
TEST_F(SceneFiles, kept_includes_follow_their_files) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "sc-kept-includes";
  std::filesystem::create_directories(dir / "templates");
  const std::filesystem::path file = dir / "templates" / "k.json";
  const std::string scene =
      R"({ "include": ["templates/k.json"], "objects": [ { "template": "K" } ] })";
  // This switch is static and outlasts the test, so it is turned off again at the end; otherwise
  // later tests would run with it on.
  sc::SceneData::keepIncludes(true);
  struct Step {
    const char* file;  // the include's new text, or null to remove it
    const char* name;  // the object it makes, or null for an error
  };
  // The third text breaks off in the middle, and the fourth shows that its failure is not
  // remembered. The last step removes the file, which must give an error even though a good copy
  // was read just before.
  const Step steps[] = {
      {R"({ "templates": { "K": { "name": "First" } } })", "First"},
      {R"({ "templates": { "K": { "name": "Second one" } } })", "Second one"},
      {R"({ "templates": { "K": { "name": )", nullptr},
      {R"({ "templates": { "K": { "name": "Mended" } } })", "Mended"},
      {nullptr, nullptr},
  };
  for (const Step& step : steps) {
    if (step.file)
      std::ofstream(file, std::ios::trunc) << step.file;
    else
      std::filesystem::remove(file);
    // The scene text is the same in all steps, so a different outcome can come from the included
    // file alone.
    const auto data = sc::SceneData::parseText(scene, "s.json", dir);
    if (!step.name) {
      EXPECT_FALSE(data.ok()) << (step.file ? step.file : "removed");
      continue;
    }
    std::string error;
    // Objects of earlier steps stay in the world, so the check uses the returned list and not a
    // lookup by name.
    const auto objs = data.instantiate(world, error);
    ASSERT_EQ(objs.size(), 1u) << error;
    EXPECT_EQ(objs[0]->name(), step.name);
  }
  sc::SceneData::keepIncludes(false);
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// A hand-written file places the parts of a generated one: the objects land where the placeholder
// stands, in that order, with the ids they were written with, and references cross both ways.
TEST_F(SceneFiles, parts_stand_in_place_with_their_own_ids_and_reach_the_file_around_them) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "sc-parts";
  std::filesystem::create_directories(dir / "parts");
  std::ofstream(dir / "parts" / "made.json") << R"({ "generator": "tools/gen_made.py",
    "templates": { "Car": { "name": "Car", "children": [ { "id": "wheel", "name": "Wheel" } ] } },
    "parts": {
      "World": [ { "id": "ground", "name": "Ground",
                   "components": [ { "type": "Probe", "label": "ground", "other": "panel" } ] },
                 { "template": "Car", "id": "car", "name": "Car" } ],
      "Bars": [ { "id": "bar", "name": "Bar", "children": [ { "part": "Inner" } ] } ],
      "Inner": [ { "id": "inner", "name": "Inner" } ] } })";
  std::string error;
  // The generated file refers to "panel", which this text defines, and this text refers to
  // "car/wheel" and "inner", which the generated file defines. Neither could be resolved alone.
  const auto data = sc::SceneData::parseText(R"({ "include": ["parts/made.json"], "objects": [
      { "name": "Sun" },
      { "part": "World" },
      { "id": "panel", "name": "Panel", "components": [ { "type": "Probe", "other": "car/wheel" } ],
        "children": [ { "part": "Bars" }, { "id": "ok", "name": "Ok",
                        "components": [ { "type": "Probe", "other": "inner" } ] } ] } ] })",
                                             "scene.json", dir);
  const auto objs = data.instantiate(world, error);
  ASSERT_EQ(error, "");
  std::vector<std::string> names;
  for (const sc::GameObject* o : objs) names.push_back(o->name());
  // A parent comes before its children, and a placeholder gives way to its contents on the spot:
  // Ground and Car with its Wheel stand between Sun and Panel, and Bar with Inner comes before Ok.
  EXPECT_EQ(names, (std::vector<std::string>{"Sun", "Ground", "Car", "Wheel", "Panel", "Bar",
                                             "Inner", "Ok"}));
  sc::GameObject* panel = world.findAny("Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(world.findAny("Ground")->getComponent<Probe>()->other.get(), panel);
  // The id "car/wheel" steps into an instance: first the instance's id, then the id inside its
  // template. Objects of a part need no such prefix, as "inner" shows.
  EXPECT_EQ(panel->getComponent<Probe>()->other.get(), world.findAny("Wheel"));
  EXPECT_EQ(world.findAny("Ok")->getComponent<Probe>()->other.get(), world.findAny("Inner"));
  EXPECT_EQ(world.findAny("Inner")->parent(), world.findAny("Bar"));
  EXPECT_EQ(world.findAny("Bar")->parent(), panel);

  // A placeholder takes no other members, so giving it a name is an error. Placing a part twice
  // fails as soon as its contents have ids, because these are used unchanged and "ground" would
  // occur twice.
  struct Case {
    const char* objects;
    const char* message;
  } cases[] = {
      {R"([ { "part": "Nope" } ])", "scene.json: objects[0]: unknown part \"Nope\""},
      {R"([ { "name": "A", "children": [ { "part": 3 } ] } ])",
       "scene.json: objects[0] \"A\" > children[0]: \"part\" must be a name"},
      {R"([ { "part": "World", "name": "Renamed" } ])", "is placed as it is"},
      {R"([ { "part": "Loop" } ])", "parts nest too deep"},
      {R"([ { "part": "World" }, { "part": "World" } ])", "id \"ground\" is used twice"},
  };
  std::ofstream(dir / "parts" / "loop.json")
      << R"({ "parts": { "Loop": [ { "part": "Loop" } ] } })";
  std::ofstream(dir / "parts" / "bad.json")
      << R"({ "parts": { "Bad": { "name": "not a list" } } })";
  for (const Case& c : cases) {
    const std::string text =
        std::string(R"({ "include": ["parts/made.json", "parts/loop.json"], "objects": )") +
        c.objects + " }";
    EXPECT_TRUE(
        sc::SceneData::parseText(text, "scene.json", dir).instantiate(world, error).empty());
    EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
  }
  // This file is tried on its own because its fault shows up on reading, before any object is
  // considered; included with the others, it would hide the messages they test.
  const auto bad = sc::SceneData::parseText(R"({ "include": ["parts/bad.json"], "objects": [] })",
                                            "s.json", dir);
  EXPECT_NE(bad.error().find("parts/bad.json: part \"Bad\" must be a list of objects"),
            std::string::npos)
      << bad.error();
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// Text nested n levels deep in arrays, for a field value.
std::string nestedArrays(int n) { return std::string(n, '[') + std::string(n, ']'); }

// An object with children nested n deep, each the only child of the one above.
std::string nestedChildren(int n) {
  std::string text;
  // Opens n objects, puts a leaf in the middle and closes them again, so the result is n + 1
  // objects deep.
  for (int i = 0; i < n; ++i) text += R"({ "name": "L", "children": [ )";
  text += R"({ "name": "Leaf" })";
  for (int i = 0; i < n; ++i) text += " ] }";
  return text;
}

// Templates T0 to T<levels>, each placing the next one `width` times: width^levels objects
// from a few hundred bytes.
std::string templateChain(int levels, int width) {
  std::string text = R"({ "templates": { )";
  // Every level is one template whose children all place the next level's. The objects of all
  // levels add up: a chain of 1 level and width 2 makes the root and two leaves, so 3.
  for (int i = 0; i < levels; ++i) {
    text += "\"T" + std::to_string(i) + R"(": { "name": "N", "children": [ )";
    for (int k = 0; k < width; ++k)
      text += (k ? ", " : "") + std::string(R"({ "template": "T)") + std::to_string(i + 1) + "\" }";
    text += " ] }, ";
  }
  // The last template has no children and ends the chain; without it the deepest placement would
  // name an unknown template.
  text += "\"T" + std::to_string(levels) +
          R"(": { "name": "Leaf" } }, "objects": [ { "template": "T0" } ] })";
  return text;
}

// Every shape the library could choke on, and each expansion that would run away, gives the
// file's one-line error and leaves nothing behind: a throw out of here would end the game, and on
// a background load's thread it cannot even be caught.
TEST_F(SceneFiles, any_shape_of_file_is_a_one_line_error_naming_the_file_and_the_place) {
  // Column 582 follows from the text: the 74 characters before the arrays have opened 5 levels, so
  // the 508th bracket opens level 513, one past the limit, and 74 + 508 = 582.
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  } cases[] = {
      {"a number beyond double range",
       R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "counter": 1e400 } ] } ] })",
       "test.json: number overflow parsing '1e400'"},
      {"a negative number beyond double range",
       R"({ "objects": [ { "name": "A", "position": [-1e400, 0, 0] } ] })",
       "test.json: number overflow parsing '-1e400'"},
      {"a position beyond float range",
       R"({ "objects": [ { "name": "A", "position": [1e39, 0, 0] } ] })",
       "test.json: objects[0] \"A\": \"position\" must be [x, y, z]"},
      {"a float field beyond float range",
       R"({ "objects": [ { "name": "C", "components": [ { "type": "Camera", "fieldOfView": -1e300 } ] } ] })",
       "test.json: objects[0] \"C\" > components[0] Camera.fieldOfView: expects a number"},
      {"a template component whose type is not text",
       R"({ "templates": { "T": { "name": "T", "components": [ { "type": 5 } ] } },
            "objects": [ { "template": "T", "components": [ { "type": "Probe" } ] } ] })",
       "test.json: objects[0] > components[0]: needs a \"type\""},
      {"an override meeting a child whose name is not text",
       R"({ "templates": { "T": { "name": "T", "children": [ { "name": 7 } ] } },
            "objects": [ { "template": "T", "overrides": { "X": { "active": false } } } ] })",
       "test.json: objects[0]: override \"X\" meets a child whose \"name\" is not a text"},
      {"a binding whose component is not text",
       R"({ "objects": [ { "id": "p", "name": "P", "components": [ { "type": "Probe" } ] },
            { "name": "B", "components": [ { "type": "Button",
              "onClick": [ { "target": "p", "component": 3, "op": "Bump" } ] } ] } ] })",
       "test.json: objects[1] \"B\" > components[0] Button.onClick: element 0 \"component\" must "
       "name a component class"},
      {"a component reference whose component is not text",
       R"({ "objects": [ { "id": "j", "name": "J", "components": [ { "type": "Joystick" } ] },
            { "name": "W", "components": [ { "type": "CharacterController",
              "joystick": { "object": "j", "component": [] } } ] } ] })",
       "test.json: objects[1] \"W\" > components[0] CharacterController.joystick: \"component\" "
       "must name a component class"},
      {"a value nested past the JSON limit",
       R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "label": )" +
           nestedArrays(600) + " } ] } ] }",
       "test.json: line 1, column 582: nests more than 512 levels deep"},
      {"children nested past the object limit", R"({ "objects": [ )" + nestedChildren(200) + " ] }",
       "objects nest more than 128 deep"},
      {"an include whose name holds a newline",
       R"({ "include": ["parts/a.json\n"], "objects": [] })",
       "test.json: include \"parts/a.json\\n\" cannot be read"},
      {"an unknown component class whose name holds a newline",
       R"({ "objects": [ { "name": "A\r", "components": [ { "type": "No\npe" } ] } ] })",
       "test.json: objects[0] \"A\\r\" > components[0]: unknown component class \"No\\npe\""},
      {"a template chain expanding to a million objects", templateChain(6, 10),
       "the scene makes more than 250000 objects (does a template place itself many times?)"},
  };
  // 1e400 does not fit a double and fails while reading, so no place is given. 1e39 fits a double
  // but not a float, and is refused later with its full place. The template chain would make
  // 1,111,111 objects. Line breaks inside names are written as \n or \r in the message.
  for (const Case& c : cases) {
    std::string error;
    auto objs = build(c.text, error);
    EXPECT_TRUE(objs.empty()) << c.name;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ", got: " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.name;
  }
  // Flushes once after all cases, so an object or hook left over by any one of them would show
  // here.
  world.flushDestroyed();
  EXPECT_TRUE(world.objects().empty());
  EXPECT_TRUE(Probe::journal().empty());
}

// The limits sit far above what the game's scenes need: a file just inside each still loads.
TEST_F(SceneFiles, files_just_inside_the_limits_load) {
  std::string error;
  // 127 wrappers and the leaf are 128 deep, which is just the limit.
  EXPECT_EQ(build(R"({ "objects": [ )" + nestedChildren(127) + " ] }", error).size(), 128u);
  EXPECT_EQ(error, "");
  // 1 + 10 + 100 + 1000 + 10000 + 100000 makes 111,111 objects, below the limit of 250,000; one
  // more level would go past it.
  EXPECT_EQ(build(templateChain(5, 10), error).size(), 111'111u);
  EXPECT_EQ(error, "");
  EXPECT_EQ(build(R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "label": )" +
                      nestedArrays(100) + " } ] } ] }",
                  error)
                .size(),
            0u);
  // Arrays 100 deep are well within the JSON limit, so the text parses and is refused for a
  // different reason: the label is not a text.
  EXPECT_NE(error.find("Probe.label: expects a text"), std::string::npos) << error;
}

}  // namespace
