// The physics, navigation and motion components as a scene file sets them up.
#include "platform/motion/DriveInput.h"
#include "platform/motion/PathFollower.h"
#include "platform/motion/VehicleController.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Reflection.h"
#include "platform/scenes/SceneFile.h"
#include "support/TestWorld.h"

#include <nlohmann/json.hpp>

namespace {

// The road's box is 1 thick and centred at y = -0.5, so its top lies at y = 0, the height the
// traffic and the officer start at. The truck's box is 1.4 high around y = 1, so its underside is
// 0.3 above the truck's origin. The truck names its camera by the id "cam", not by the object's
// name.
const char* kScene = R"({
  "objects": [
    { "id": "road", "name": "Road", "tag": "Road", "position": [0, -0.5, 0],
      "components": [ { "type": "BoxCollider", "size": [200, 1, 200] }, { "type": "NavSurface" } ] },
    { "id": "cam", "name": "Drvcam" },
    { "id": "truck", "name": "Truck", "tag": "Main", "position": [0, 0.05, 0],
      "components": [
        { "type": "BoxCollider", "size": [2, 1.4, 5], "center": [0, 1, 0] },
        { "type": "Rigidbody", "mass": 2500, "drag": 0.05 },
        { "type": "VehicleController", "topSpeed": 70, "camera": "cam" } ] },
    { "id": "traffic", "name": "Traffic", "position": [20, 0, 0],
      "components": [ { "type": "NavAgent", "speed": 4, "destination": [20, 0, 40],
                        "hasDestination": true } ] },
    { "id": "officer", "name": "Officer", "position": [-10, 0, 0],
      "components": [ { "type": "PathFollower", "points": [[-10, 0, 0], [-10, 0, 4]], "speed": 2 } ] }
  ] })";

class MotionSceneTest : public sctest::TestWorld {
protected:
  MotionSceneTest() {
    // Drive input is static and outlives a test, so it is cleared before the scene is built and
    // again in the destructor.
    sc::DriveInput::reset();
    const sc::SceneData data = sc::SceneData::parseText(kScene, "motion.json");
    EXPECT_TRUE(data.ok()) << data.error();
    std::string error;
    data.instantiate(world, error);
    EXPECT_EQ(error, "");
  }
  ~MotionSceneTest() override { sc::DriveInput::reset(); }
};

TEST_F(MotionSceneTest, a_scene_file_sets_up_driving_navigation_and_paths) {
  sc::GameObject& truck = *world.findAny("Truck");
  sc::GameObject& traffic = *world.findAny("Traffic");
  sc::GameObject& officer = *world.findAny("Officer");
  // The file gives the officer a path, but the walk starts with this call. The traffic agent needs
  // none, because the file sets hasDestination.
  officer.getComponent<sc::PathFollower>()->StartMoving();
  sc::DriveInput::set(1, 0, 0);
  runFor(3);
  EXPECT_GT(truck.transform().position().z, 8.0f);
  EXPECT_LE(truck.getComponent<sc::VehicleController>()->speed, 71.0f);
  // Three seconds at speed 4 make 12 units at most, so 8 leaves a margin for pulling away.
  EXPECT_GT(traffic.transform().position().z, 8.0f);
  // The path is 4 units long and takes 2 of the 3 seconds, so the officer already stands on its
  // last point.
  EXPECT_NEAR(officer.transform().position().z, 4.0f, 1e-4f);
  // The chase camera the file named follows the truck.
  EXPECT_LT(world.findAny("Drvcam")->transform().position().z, truck.transform().position().z);

  // Reports read the fields the physics and motion layers keep up to date.
  sc::Rigidbody& rb = *truck.getComponent<sc::Rigidbody>();
  // Reflection hands the vector back as a JSON array, and element 2 is z, the direction the truck
  // drives in.
  EXPECT_GT(sc::getField(rb, *rb.type().field("velocity"))[2].get<float>(), 2.0f);
  sc::NavAgent& agent = *traffic.getComponent<sc::NavAgent>();
  EXPECT_EQ(sc::getField(agent, *agent.type().field("speed")), 4.0);
}

}  // namespace
