// Scene files set, bindings call, and the scenario runner reports the zones' and rescue actors'
// fields and operations by these names; one missing from a table would silently drop a value.
#include "platform/scene/ComponentType.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

namespace {

class ZoneFieldTablesTest : public sctest::TestWorld {};

TEST_F(ZoneFieldTablesTest, every_component_declares_each_of_its_fields_and_operations) {
  struct Case {
    const char* type;
    std::vector<std::string> fields;
    std::vector<std::string> ops;
  } cases[] = {
      {"PointActivityController",
       {"ObjectsRemoveOnExit", "ProgressSlider", "parkPoint", "GarbageCollectedSource", "vanEnter"},
       {}},
      {"EndPointManager",
       {"DisableObjOnEnter", "TruckController", "ProgressSlider", "counter", "distance",
        "isEntered"},
       {"GameCompleteWait"}},
      {"Ambulacepark", {"parkingslider", "value", "onetime"}, {}},
      {"TruckInHandler",
       {"CharacterObjs", "TruckObjs", "FadeInFadeOutImage", "SirenSource"},
       {"FadeInOut"}},
      {"movecar",
       {"Truck11", "Truck12", "Truck21", "Truck22", "Truck41", "Truck42", "Truck101", "Truck102",
        "currentlevel"},
       {}},
      {"RescueStrether",
       {"resuceSoldiers", "cutSceneCam"},
       {"CutScenePickFunc", "BlackImageOnOff"}},
      {"policeRescuecontroller",
       {"ActiveNow", "roadpa", "starturpa", "sp", "levelno", "fadeinout", "lastindex"},
       {"MoveNow", "walkNow", "SitNow", "Reverse", "ReverseWalk"}},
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
