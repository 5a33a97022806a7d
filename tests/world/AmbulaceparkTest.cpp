#include "ZoneRig.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Widgets.h"
#include "world/Ambulacepark.h"

#include <algorithm>

namespace {

class AmbulaceparkTest : public wtest::ZoneRig {
protected:
  game::Ambulacepark& bay(float sliderMax, glm::vec3 at = {0, 0, 0}) {
    play(3, 0);
    sc::GameObject& o = triggerBox("AmbulanceBay", at, 4);
    auto& b = o.addComponent<game::Ambulacepark>();
    b.parkingslider = &slider("ParkingSlider", sliderMax);
    frames(1);  // its first frame arms it
    return b;
  }
};

struct BayCase {
  float min, max;
  int firesAtStep;  // 0: never
  friend std::ostream& operator<<(std::ostream& os, const BayCase& c) {
    return os << "slider " << c.min << " to " << c.max;
  }
};

class BayTable : public AmbulaceparkTest, public testing::WithParamInterface<BayCase> {};

TEST_P(BayTable, the_bay_fires_once_on_the_step_its_slider_reads_fifty) {
  const BayCase c = GetParam();
  game::Ambulacepark& b = bay(c.max);
  b.parkingslider->minValue = c.min;
  sc::Collider& ambulance = tagged("park2");
  int firedAt = 0;
  for (int step = 1; step <= 300; ++step) {
    const int before = cash();
    b.onTriggerStay(ambulance);
    if (cash() != before) {
      EXPECT_EQ(firedAt, 0) << "fired again at step " << step;
      if (!firedAt) firedAt = step;
    }
  }
  EXPECT_EQ(firedAt, c.firesAtStep);
  EXPECT_FLOAT_EQ(b.parkingslider->value(), std::clamp(150.0f, c.min, c.max));
}

// A slider that stops short of 50 (or starts above it) never reads 50; one that reaches it or
// runs past fires at the 100th step, and only then, though the count goes on.
INSTANTIATE_TEST_SUITE_P(Ranges, BayTable,
                         testing::Values(BayCase{0, 50, 100}, BayCase{0, 100, 100},
                                         BayCase{0, 1000, 100}, BayCase{0, 49.9f, 0},
                                         BayCase{0, 10, 0}, BayCase{51, 100, 0}));

TEST_F(AmbulaceparkTest, only_colliders_tagged_park2_fill_the_bay) {
  game::Ambulacepark& b = bay(100);
  for (const char* tag : {"Player", "Main", "park1", "Untagged"}) b.onTriggerStay(tagged(tag));
  EXPECT_EQ(b.parkingslider->value(), 0.0f);
  b.onTriggerStay(tagged("park2"));
  EXPECT_FLOAT_EQ(b.parkingslider->value(), 0.5f);
}

// With real physics: the ambulance parks for 60 steps, drives out and back in, and the bay
// fires on its 100th stay step in all, counting across the exit.
TEST_F(AmbulaceparkTest, progress_is_kept_across_leaving_and_coming_back) {
  game::Ambulacepark& b = bay(100, {30, 0, 0});
  sc::GameObject& ambulance = body(make("Ambulance"), "park2");
  ambulance.transform().setPosition({10, 0, 0});
  frames(1);

  ambulance.transform().setPosition({30, 0, 0});
  frames(61);  // the entry step, then 60 stays
  EXPECT_FLOAT_EQ(b.parkingslider->value(), 30.0f);
  ambulance.transform().setPosition({10, 0, 0});
  frames(5);
  EXPECT_FLOAT_EQ(b.parkingslider->value(), 30.0f);

  ambulance.transform().setPosition({30, 0, 0});
  frames(40);  // the entry step and 39 stays: 99 in all
  EXPECT_EQ(cash(), 200);
  frames(1);
  EXPECT_EQ(cash(), 700);
  EXPECT_FLOAT_EQ(b.parkingslider->value(), 50.0f);
}

}  // namespace
