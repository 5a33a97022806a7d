/*
 * Answers, for a mission number, which cut scene, news text, time allowance and weather belong to
 * it. The data are constant arrays in mission order, and one range test, known(), guards the
 * lookups that index them. A number outside the range yields nullptr, -1 or false, so callers must
 * test a pointer or an allowance before using it.
 */
#include "mission/MissionTables.h"

namespace game {
namespace {

// Mission n is entry n - 1: the line logged on load and the cut scene's length.
constexpr CutSceneEntry kCutScenes[MissionTables::kMissions] = {
    {nullptr, 10},            // 1
    {"Help", 10},             // 2
    {"Help", 12},             // 3
    {"Help", 8},              // 4
    {"Help", 11},             // 5
    {"Help", 11},             // 6
    {"Help", 10},             // 7
    {"EarthQuake Level", 8},  // 8
    {"EarthQuake", 10},       // 9
    {"Help", 10},             // 10
    {"Help", 8},              // 11
    {"Help", 12},             // 12
    {"Help", 12},             // 13
    {"Help", 14},             // 14
    {"Help", 7},              // 15
};

// Quoted exactly as the game shows them; mission 8's headline keeps its misspelling.
constexpr NewsEntry kNews[MissionTables::kMissions] = {
    {"Car Collision Near Super Market, Driver Injured",
     "Two cars collided near the Super Market, and one of the drivers was injured."},
    {"High-Speed Bike-Car Collision Leaves Driver Injured",
     "A high-speed bike collided with a car, and the car driver was injured."},
    {"City Plane Crash: Multiple Casualties Reported",
     "A plane crashes in a city, causing multiple casualties."},
    {"Oil Tanker Fire: Driver Seriously Injured",
     "There was a fire in the oil tanker, and the driver was seriously injured."},
    {"Car Accident Due to Tire Burst, Driver Injured",
     "The car's tire burst, resulting in an accident, and the driver was injured."},
    {"Driver Injured as Car Hits Gas Station in Loss of Control",
     "The driver couldn't control the car, and it hit the gas station, resulting in the driver "
     "getting injured."},
    {"High-Speed Car Collides with Pedestrian", "A high-speed car hit a pedestrian."},
    {"Earth Quake of mangnitude 6.7",
     "City Struck by Magnitude 6.7 Earthquake, Many Casualties Reported"},
    {"Police Car Pursuing Thief Collides with Public Bus, Officer Injured",
     "A police car, while chasing a thief, hit a public bus, resulting in an officer getting "
     "injured."},
    {"Police Car Hits TTS News Van", "A high-speed police car hits the TTS News van."},
    {"High-Speed Bus Overtaking Accident, Multiple Casualties",
     "A high-speed bus, while overtaking, hits another bus, causing multiple casualties."},
    {"High-Speed Van Runs Red Light, Causes Serious Accident",
     "A high-speed van breaks the traffic signal, resulting in a serious accident."},
    {"Man Jumps from Building, Suicide Attempt",
     "A man jumps from the building in a suicide attempt."},
    {"Helicopter Malfunction Causes Crash", "The helicopter malfunctioned, resulting in a crash."},
    {"City Hit by Heavy Rainfall, Many Casualties",
     "Heavy Rainfall in the City Causes Many Casualties"},
};

// Missions 6, 10 and 14 get 3, missions 13 and 15 get 2, the others 5. An array given too few
// values still compiles and fills the rest with 0, so a higher kMissions needs a new value here.
constexpr int kMinutes[MissionTables::kMissions] = {5, 5, 5, 5, 5, 3, 5, 5, 5, 3, 5, 5, 2, 3, 2};

// Both ends matter: mission 0 would index -1, and kMissions + 1 would read past the arrays.
constexpr bool known(int mission) { return mission >= 1 && mission <= MissionTables::kMissions; }

}  // namespace

// The pointer leads into a constant table that lives as long as the program, so the caller does
// not free it. Mission 3 gives entry 2: "Help" and 12.
const CutSceneEntry* MissionTables::cutScene(int mission) {
  return known(mission) ? &kCutScenes[mission - 1] : nullptr;
}

// Needs no range test: the mission is compared, not used as an index, so an unknown one gives
// false.
bool MissionTables::rains(int mission) { return mission == 1 || mission == 2 || mission == 15; }

const NewsEntry* MissionTables::news(int mission) {
  return known(mission) ? &kNews[mission - 1] : nullptr;
}

// The table holds only positive minutes, so -1 cannot be mistaken for an allowance; test for it
// before calculating with the result.
int MissionTables::allowanceMinutes(int mission) {
  return known(mission) ? kMinutes[mission - 1] : -1;
}

}  // namespace game
