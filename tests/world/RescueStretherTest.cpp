#include "RescueRig.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"
#include "world/RescueStrether.h"
#include "world/policeRescuecontroller.h"

#include <string>
#include <vector>

namespace {

// What the scene shows at a moment of the staged rescue.
struct Shot {
  double at;  // real seconds from the start
  bool traffic, controls, black, truckCam, rescueCam, team, mapCam, pause, held, walked;
};

class RescueStretherTest : public wtest::RescueRig {
protected:
  void expectShot(const Shot& s) {
    SCOPED_TRACE(testing::Message() << "at " << s.at << " s");
    EXPECT_EQ(active("Traffic"), s.traffic);
    EXPECT_EQ(active("DrvCanvas"), s.controls);
    EXPECT_EQ(active("blackimg"), s.black);
    EXPECT_EQ(active("TruckCam"), s.truckCam);
    EXPECT_EQ(active("CutSceneCam"), s.rescueCam);
    EXPECT_EQ(active("RescueTeam"), s.team);
    EXPECT_EQ(active("MapCam"), s.mapCam);
    EXPECT_EQ(active("PauseButton"), s.pause);
    EXPECT_EQ(truck(0).getComponent<sc::Rigidbody>()->isKinematic, s.held);
    EXPECT_EQ(active("Start3"), s.walked);  // walkNow's start object for level 3
    EXPECT_EQ(active("Road3"), !s.walked);
  }
};

TEST_F(RescueStretherTest, the_staged_rescue_plays_out_in_fifteen_real_seconds_with_time_frozen) {
  setUp(3);
  // As the activity point leaves things: vehicle held, map camera and pause button away.
  truck(0).getComponent<sc::Rigidbody>()->isKinematic = true;
  officer->SitNow();
  sc::Time::setTimeScale(0);
  mark();
  stretcher->CutScenePickFunc();
  EXPECT_EQ(count("Its Work"), 1);
  EXPECT_EQ(count("Its Work below"), 0);

  // traffic controls black truckCam rescueCam team mapCam pause held walked
  const std::vector<Shot> shots = {
      {0.0, false, false, true, true, false, false, false, false, true, false},
      {1.45, false, false, true, true, false, false, false, false, true, false},
      {1.55, false, false, true, false, true, true, false, false, true, false},
      {4.0, false, false, false, false, true, true, false, false, true, false},
      {5.5, false, false, true, false, true, true, false, false, true, true},
      {7.5, false, false, false, false, true, true, false, false, true, true},
      {9.5, false, false, true, true, false, false, false, false, true, true},
      {12.5, false, true, false, true, false, false, true, true, false, true},
      {14.9, false, true, false, true, false, false, true, true, false, true},
      {15.05, true, true, false, true, false, false, true, true, false, true},
  };
  for (const Shot& s : shots) {
    runUntil(s.at);
    expectShot(s);
  }
  EXPECT_EQ(count("Its Work below"), 1);
  // The officer's turn back is a delayed call on game time: it is still waiting.
  EXPECT_EQ(count("Reverse"), 0);
  sc::Time::setTimeScale(1);
  runFor(0.6);
  EXPECT_EQ(count("Reverse"), 1);
}

TEST_F(RescueStretherTest, a_second_stretcher_sequence_does_not_take_over_while_the_first_lives) {
  setUp(3);
  EXPECT_EQ(game::RescueStrether::instance.get(), stretcher);
  sc::GameObject& other = make("SecondStretcher");
  other.addComponent<game::RescueStrether>();
  frames(1);
  EXPECT_EQ(game::RescueStrether::instance.get(), stretcher);

  world.destroy(stretcher->gameObject());
  frames(1);
  EXPECT_EQ(game::RescueStrether::instance.get(), nullptr);
  auto& third = make("ThirdStretcher").addComponent<game::RescueStrether>();
  frames(1);
  EXPECT_EQ(game::RescueStrether::instance.get(), &third);
}

}  // namespace
