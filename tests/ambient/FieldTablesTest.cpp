// Scene files set, and the scenario runner reports, the ambient components' fields by these
// names; a field missing from a table would silently drop a scene value.
#include "platform/scene/ComponentType.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

namespace {

class AmbientFieldTablesTest : public sctest::TestWorld {};

TEST_F(AmbientFieldTablesTest, every_component_declares_each_of_its_fields_and_operations) {
  struct Case {
    const char* type;
    std::vector<std::string> fields;
    std::vector<std::string> ops;
  } cases[] = {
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
      {"CameraRotationHandler",
       {"cameraParentPivot", "targetObject", "cameraSpeed", "prevPos"},
       {}},
  };
  for (const Case& c : cases) {
    const sc::ComponentType* t = sc::ComponentRegistry::get().find(c.type);
    ASSERT_NE(t, nullptr) << c.type << " is not registered";
    for (const std::string& f : c.fields) EXPECT_NE(t->field(f), nullptr) << c.type << "." << f;
    for (const std::string& o : c.ops) EXPECT_NE(t->op(o), nullptr) << c.type << "." << o;
    EXPECT_EQ(t->fields.size(), c.fields.size()) << c.type;
  }
}

}  // namespace
