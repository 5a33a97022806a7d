/*
 * Checks how a vehicle tagged "Main" fills the slider of a game::PointActivityController and
 * completes its point. The first entry sets the vehicle down, holds it, shows the slider and
 * starts the rescue; the stay steps that follow add 0.5 each, and the point completes once the
 * value is no longer below 0.9. Leaving empties and hides the slider. Tests on the fixture call
 * setUp themselves and then move bodies one frame at a time, except the sound test, which builds
 * its own points and calls the trigger handler directly.
 */
#include "ZoneRig.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Widgets.h"
#include "world/PointActivityController.h"
#include "world/RescueStrether.h"

#include <glm/gtc/quaternion.hpp>

namespace {

constexpr glm::vec3 kZone{20, 0, 0};
constexpr glm::vec3 kOutside{10, 0.7f, 0};

// The activity point with real physics: the equipped vehicle (tagged "Main") is a kinematic body
// the test moves in and out of the point's trigger box, one fixed step per frame.
class PointActivityControllerTest : public wtest::ZoneRig {
protected:
  // Not gtest's SetUp: the name is in lower case and takes the slider range, so gtest does not run
  // it and a test has to call it.
  void setUp(float sliderMax = 1.0f) {
    play(3, 0);
    body(truck(0), "Main").transform().setPosition(kOutside);
    // Starts out not kinematic, so that a test can see the point take hold of the vehicle.
    truck(0).getComponent<sc::Rigidbody>()->isKinematic = false;

    sc::GameObject& park = make("ParkPoint");
    // The marker's height of 3 differs from the vehicle's 0.7, which shows whether the vehicle
    // keeps its own height when it is set down.
    park.transform().setPosition({20.5f, 3, -0.5f});
    park.transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    sc::GameObject& zone = triggerBox("ActivityPoint", kZone, 4);
    point = &zone.addComponent<game::PointActivityController>();
    progress = &slider("ProgressSlider", sliderMax);
    point->ProgressSlider = progress;
    point->parkPoint = park;
    point->ObjectsRemoveOnExit = {make("Patient"), make("Cones")};
    auto& done = make("Collected").addComponent<sc::AudioSource>();
    done.clip = {"collected"};
    point->GarbageCollectedSource = &done;
    make("Stretcher").addComponent<game::RescueStrether>();
    // The play view as the cut scene leaves it.
    obj("MapCam").setActive(true);
    obj("PauseButton").setActive(true);
    frames(1);
  }
  // The frame after the move lets physics see the new position, so enter and exit have been
  // handled on return. An entering frame does not fill the slider.
  void moveTruck(glm::vec3 to) {
    truck(0).transform().setPosition(to);
    frames(1);
  }
  bool sliderShown() const { return progress->gameObject().activeSelf(); }
  // A completed point switches its own object off, and that is what counts as done here.
  bool done() { return !obj("ActivityPoint").activeSelf(); }

  game::PointActivityController* point = nullptr;
  sc::Slider* progress = nullptr;
};

TEST_F(PointActivityControllerTest,
       driving_in_sets_the_vehicle_down_holds_it_and_starts_the_rescue) {
  setUp();
  moveTruck({19, 0.7f, 0.4f});

  EXPECT_TRUE(sliderShown());
  EXPECT_EQ(progress->value(), 0.0f);
  EXPECT_TRUE(truck(0).getComponent<sc::Rigidbody>()->isKinematic);
  const glm::vec3 at = truck(0).transform().localPosition();
  EXPECT_FLOAT_EQ(at.x, 20.5f);
  EXPECT_FLOAT_EQ(at.y, 0.7f);  // its own height, not the marker's
  EXPECT_FLOAT_EQ(at.z, -0.5f);
  // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1; the
  // absolute value accepts both.
  EXPECT_NEAR(std::abs(glm::dot(truck(0).transform().localRotation(),
                                obj("ParkPoint").transform().rotation())),
              1.0f, 1e-5f);
  EXPECT_FALSE(active("MapCam"));
  EXPECT_FALSE(active("PauseButton"));
  EXPECT_EQ(count("Its Work"), 1);
  EXPECT_TRUE(active("blackimg"));
}

TEST_F(PointActivityControllerTest, the_second_stay_step_completes_the_point_for_good) {
  setUp();
  const std::size_t mark = soundMark();
  moveTruck({19, 0.7f, 0});
  frames(1);  // first stay: half way
  EXPECT_FLOAT_EQ(progress->value(), 0.5f);
  EXPECT_FALSE(done());

  frames(1);
  EXPECT_TRUE(done());
  EXPECT_FALSE(sliderShown());
  EXPECT_FALSE(active("Patient"));
  EXPECT_FALSE(active("Cones"));
  EXPECT_EQ(director->Points, 1);
  EXPECT_TRUE(active("EndPoint"));
  EXPECT_TRUE(playedSince(mark, "play collected"));

  // The point is inactive by now, so further steps with the vehicle inside must not score again.
  frames(20);
  EXPECT_EQ(director->Points, 1);
}

TEST_F(PointActivityControllerTest, leaving_early_empties_the_slider_and_re_entry_places_nothing) {
  setUp();
  moveTruck({19, 0.7f, 0});
  frames(1);
  ASSERT_FLOAT_EQ(progress->value(), 0.5f);

  moveTruck({30, 0.7f, 0});
  EXPECT_EQ(progress->value(), 0.0f);
  EXPECT_FALSE(sliderShown());

  // Away from the marker at x 20.5, z -0.5, so being set down again would show as a changed
  // position.
  const glm::vec3 back{21, 0.7f, 1};
  moveTruck(back);
  EXPECT_EQ(truck(0).transform().position(), back);  // not set down a second time
  EXPECT_FALSE(sliderShown());
  EXPECT_EQ(count("Its Work"), 1);
  frames(1);
  EXPECT_FLOAT_EQ(progress->value(), 0.5f);  // filling while hidden
  EXPECT_FALSE(sliderShown());
  frames(1);
  EXPECT_TRUE(done());
  EXPECT_EQ(director->Points, 1);
}

TEST_F(PointActivityControllerTest,
       an_untagged_body_fills_nothing_but_its_leaving_empties_the_slider) {
  setUp();
  sc::GameObject& bystander = body(make("Bystander"), "Untagged");
  bystander.transform().setPosition({30, 0, 0});
  // A part-filled, visible slider set by hand makes both effects visible: staying must leave the
  // 0.7 alone, and leaving must clear it.
  progress->setValue(0.7f);
  progress->gameObject().setActive(true);

  bystander.transform().setPosition(kZone);
  // For the tagged vehicle two stay steps would have been enough to complete the point.
  frames(5);
  EXPECT_FLOAT_EQ(progress->value(), 0.7f);
  EXPECT_TRUE(sliderShown());
  EXPECT_EQ(truck(0).transform().position(), kOutside);
  EXPECT_FALSE(truck(0).getComponent<sc::Rigidbody>()->isKinematic);
  EXPECT_EQ(count("Its Work"), 0);

  // The exit does not look at the tag, unlike the enter and stay steps.
  bystander.transform().setPosition({30, 0, 0});
  frames(1);
  EXPECT_EQ(progress->value(), 0.0f);
  EXPECT_FALSE(sliderShown());
  EXPECT_FALSE(done());
}

TEST_F(PointActivityControllerTest,
       the_completion_sound_plays_only_with_sound_on_and_a_source_set) {
  struct Case {
    int sound;
    bool withSource;
    bool plays;
  };
  for (const Case c : {Case{1, true, true}, Case{0, true, false}, Case{1, false, false}}) {
    SCOPED_TRACE(testing::Message() << "Sound " << c.sound << ", source " << c.withSource);
    sc::Prefs::setInt("Sound", c.sound);
    sc::GameObject& zone = make("Point");
    auto& p = zone.addComponent<game::PointActivityController>();
    p.ProgressSlider = &slider("Slider", 1);
    if (c.withSource) {
      auto& s = make("Source").addComponent<sc::AudioSource>();
      s.clip = {"collected"};
      p.GarbageCollectedSource = &s;
    }
    sc::Collider& vehicle = tagged("Main");
    // Taken anew in each round, so the sound played in the first case is not counted for the later
    // ones.
    const std::size_t mark = soundMark();
    // Two stays of 0.5 fill the slider to 1. The point must complete in all three cases, even with
    // no source set; the sound alone differs.
    p.onTriggerStay(vehicle);
    p.onTriggerStay(vehicle);
    EXPECT_FALSE(zone.activeSelf());
    EXPECT_EQ(playedSince(mark, "play collected"), c.plays);
  }
}

struct RangeCase {
  float max;
  int staysToComplete;  // 0: never
  // Lets gtest print the case in readable form when a parameterised test fails.
  friend std::ostream& operator<<(std::ostream& os, const RangeCase& c) {
    return os << "slider to " << c.max;
  }
};

class PointRangeTable : public PointActivityControllerTest,
                        public testing::WithParamInterface<RangeCase> {};

TEST_P(PointRangeTable, the_sliders_range_decides_whether_and_when_the_point_completes) {
  const RangeCase c = GetParam();
  setUp(c.max);
  moveTruck({19, 0.7f, 0});
  int stays = 0;
  // The limit of 30 ends the loop for ranges that never complete, which are then compared as 0.
  // Stays go 0.5, then 1.0 or the slider's maximum: a range of 0.95 completes on the second, while
  // 0.5 gets no further than the first.
  while (!done() && stays < 30) {
    frames(1);
    ++stays;
  }
  EXPECT_EQ(done() ? stays : 0, c.staysToComplete);
}

// 0.9f is just under 0.9 as a double, so a slider that tops out there never completes.
INSTANTIATE_TEST_SUITE_P(Ranges, PointRangeTable,
                         testing::Values(RangeCase{1.0f, 2}, RangeCase{5.0f, 2}, RangeCase{0.9f, 0},
                                         RangeCase{0.5f, 0}, RangeCase{0.95f, 2}));

}  // namespace
