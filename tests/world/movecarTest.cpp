/*
 * Checks which pair of trucks a switch volume swaps on entry, given the stored level and the tag
 * of what enters. The fixture builds four pairs with the first truck shown and the second hidden,
 * and the tests call the trigger hook directly.
 */
#include "ZoneRig.h"
#include "platform/store/Prefs.h"
#include "world/movecar.h"

#include <string>

namespace {

struct SwitchCase {
  int level;
  const char* tag;
  int pair;  // the level whose pair swaps; 0: none
};

class movecarTest : public wtest::ZoneRig {
protected:
  game::movecar& volume(int level) {
    // Must be stored before the frame run below, when the component reads it.
    sc::Prefs::setInt("levelno", level);
    auto& v = make("SwitchVolume").addComponent<game::movecar>();
    for (int pair : {1, 2, 4, 10}) {
      // Pair 1 becomes "Truck11" and "Truck12", pair 10 becomes "Truck101" and "Truck102".
      const std::string p = std::to_string(pair);
      sc::Ref<sc::GameObject> first = make("Truck" + p + "1", true);
      sc::Ref<sc::GameObject> second = make("Truck" + p + "2", false);
      switch (pair) {
        case 1: v.Truck11 = first, v.Truck12 = second; break;
        case 2: v.Truck21 = first, v.Truck22 = second; break;
        case 4: v.Truck41 = first, v.Truck42 = second; break;
        default: v.Truck101 = first, v.Truck102 = second; break;
      }
    }
    frames(1);  // reads the level on its first frame
    return v;
  }
  bool swapped(int pair) {
    const std::string p = std::to_string(pair);
    // Both halves must have changed; a pair with only one truck switched does not count as
    // swapped.
    return !active("Truck" + p + "1") && active("Truck" + p + "2");
  }
};

class SwitchTable : public movecarTest, public testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchTable, an_entry_swaps_only_the_current_levels_pair) {
  const SwitchCase c = GetParam();
  game::movecar& v = volume(c.level);
  v.onTriggerEnter(tagged(c.tag));
  for (int pair : {1, 2, 4, 10}) EXPECT_EQ(swapped(pair), pair == c.pair) << "pair " << pair;
}

// Level 1 swaps for "cube1" but not for "Player", while level 2 swaps even for an untagged object.
// Levels 0, 3 and 15 have no pair.
INSTANTIATE_TEST_SUITE_P(Levels, SwitchTable,
                         testing::Values(SwitchCase{1, "cube1", 1}, SwitchCase{1, "Player", 0},
                                         SwitchCase{2, "Untagged", 2}, SwitchCase{4, "Main", 4},
                                         SwitchCase{10, "cube1", 10}, SwitchCase{3, "cube1", 0},
                                         SwitchCase{0, "Untagged", 0},
                                         SwitchCase{15, "Player", 0}));

TEST_F(movecarTest, a_switch_volume_swaps_again_on_every_entry) {
  game::movecar& v = volume(2);
  sc::Collider& anything = tagged("Untagged");
  v.onTriggerEnter(anything);
  // Puts the pair back by hand, so the second entry passes only if the volume keeps no record of
  // having swapped.
  obj("Truck21").setActive(true);
  obj("Truck22").setActive(false);
  v.onTriggerEnter(anything);
  EXPECT_FALSE(active("Truck21"));
  EXPECT_TRUE(active("Truck22"));
}

}  // namespace
