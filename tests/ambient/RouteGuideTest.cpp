// The route guide on a small yard: the line on the map and the chevrons on the road follow the
// navigation path to the guidance pointer's goal, the goal follows the director's count, the
// path is asked for again as the vehicle moves, and the readouts say what they should.
#include "ambient/PointerHandler.h"
#include "ambient/RouteGuide.h"
#include "ambient/Speedometer.h"
#include "mission/GameManager.h"
#include "platform/motion/VehicleController.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Widgets.h"
#include "support/TestWorld.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using game::GameManager;
using game::PointerHandler;
using game::RouteGuide;
using game::Speedometer;

float flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// Flat distance from p to the nearest point of a polyline.
float offLine(glm::vec3 p, const std::vector<glm::vec3>& line) {
  float best = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const glm::vec2 a(line[i].x, line[i].z), b(line[i + 1].x, line[i + 1].z), q(p.x, p.z);
    const glm::vec2 ab = b - a;
    const float t =
        glm::dot(ab, ab) > 0 ? std::clamp(glm::dot(q - a, ab) / glm::dot(ab, ab), 0.f, 1.f) : 0.f;
    best = std::min(best, glm::distance(q, a + t * ab));
  }
  return best;
}

float lengthOf(const std::vector<glm::vec3>& line) {
  float s = 0;
  for (std::size_t i = 1; i < line.size(); ++i) s += glm::distance(line[i - 1], line[i]);
  return s;
}

// A 60 x 60 yard with a wall across its middle; the vehicle stands west of the wall, the first
// goal east of it (the way bends round the wall's end), the destination north-west.
class RouteGuideTest : public sctest::TestWorld {
protected:
  RouteGuideTest() {
    sc::GameObject& ground = world.createObject("Yard");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<sc::BoxCollider>().size = {60, 1, 60};
    ground.addComponent<sc::NavSurface>();
    sc::GameObject& wall = world.createObject("Wall");
    wall.transform().setPosition({0, 1, 0});
    wall.addComponent<sc::BoxCollider>().size = {4, 2, 30};

    sc::GameObject& d = world.createObject("Director");
    d.setActive(false);  // only its count and its instance matter here
    director = &d.addComponent<GameManager>();
    GameManager::instance = director;

    car = &world.createObject("Car");
    car->transform().setPosition({-15, 0, 0});
    sc::GameObject& pointer = world.createObject("Pointer", car);
    goal = &world.createObject("Goal");
    goal->transform().setPosition({15, 0, 0});
    destination = &world.createObject("Hospital");
    destination->transform().setPosition({-20, 0, 24});
    auto& ph = world.createObject("Guidance").addComponent<PointerHandler>();
    ph.Points = goal;
    ph.DestinationObject = destination;
    ph.PointerObject.emplace_back(&pointer);

    label = &world.createObject("Distance").addComponent<sc::Text>();
    guide = &world.createObject("RouteGuide").addComponent<RouteGuide>();
    guide->Vehicles.emplace_back(car);
    guide->DistanceText = label;
  }
  ~RouteGuideTest() override { GameManager::instance = nullptr; }

  std::vector<glm::vec3> pathFrom(glm::vec3 from, const sc::GameObject& to) {
    std::vector<glm::vec3> corners;
    world.findSystem<sc::NavMeshSystem>()->findPath(from, to.transform().position(), corners);
    return corners;
  }
  // The active children of the guide's group by that name whose names start with prefix.
  std::vector<sc::GameObject*> pieces(const std::string& group, const std::string& prefix) {
    std::vector<sc::GameObject*> out;
    sc::Transform* root = guide->transform().find(group);
    if (!root || !root->gameObject().activeInHierarchy()) return out;
    for (sc::Transform* t : root->children())
      if (t->gameObject().activeSelf() && t->gameObject().name().rfind(prefix, 0) == 0)
        out.push_back(&t->gameObject());
    return out;
  }
  // The map legs as drawn: both ends of each box, back at the path's height.
  std::vector<std::pair<glm::vec3, glm::vec3>> legs() {
    std::vector<std::pair<glm::vec3, glm::vec3>> out;
    for (sc::GameObject* leg : pieces("Route Map Line", "Leg ")) {
      const sc::Transform& t = leg->transform();
      const glm::vec3 half = t.forward() * (t.lossyScale().z * 0.5f);
      const glm::vec3 c = t.position() - glm::vec3(0, guide->mapLift, 0);
      out.push_back({c - half, c + half});
    }
    return out;
  }
  long linesAbout(const std::string& start) const {
    return std::count_if(logLines().begin(), logLines().end(),
                         [&](const std::string& l) { return l.rfind(start, 0) == 0; });
  }

  GameManager* director = nullptr;
  sc::GameObject* car = nullptr;
  sc::GameObject* goal = nullptr;
  sc::GameObject* destination = nullptr;
  sc::Text* label = nullptr;
  RouteGuide* guide = nullptr;
};

TEST_F(RouteGuideTest, the_map_line_and_the_chevrons_lie_on_the_navigation_path_to_the_goal) {
  frames(2);  // the mesh is built at the first frame
  const std::vector<glm::vec3> want = pathFrom(car->transform().position(), *goal);
  ASSERT_GE(want.size(), 3u) << "the way bends round the wall";
  const auto drawn = legs();
  ASSERT_EQ(drawn.size(), want.size() - 1);
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_LT(glm::distance(drawn[i].first, want[i]), 0.05f);
    EXPECT_LT(glm::distance(drawn[i].second, want[i + 1]), 0.05f);
  }
  const auto joints = pieces("Route Map Line", "Joint ");
  ASSERT_EQ(joints.size(), want.size());
  for (sc::GameObject* j : joints) EXPECT_LT(offLine(j->transform().position(), want), 0.05f);

  const auto chevrons = pieces("Route Road Guide", "Chevron ");
  ASSERT_GE(chevrons.size(), 3u);
  for (sc::GameObject* c : chevrons) {
    const glm::vec3 p = c->transform().position();
    EXPECT_LT(offLine(p, want), 0.05f) << c->name();
    // On the road ahead: past the vehicle's nose and no farther than the guide reaches.
    EXPECT_GT(flat(p, want.front()), 3.9f) << c->name();
    EXPECT_LE(flat(p, want.front()), guide->roadAhead + 0.01f) << c->name();
  }
  // Each shows to its own camera only.
  for (sc::GameObject* leg : pieces("Route Map Line", "")) {
    EXPECT_EQ(leg->getComponent<sc::MeshRenderer>()->layer, guide->mapLayer);
  }
  for (sc::MeshRenderer* m : chevrons.front()->getComponentsInChildren<sc::MeshRenderer>())
    EXPECT_EQ(m->layer, guide->roadLayer);

  EXPECT_NEAR(guide->distance(), lengthOf(want), 0.05f);
  EXPECT_EQ(label->text, RouteGuide::distanceText(lengthOf(want)));
}

TEST_F(RouteGuideTest, the_goal_is_the_destination_from_the_frame_the_count_becomes_one) {
  frames(2);
  const struct {
    int count;
    sc::GameObject* aim;
  } steps[] = {{1, destination}, {2, goal}, {1, destination}, {0, goal}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.count);
    director->Points = step.count;
    frames(1);  // well inside one renewal interval: the change alone asks again
    const std::vector<glm::vec3> want = pathFrom(car->transform().position(), *step.aim);
    const auto drawn = legs();
    ASSERT_FALSE(drawn.empty());
    EXPECT_LT(glm::distance(drawn.back().second, want.back()), 0.05f);
    EXPECT_NEAR(guide->distance(), lengthOf(want), 0.05f);
  }
}

TEST_F(RouteGuideTest, the_path_is_asked_for_again_at_least_twice_a_second_as_the_vehicle_moves) {
  frames(2);
  double lastRenewal = 0, longestGap = 0, t = 0;
  int renewals = 0;
  glm::vec3 start = guide->path().corners().front();
  // North past the wall's end at 8 m/s, so the way round it changes as the vehicle goes.
  for (int i = 0; i < 150; ++i) {
    car->transform().setPosition(car->transform().position() + glm::vec3(0, 0, 8 * 0.02f));
    frames(1);
    t += 0.02;
    const glm::vec3 now = guide->path().corners().front();
    if (now != start) {
      ++renewals;
      longestGap = std::max(longestGap, t - lastRenewal);
      lastRenewal = t;
      start = now;
      EXPECT_LT(flat(now, car->transform().position()), 0.3f) << "asked from where it is";
    }
    // Between queries the line starts where the vehicle has got to along the last path: its
    // point nearest the vehicle.
    const auto drawn = legs();
    ASSERT_FALSE(drawn.empty());
    const glm::vec3 from = drawn.front().first;
    const std::vector<glm::vec3>& last = guide->path().corners();
    EXPECT_LT(offLine(from, last), 0.05f) << "at " << t;
    EXPECT_LT(flat(from, car->transform().position()),
              offLine(car->transform().position(), last) + 0.05f)
        << "at " << t;
  }
  EXPECT_GE(renewals, 5);
  EXPECT_LE(longestGap, 0.5 + 1e-6);
}

TEST_F(RouteGuideTest, the_readouts_say_what_they_should) {
  const struct {
    float value;
    const char* distance;
    const char* speed;
  } cases[] = {
      {0.0f, "0 m", "0 km/h"},
      {42.4f, "42 m", "42 km/h"},
      {99.4f, "99 m", "99 km/h"},
      {99.6f, "100 m", "100 km/h"},
      {356.0f, "360 m", "356 km/h"},
      {1234.0f, "1230 m", "1234 km/h"},
      {-12.6f, "-- m", "13 km/h"},  // no distance is known; reversing shows its speed
      {std::nanf(""), "-- m", "-- km/h"},
      {std::numeric_limits<float>::infinity(), "-- m", "-- km/h"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(RouteGuide::distanceText(c.value), c.distance);
    EXPECT_EQ(Speedometer::speedText(c.value), c.speed);
  }
}

TEST_F(RouteGuideTest, the_speed_is_the_enabled_controllers) {
  auto& speedo = world.createObject("Speedometer").addComponent<Speedometer>();
  auto& text = world.createObject("Speed").addComponent<sc::Text>();
  speedo.SpeedText = &text;
  sc::GameObject& parked = world.createObject("Parked");
  auto& parkedDrive = parked.addComponent<sc::VehicleController>();
  sc::GameObject& driven = world.createObject("Driven");
  auto& drive = driven.addComponent<sc::VehicleController>();
  speedo.Vehicles = {sc::Ref<sc::GameObject>(car), sc::Ref<sc::GameObject>(&parked),
                     sc::Ref<sc::GameObject>(&driven)};
  parkedDrive.setEnabled(false);
  parkedDrive.speed = 12.0f;
  const struct {
    const char* what;
    bool drivenOn;
    float speed;
    const char* want;
  } cases[] = {
      {"the enabled one is read", true, 47.6f, "48 km/h"},
      {"in reverse", true, -8.2f, "8 km/h"},
      {"none enabled", false, 47.6f, "-- km/h"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    driven.setActive(c.drivenOn);
    drive.speed = c.speed;
    frames(1);
    drive.speed = c.speed;  // a controller with no body to drive may have written its own
    frames(1);
    EXPECT_EQ(text.text, c.want);
  }
}

TEST_F(RouteGuideTest, a_stored_vehicle_outside_the_list_shows_no_route_and_says_so_once) {
  for (int stored : {7, -1}) {
    SCOPED_TRACE(stored);
    sc::Prefs::setInt("Equiped", stored);
    frames(30);
    EXPECT_EQ(label->text, "-- m");
    EXPECT_LT(guide->distance(), 0.0f);
    EXPECT_TRUE(legs().empty());
    EXPECT_TRUE(pieces("Route Road Guide", "Chevron ").empty());
    EXPECT_EQ(linesAbout("RouteGuide: stored \"Equiped\" " + std::to_string(stored) +
                         " has no vehicle in Vehicles (1 entries); no route shown"),
              1);
  }
  // Back on a vehicle, the route comes back.
  sc::Prefs::setInt("Equiped", 0);
  frames(1);
  EXPECT_FALSE(legs().empty());
}

TEST_F(RouteGuideTest, a_goal_the_mesh_has_no_way_to_shows_the_straight_distance_and_one_line) {
  frames(2);
  ASSERT_FALSE(legs().empty());
  goal->transform().setPosition({200, 0, 0});  // far outside the yard
  runFor(1.5);
  EXPECT_TRUE(legs().empty());
  EXPECT_TRUE(pieces("Route Road Guide", "Chevron ").empty());
  EXPECT_NEAR(guide->distance(), 215.0f, 0.01f);
  EXPECT_EQ(label->text, "220 m");
  EXPECT_EQ(linesAbout("RouteGuide: no way along the navigation mesh to \"Goal\"; showing the "
                       "straight distance"),
            1);
}

TEST_F(RouteGuideTest, the_line_hides_while_the_vehicle_is_out_of_play) {
  frames(2);
  ASSERT_FALSE(legs().empty());
  car->setActive(false);
  frames(1);
  EXPECT_TRUE(legs().empty());
  EXPECT_EQ(label->text, "-- m");
  car->setActive(true);
  frames(1);
  EXPECT_FALSE(legs().empty());
}

}  // namespace
