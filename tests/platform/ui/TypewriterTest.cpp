/*
 * Runs typing sequences on labels and checks the text frame by frame. Typist starts the typing
 * coroutine and raises a flag once it has returned; the fixture steps the world so that one frame
 * equals one typing step. The first character appears as the sequence starts, before a frame has
 * run, so the flag comes one step after the last character. The later tests freeze scaled time and
 * destroy the label halfway.
 */
#include "platform/ui/Typewriter.h"
#include "platform/ui/Widgets.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

namespace {

// Types into the label on its own object and notes when the typing is over.
class Typist : public sc::Component {
public:
  bool done = false;
  static void describe(sc::TypeBuilder<Typist>&) {}
  // Not a coroutine itself: the label is looked up at the call, and the sequence handed back is
  // typeTo's.
  sc::Sequence type(std::string text, sc::WaitFor step) {
    return typeTo(getComponent<sc::Text>(), std::move(text), step);
  }
  // The text is taken by value because the coroutine outlives the call that started it and needs
  // its own copy across the waits.
  sc::Sequence typeTo(sc::Ref<sc::Text> label, std::string text, sc::WaitFor step) {
    co_await sc::typeInto(label, std::move(text), step);
    done = true;
  }
};
SC_REGISTER_COMPONENT(Typist)

struct TypingCase {
  const char* name;
  std::string text;
  std::vector<std::string> characters;  // what each step adds
  friend void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }
};

// The TEST_F cases share this fixture but have no parameter, so they must not call GetParam().
class Typewriter : public sctest::TestWorld, public ::testing::WithParamInterface<TypingCase> {
protected:
  // The label starts with "> " so that typing has to append to what is there, not replace it.
  Typist& typist() {
    sc::GameObject& o = world.createObject("Label");
    o.addComponent<sc::Text>().text = "> ";
    return o.addComponent<Typist>();
  }
  std::string shown() { return world.findAny("Label")->getComponent<sc::Text>()->text; }
};

TEST_P(Typewriter, adds_one_whole_character_per_step_and_ends_one_step_after_the_last) {
  const TypingCase& c = GetParam();
  for (const bool real : {false, true}) {
    SCOPED_TRACE(real ? "real seconds" : "scaled seconds");
    Typist& t = typist();
    // One frame of 0.02 s per step.
    t.startSequence(t.type(c.text, real ? sc::realSeconds(0.02) : sc::seconds(0.02)));
    std::string expected = "> ";
    // Each check comes before its frame. For "Go!", G shows after 0 frames, "Go" after 1, "Go!"
    // after 2, and done is set by the third. With no characters the loop is skipped, so done must
    // be true without a frame.
    for (std::size_t i = 0; i < c.characters.size(); ++i) {
      expected += c.characters[i];
      ASSERT_EQ(shown(), expected) << "step " << i;
      ASSERT_FALSE(t.done) << "step " << i;
      frames(1);
    }
    EXPECT_EQ(shown(), "> " + c.text);
    EXPECT_TRUE(t.done);
    // shown() finds the label by name, so this one has to be gone before the next pass creates
    // another "Label".
    world.destroy(t.gameObject());
    frames(1);
  }
}

// Some literals are split because a hex escape takes in every hex digit after it: joined up, the 5
// or the A would become part of the escape before it.
INSTANTIATE_TEST_SUITE_P(
    Texts, Typewriter,
    ::testing::Values(TypingCase{"plain", "Go!", {"G", "o", "!"}},
                      TypingCase{"empty_ends_at_once", "", {}},
                      TypingCase{
                          "two_byte_letters", "\xC3\xA9t\xC3\xA9", {"\xC3\xA9", "t", "\xC3\xA9"}},
                      TypingCase{"three_byte_signs",
                                 "\xE2\x82\xB9"
                                 "5 \xE2\x9C\x93",
                                 {"\xE2\x82\xB9", "5", " ", "\xE2\x9C\x93"}},
                      TypingCase{"four_byte_emoji", "a\xF0\x9F\x9A\x91", {"a", "\xF0\x9F\x9A\x91"}},
                      // A broken sequence types a byte at a time, as the font draws it, and never
                      // swallows the character after it.
                      TypingCase{"lead_byte_before_a_letter",
                                 "\xC3"
                                 "A",
                                 {"\xC3", "A"}},
                      TypingCase{"cut_off_at_the_end", "A\xE2\x82", {"A", "\xE2", "\x82"}},
                      TypingCase{"stray_continuation_byte", "\x80x", {"\x80", "x"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Typewriter, scaled_steps_stand_still_while_time_is_frozen_and_real_ones_go_on) {
  sc::GameObject& scaled = world.createObject("Scaled");
  scaled.addComponent<sc::Text>();
  sc::GameObject& real = world.createObject("Real");
  real.addComponent<sc::Text>();
  world.clock().setTimeScale(0);
  auto& a = scaled.addComponent<Typist>();
  a.startSequence(a.type("abc", sc::seconds(0.02)));
  auto& b = real.addComponent<Typist>();
  b.startSequence(b.type("abc", sc::realSeconds(0.02)));
  frames(5);
  // The "a" needs no time, since it is typed before the first wait; "b" would need scaled time to
  // pass.
  EXPECT_EQ(scaled.getComponent<sc::Text>()->text, "a");
  EXPECT_EQ(real.getComponent<sc::Text>()->text, "abc");
}

TEST_F(Typewriter, a_label_that_goes_away_keeps_the_timing) {
  sc::GameObject& label = world.createObject("Label");
  label.addComponent<sc::Text>();
  Typist& t = world.createObject("Typist").addComponent<Typist>();
  t.startSequence(t.typeTo(label.getComponent<sc::Text>(), "abc", sc::seconds(0.02)));
  // "a" is already typed here. The Typist is on another object, so its sequence survives the label
  // and still waits out three steps.
  world.destroy(label);
  frames(2);
  EXPECT_FALSE(t.done);
  frames(1);
  EXPECT_TRUE(t.done) << "three steps, as with the label there";
}

}  // namespace
