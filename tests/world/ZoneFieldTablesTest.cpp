// Scene files set, bindings call, and the scenario runner reports the zones' and rescue actors'
// fields and operations by these names; one missing from a table would silently drop a value.
#include "support/FieldTables.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

namespace {

class ZoneFieldTablesTest : public sctest::TestWorld {};

TEST_F(ZoneFieldTablesTest, every_component_declares_each_of_its_fields_and_operations) {
  sctest::expectDeclared({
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
  });
}

}  // namespace
