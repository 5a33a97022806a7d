#pragma once
// The fixed per-mission tables of the rescue missions, by mission number 1 to kMissions: the cut
// scene (the log line written on load and its length), the rain, the news texts and the countdown
// allowance. Any other number has no entry. The rows are compiled in from data/missions.json
// (MissionTablesValues.cpp.in), the file the scene generators read too.
#include "core/GameCounts.h"

namespace game {

struct CutSceneEntry {
  const char* logLine;  // written on load before the cut scene starts; nullptr for none
  float seconds;        // the cut scene's length in scaled seconds
};

struct NewsEntry {
  const char* headline;
  const char* brief;
};

class MissionTables {
public:
  static constexpr int kMissions = kMissionCount;

  static const CutSceneEntry* cutScene(int mission);
  // Whether the mission is played in rain under a dull sky.
  static bool rains(int mission);
  static const NewsEntry* news(int mission);
  // Whole minutes of the countdown; the seconds always start at 30. -1 for no entry.
  static int allowanceMinutes(int mission);
  static constexpr float kAllowanceSeconds = 30.0f;
};

}  // namespace game
