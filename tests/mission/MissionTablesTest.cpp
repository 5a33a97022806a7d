// The compiled-in mission tables against data/missions.json, the file they are made from, and
// the director and the countdown using each mission's row.
#include "MissionRig.h"
#include "core/GameCounts.h"
#include "mission/MissionTables.h"
#include "mission/Timer.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace {

using mtest::MissionRig;
using nlohmann::json;

// The file is parsed on the first call and kept for the rest of the run, so the references that
// row() hands out stay valid. If it cannot be read, the parse throws and the calling test fails.
const json& missionData() {
  static const json doc = [] {
    std::ifstream in(SIRENCITY_MISSION_DATA);
    return json::parse(in);
  }();
  return doc;
}

// Missions count from 1 and the array from 0. A number outside the array throws from at() instead
// of reading past it.
const json& row(int mission) { return missionData()["missions"].at(mission - 1); }

TEST(MissionTables, the_counts_are_the_data_files) {
  EXPECT_EQ(game::kMissionCount, static_cast<int>(missionData()["missions"].size()));
  EXPECT_EQ(game::MissionTables::kMissions, game::kMissionCount);
  EXPECT_EQ(game::kRobotLevelCount, missionData()["robotLevels"].get<int>());
}

TEST(MissionTables, every_mission_has_the_data_files_row_and_no_other_number_has_one) {
  for (int n = 1; n <= game::kMissionCount; ++n) {
    const json& m = row(n);
    SCOPED_TRACE("mission " + std::to_string(n));
    EXPECT_EQ(m["mission"].get<int>(), n);
    const game::CutSceneEntry* cut = game::MissionTables::cutScene(n);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->seconds, m["cutSceneSeconds"].get<float>());
    // A null in the data means no opening line, which the table holds as a null pointer; otherwise
    // the characters are compared, not the addresses.
    if (m["openingLog"].is_null())
      EXPECT_EQ(cut->logLine, nullptr);
    else
      EXPECT_STREQ(cut->logLine, m["openingLog"].get<std::string>().c_str());
    EXPECT_EQ(game::MissionTables::allowanceMinutes(n), m["countdownMinutes"].get<int>());
    EXPECT_EQ(game::MissionTables::rains(n), m["rain"].get<bool>());
    const game::NewsEntry* news = game::MissionTables::news(n);
    ASSERT_NE(news, nullptr);
    EXPECT_EQ(news->headline, m["news"]["headline"].get<std::string>());
    EXPECT_EQ(news->brief, m["news"]["brief"].get<std::string>());
  }
  // The numbers just outside either end, and a negative one, must give the "no row" answers: null,
  // -1 minutes and no rain.
  for (int n : {0, -1, game::kMissionCount + 1}) {
    EXPECT_EQ(game::MissionTables::cutScene(n), nullptr) << n;
    EXPECT_EQ(game::MissionTables::news(n), nullptr) << n;
    EXPECT_EQ(game::MissionTables::allowanceMinutes(n), -1) << n;
    EXPECT_FALSE(game::MissionTables::rains(n)) << n;
  }
}

class MissionRow : public MissionRig, public ::testing::WithParamInterface<int> {};

TEST_P(MissionRow, the_director_and_the_countdown_play_the_missions_row) {
  const int n = GetParam();
  const json& m = row(n);
  build(n);
  // Created inactive so that the countdown starts only when it is switched on, after build() has
  // stored the mission number.
  sc::GameObject& o = make("Countdown", false);
  auto& countdown = o.addComponent<game::Timer>();
  o.setActive(true);
  if (!m["openingLog"].is_null()) {
    EXPECT_TRUE(logged(m["openingLog"].get<std::string>()));
  }
  begin();
  EXPECT_EQ(countdown.min, m["countdownMinutes"].get<int>());
  EXPECT_EQ(active("RainFall"), m["rain"].get<bool>());

  // The cut scene hands over to play (the map camera) when its length is up, not a frame before.
  const double seconds = m["cutSceneSeconds"].get<double>();
  // begin() has already used one frame of 0.02 s. For a cut scene of 7 s the first look therefore
  // falls at 6.96 s and the second at 7.02 s, one on each side of the hand-over.
  runFor(seconds - 0.06);
  EXPECT_FALSE(active("MapCam"));
  EXPECT_TRUE(active("CutScene" + std::to_string(n)));
  runFor(0.06);
  EXPECT_TRUE(active("MapCam"));
  EXPECT_FALSE(active("CutScene" + std::to_string(n)));
}

// The end of Range is exclusive, hence the + 1 to include the last mission.
INSTANTIATE_TEST_SUITE_P(Missions, MissionRow, ::testing::Range(1, game::kMissionCount + 1),
                         [](const ::testing::TestParamInfo<int>& p) {
                           return "mission" + std::to_string(p.param);
                         });

}  // namespace
