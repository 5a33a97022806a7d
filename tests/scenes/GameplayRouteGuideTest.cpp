// The route guide in the gameplay scene as shipped, mission 1: after the cut scene the line on
// the map and the chevrons on the road run along the navigation path from the equipped vehicle
// to the crash, then, from the pick-up on, to the hospital; the path is asked for again as the
// vehicle drives; the readouts under the map show the distance and the speed; and each camera
// draws only the guide's layer meant for it.
#include "ambient/PointerHandler.h"
#include "ambient/RouteGuide.h"
#include "ambient/Speedometer.h"
#include "mission/GameManager.h"
#include "platform/motion/DriveInput.h"
#include "platform/motion/VehicleController.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/render/Camera.h"
#include "platform/scenes/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Widgets.h"
#include "support/ShippedScenes.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

using game::RouteGuide;

float flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

float offLine(glm::vec3 p, const std::vector<glm::vec3>& line) {
  float best = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const glm::vec2 a(line[i].x, line[i].z), ab = glm::vec2(line[i + 1].x, line[i + 1].z) - a;
    const glm::vec2 q(p.x, p.z);
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(glm::dot(q - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    best = std::min(best, glm::distance(q, a + t * ab));
  }
  return best;
}

class GameplayRouteGuide : public sctest::ShippedScenes {
protected:
  // A mission in the first vehicle, through its cut scene.
  void play(int mission = 1) {
    sc::Prefs::setInt("levelno", mission);
    sc::Prefs::setInt("Equiped", 0);
    ASSERT_TRUE(loadScene("GamePlay"));
    runFor(10.2);
    director = world.findComponent<game::GameManager>(true);
    // The scene's own guide; the crews on foot have guides of their own to their vehicle.
    guide = world.findAny("RouteGuide")->getComponent<RouteGuide>();
    ASSERT_TRUE(director && guide);
    vehicle = director->Trucks[0].get();
    ASSERT_TRUE(vehicle && vehicle->activeInHierarchy());
  }
  glm::vec3 at(const std::string& name) {
    sc::GameObject* o = world.findAny(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->transform().position() : glm::vec3(0);
  }
  std::string text(const std::string& name) {
    sc::GameObject* o = world.findAny(name);
    const sc::Text* t = o ? o->getComponent<sc::Text>() : nullptr;
    EXPECT_NE(t, nullptr) << name;
    return t ? t->text : "";
  }
  std::vector<glm::vec3> pathTo(const std::string& goal) {
    std::vector<glm::vec3> corners;
    world.findSystem<sc::NavMeshSystem>()->findPath(vehicle->transform().position(), at(goal),
                                                    corners);
    return corners;
  }
  std::vector<sc::GameObject*> shown(const std::string& group, const std::string& prefix) {
    std::vector<sc::GameObject*> out;
    sc::Transform* root = guide->transform().find(group);
    if (!root || !root->gameObject().activeInHierarchy()) return out;
    for (sc::Transform* t : root->children())
      if (t->gameObject().activeSelf() && t->gameObject().name().rfind(prefix, 0) == 0)
        out.push_back(&t->gameObject());
    return out;
  }
  // Both ends of every map leg, and the middle of every chevron, as drawn.
  std::vector<glm::vec3> drawnPoints(glm::vec3* lineEnd = nullptr) {
    std::vector<glm::vec3> out;
    for (sc::GameObject* leg : shown("Route Map Line", "Leg ")) {
      const sc::Transform& t = leg->transform();
      const glm::vec3 half = t.forward() * (t.lossyScale().z * 0.5f);
      out.push_back(t.position() - half);
      out.push_back(t.position() + half);
      if (lineEnd) *lineEnd = t.position() + half;
    }
    for (sc::GameObject* c : shown("Route Road Guide", "Chevron "))
      out.push_back(c->transform().position());
    return out;
  }

  game::GameManager* director = nullptr;
  RouteGuide* guide = nullptr;
  sc::GameObject* vehicle = nullptr;
};

TEST_F(GameplayRouteGuide, the_line_runs_along_the_mesh_to_the_crash_then_to_the_hospital) {
  play();
  const struct {
    const char* stage;
    const char* goal;
  } stages[] = {{"before the pick-up", "Activity Point"}, {"after it", "EndPoint"}};
  for (const auto& stage : stages) {
    SCOPED_TRACE(stage.stage);
    if (std::string(stage.goal) == "EndPoint") {
      // Drive-in is the zone's business: put the vehicle inside it.
      vehicle->transform().setPosition(at("Activity Point") + glm::vec3(-3, 0.05f, -2));
      frames(4);
      ASSERT_EQ(director->Points, 1);
    }
    frames(1);
    const std::vector<glm::vec3> want = pathTo(stage.goal);
    ASSERT_GE(want.size(), 2u);
    glm::vec3 end(0);
    const std::vector<glm::vec3> drawn = drawnPoints(&end);
    ASSERT_GE(drawn.size(), 4u);
    for (const glm::vec3& p : drawn) EXPECT_LT(offLine(p, want), 0.3f) << p.x << ", " << p.z;
    EXPECT_LT(flat(end, want.back()), 0.3f) << "the line ends at the goal";
    float length = 0;
    for (std::size_t i = 1; i < want.size(); ++i) length += glm::distance(want[i - 1], want[i]);
    EXPECT_NEAR(guide->distance(), length, 1.0f);
    EXPECT_EQ(text("RouteDistance"), RouteGuide::distanceText(guide->distance()));
    EXPECT_GT(guide->distance(), 100.0f);
  }
}

TEST_F(GameplayRouteGuide, while_driving_the_path_is_asked_for_again_at_least_twice_a_second) {
  play();
  frames(1);
  sc::DriveInput::set(1.0f, 0.0f, 0.0f);
  glm::vec3 start = guide->path().corners().front();
  double t = 0, last = 0, longest = 0;
  int renewals = 0;
  while (t < 2.5) {
    frames(1);
    t += 0.02;
    const glm::vec3 now = guide->path().corners().front();
    if (now == start) continue;
    ++renewals;
    longest = std::max(longest, t - last);
    last = t;
    start = now;
    EXPECT_LT(flat(now, vehicle->transform().position()), 2.0f)
        << "asked from the vehicle at " << t;
  }
  EXPECT_GT(flat(vehicle->transform().position(), at("DepotStart")), 10.0f) << "it drove off";
  EXPECT_GE(renewals, 8);
  EXPECT_LE(longest, 0.5 + 1e-6);
  EXPECT_NE(text("Speed"), "0 km/h");
  EXPECT_EQ(text("Speed"),
            game::Speedometer::speedText(vehicle->getComponent<sc::VehicleController>()->speed));
}

TEST_F(GameplayRouteGuide, the_chase_camera_draws_the_chevrons_and_the_map_camera_the_line) {
  play();
  const unsigned road = 1u << guide->roadLayer, map = 1u << guide->mapLayer;
  for (sc::Camera* cam : world.findComponents<sc::Camera>(true)) {
    const std::string& name = cam->gameObject().name();
    SCOPED_TRACE(name);
    const unsigned layers = unsigned(cam->layers);
    EXPECT_TRUE(layers & 1u) << "every camera draws the world";
    EXPECT_EQ(bool(layers & road), name == "TruckCamera");
    EXPECT_EQ(bool(layers & map), name == "MapCamera");
  }
}

TEST_F(GameplayRouteGuide, every_mission_routes_to_its_own_activity_point) {
  for (int mission = 1; mission <= 15; ++mission) {
    SCOPED_TRACE("mission " + std::to_string(mission));
    world.unloadScene();
    play(mission);
    frames(1);
    // The goal is what that mission's guidance pointer aims at, and the line ends there.
    game::PointerHandler* pointer = world.findComponent<game::PointerHandler>();
    ASSERT_NE(pointer, nullptr);
    sc::GameObject* goal = pointer->target();
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(guide->goal(), goal);
    glm::vec3 end(0);
    ASSERT_FALSE(drawnPoints(&end).empty());
    std::vector<glm::vec3> want;
    world.findSystem<sc::NavMeshSystem>()->findPath(vehicle->transform().position(),
                                                    goal->transform().position(), want);
    ASSERT_FALSE(want.empty());
    EXPECT_LT(flat(end, want.back()), 0.3f);
    EXPECT_LT(flat(want.back(), goal->transform().position()), 3.0f) << "the mesh reaches it";
    EXPECT_GT(guide->distance(), 20.0f);
  }
}

}  // namespace
