// Scene files set, and the scenario runner reports, the ambient components' fields by these
// names; a field missing from a table would silently drop a scene value.
#include "support/FieldTables.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

namespace {

// The tables are checked without building a scene, so the fixture adds nothing to the test world.
class AmbientFieldTablesTest : public sctest::TestWorld {};

TEST_F(AmbientFieldTablesTest, every_component_declares_each_of_its_fields_and_operations) {
  // An entry holds a component's name, its field names and its operation names; Move is the only
  // operation listed. Names are matched as spelled, wheelsRoration included, because they are the
  // keys that scene data uses: renaming a field means changing its table, this list and the scenes
  // together. The gun and pointer tests also look up fireTime and isEntered by name.
  sctest::expectDeclared({
      {"HeliFanRotation", {"Body", "Speed", "rot", "IsSlowing", "HeliAxisToRotate"}, {}},
      {"WayPointAI", {"WayPoints", "num", "MinDist", "Speed", "Rand", "Go", "Anime"}, {"Move"}},
      {"WaterAnim", {"thisRenderer", "increment"}, {}},
      {"DestroyObject", {"lifeTime"}, {}},
      {"GunController",
       {"audio", "shoot", "FireParticle", "fireLight", "delay", "fireTime", "effectsDisplayTime"},
       {}},
      {"TurretController",
       {"rocket", "rocketSpawn", "rocketSpeed", "delay", "nextFire", "rocketIndex"},
       {}},
      {"CarRouteController",
       {"WaypointGroup", "thisAgent", "Waypoints", "wheelsRoration", "pointer", "distance"},
       {}},
      {"PointerHandler", {"Points", "DestinationObject", "PointerObject", "isEntered"}, {}},
      {"RouteGuide",
       {"Vehicles", "Target", "DistanceText", "color", "mapLayer", "roadLayer", "renewInterval",
        "roadAhead", "chevronSpacing", "mapWidth", "mapLift", "roadLift"},
       {}},
      {"Speedometer", {"Vehicles", "SpeedText"}, {}},
      {"CameraRotationHandler",
       {"cameraParentPivot", "targetObject", "cameraSpeed", "prevPos"},
       {}},
  });
}

}  // namespace
