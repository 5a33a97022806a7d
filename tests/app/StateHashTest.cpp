/*
 * Takes a hash of a small world and its settings store, makes one change, and checks whether the
 * hash moves. The table of cases fixes what counts as state: transforms beyond a small rounding
 * step, names, active and enabled flags, stored values with their type, and the clock. Two further
 * tests pin the hash's text form and the rounding.
 */
#include "app/StateHash.h"
#include "support/Probe.h"
#include "support/TestWorld.h"

#include <cmath>
#include <cstdint>
#include <functional>

namespace {

// Two objects, one a child with a probe, and a store with a number and a text; a fresh one per
// case, each with its own world and store.
struct Scene {
  // Three frames run before the first hash, so the cases start from a world that has already been
  // stepped.
  Scene() {
    car = &world.createObject("Car");
    car->transform().setLocalPosition({10.0f, 0.5f, -3.0f});
    car->transform().setLocalRotation(glm::angleAxis(0.7f, glm::vec3(0, 1, 0)));
    wheel = &world.createObject("Wheel", car);
    probe = &wheel->addComponent<sctest::Probe>();
    store().setInt("TotalCash", 700);
    store().setString("name", "crew");
    frames(3);
  }
  sc::SettingsStore& store() { return prefs.store(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(0.02);
  }
  std::uint64_t hash() { return app::StateHash::of(world, store()); }

  // Declared before the world, so the store is made first and outlives the world on destruction.
  sctest::ScopedPrefs prefs;
  sc::World world;
  sc::GameObject* car = nullptr;
  sc::GameObject* wheel = nullptr;
  sctest::Probe* probe = nullptr;
};

class StateHashTest : public sctest::TestWorld {};

TEST_F(StateHashTest, changes_with_the_state_and_only_with_it) {
  struct Case {
    const char* what;
    std::function<void(Scene&)> change;
    // True when the change must leave the hash as it was.
    bool same;
  } cases[] = {
      {"nothing", [](Scene&) {}, true},
      {"a move of a millimetre",
       [](Scene& t) {
         t.car->transform().setLocalPosition({10.001f, 0.5f, -3.0f});
       },
       false},
      {"a move far below the quantum",
       [](Scene& t) {
         // 10.00001f is still a different float from 10.0f, so an equal hash comes from the
         // rounding and not from the literal.
         t.car->transform().setLocalPosition({10.00001f, 0.5f, -3.0f});
       },
       true},
      {"a turn of a degree",
       [](Scene& t) {
         // 0.0175 rad more than the constructor's 0.7, about one degree.
         t.car->transform().setLocalRotation(glm::angleAxis(0.7175f, glm::vec3(0, 1, 0)));
       },
       false},
      {"the same turn as the negated quaternion",
       [](Scene& t) {
         const glm::quat q = t.car->transform().localRotation();
         // q and -q are the same rotation, so the sign must not reach the hash.
         t.car->transform().setLocalRotation(-q);
       },
       true},
      {"a scale",
       [](Scene& t) {
         t.wheel->transform().setLocalScale({1, 2, 1});
       },
       false},
      {"-0 for 0",
       [](Scene& t) {
         // Zero and minus zero compare equal but differ in their bits, so hashing raw floats would
         // fail here.
         t.wheel->transform().setLocalPosition({-0.0f, -0.0f, -0.0f});
       },
       true},
      {"an object switched off", [](Scene& t) { t.wheel->setActive(false); }, false},
      {"a component disabled", [](Scene& t) { t.probe->setEnabled(false); }, false},
      {"an object renamed", [](Scene& t) { t.wheel->setName("Tyre"); }, false},
      {"a new object", [](Scene& t) { t.world.createObject("Extra"); }, false},
      {"a stored number", [](Scene& t) { t.store().setInt("TotalCash", 701); }, false},
      {"a stored text", [](Scene& t) { t.store().setString("name", "crow"); }, false},
      {"a number stored as text", [](Scene& t) { t.store().setString("TotalCash", "700"); }, false},
      {"a new key", [](Scene& t) { t.store().setInt("levelno", 1); }, false},
      {"one more frame", [](Scene& t) { t.frames(1); }, false},
      {"the time scale", [](Scene& t) { t.world.clock().setTimeScale(0.5); }, false},
  };
  for (const Case& c : cases) {
    // Built anew for each case, so no change carries over into the next one.
    Scene fresh;
    const std::uint64_t before = fresh.hash();
    c.change(fresh);
    if (c.same)
      EXPECT_EQ(fresh.hash(), before) << c.what;
    else
      EXPECT_NE(fresh.hash(), before) << c.what;
  }
}

TEST(StateHashText, its_text_is_sixteen_hex_digits_and_reads_back) {
  struct Case {
    std::uint64_t value;
    const char* text;
  } cases[] = {{0, "0000000000000000"},
               {0xcbf29ce484222325ull, "cbf29ce484222325"},
               {~0ull, "ffffffffffffffff"}};
  for (const Case& c : cases) {
    EXPECT_EQ(app::StateHash::text(c.value), c.text);
    // Starts at 1 so that the zero case proves parse wrote the result.
    std::uint64_t back = 1;
    EXPECT_TRUE(app::StateHash::parse(c.text, back));
    EXPECT_EQ(back, c.value);
  }
  // Refused in turn: empty, too short, upper case, a character that is no hex digit, and seventeen
  // digits despite the leading zero.
  for (const char* bad : {"", "123", "CBF29CE484222325", "cbf29ce48422232g", "0cbf29ce484222325"}) {
    std::uint64_t v = 0;
    EXPECT_FALSE(app::StateHash::parse(bad, v)) << bad;
  }
}

// At 1024 steps to the unit, 0.0004 is 0.41 steps and rounds to 0, while 0.0006 is 0.61 and rounds
// to 1. Values too large for the integer are clamped, the negative ones at INT64_MIN + 1, because
// INT64_MIN itself marks a NaN.
TEST(StateHashQuantise, rounds_to_steps_and_marks_what_is_not_a_number) {
  struct Case {
    double value;
    std::int64_t steps;
  } cases[] = {{0.0, 0},    {-0.0, 0},   {1.0, 1024},        {-1.0, -1024},
               {0.0004, 0}, {0.0006, 1}, {1e300, INT64_MAX}, {-1e300, INT64_MIN + 1}};
  for (const Case& c : cases)
    EXPECT_EQ(app::StateHash::quantise(c.value, 1024.0), c.steps) << c.value;
  EXPECT_EQ(app::StateHash::quantise(std::nan(""), 1024.0), INT64_MIN);
}

}  // namespace
