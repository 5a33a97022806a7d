// The city and vehicle templates as the game loads them: markers and routes where the game
// looks for them, nothing solid on the roads, complete vehicles, and a drivable network.
#include "platform/nav/NavMeshSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scenes/SceneFile.h"
#include "platform/scenes/SceneRegistry.h"
#include "support/ColliderBounds.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using sctest::Box;
using sctest::worldBox;

// Footprints that share more than a centimetre of ground.
bool overlapsOnGround(const Box& a, const Box& b) {
  // Keeps neighbours that merely touch from counting as overlapping. Spans 0 to 1 and 0.995 to 2
  // share 5 mm and pass, since 0.995 is not below 0.99; a start at 0.98 would count.
  const float tol = 0.01f;
  return a.lo.x < b.hi.x - tol && b.lo.x < a.hi.x - tol && a.lo.z < b.hi.z - tol &&
         b.lo.z < a.hi.z - tol;
}

// Height is ignored, and a point right on the edge counts as inside.
bool onGround(const Box& b, glm::vec3 p) {
  return p.x >= b.lo.x && p.x <= b.hi.x && p.z >= b.lo.z && p.z <= b.hi.z;
}

// The walk starts at the object itself, so an object that bears the name counts as being under it.
bool under(const sc::GameObject& o, const std::string& ancestor) {
  for (const sc::GameObject* p = &o; p; p = p->parent())
    if (p->name() == ancestor) return true;
  return false;
}

float pathLength(const std::vector<glm::vec3>& corners) {
  float length = 0;
  // Starts at the second corner and adds the distance from the one before; a path of no corners or
  // a single one has length 0.
  for (std::size_t i = 1; i < corners.size(); ++i)
    length += glm::length(corners[i] - corners[i - 1]);
  return length;
}

class CityTemplates : public sctest::TestWorld {
protected:
  // Fills the world and the list of surfaces, so a test has to call it before it uses onSurface or
  // route. It returns void because the ASSERT macros need that.
  void loadCity() {
    // Parsed as a scene would include it: include paths start at the scene folder.
    const auto scenes = sc::assetDirectory() / "scenes";
    std::string text;
    {
      // The inner block closes the file as soon as it is read. The stream buffer iterator takes
      // the characters as they are, white space included.
      std::ifstream in(scenes / "templates" / "city.json");
      text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const sc::SceneData data = sc::SceneData::parseText(text, "templates/city.json", scenes);
    ASSERT_TRUE(data.ok()) << data.error();
    std::string error;
    ASSERT_FALSE(data.instantiate(world, error).empty()) << error;
    for (sc::BoxCollider* c : world.findComponents<sc::BoxCollider>())
      if (c->gameObject().compareTag("Road") || c->gameObject().compareTag("Lot"))
        surfaces.push_back({worldBox(*c), c->gameObject().tag()});
  }
  // A point on a shared edge may lie on several surfaces; one with the wanted tag is enough.
  bool onSurface(glm::vec3 p, const std::string& tag) const {
    return std::any_of(surfaces.begin(), surfaces.end(),
                       [&](const auto& s) { return s.second == tag && onGround(s.first, p); });
  }
  // Gives world positions in the order of the children, which is the order the route is driven in.
  // An unknown name gives an empty list.
  std::vector<glm::vec3> route(const std::string& name) const {
    std::vector<glm::vec3> points;
    if (const sc::GameObject* group = world.findAny(name))
      for (const sc::Transform* wp : group->transform().children())
        points.push_back(wp->position());
    return points;
  }
  // Ground box and tag of every collider tagged Road or Lot, filled by loadCity.
  std::vector<std::pair<Box, std::string>> surfaces;
  const std::vector<std::string> routes{"Route A", "Route B", "Route C"};
};

TEST_F(CityTemplates, every_marker_stands_on_the_surface_the_game_expects) {
  loadCity();
  const struct {
    const char* name;
    const char* surface;
  } markers[] = {{"DepotStart", "Lot"},
                 {"DepotBay 0", "Lot"},
                 {"DepotBay 4", "Lot"},
                 {"SupermarketCrash", "Road"},
                 {"SupermarketCrashPark", "Road"},
                 {"HospitalBay", "Lot"},
                 {"SupermarketEntrance", ""},
                 {"HospitalEntrance", ""},
                 {"CityCentre", "Road"}};
  for (const auto& m : markers) {
    const sc::GameObject* o = world.findAny(m.name);
    ASSERT_NE(o, nullptr) << m.name;
    // A marker listed without a surface just has to exist.
    if (*m.surface) {
      EXPECT_TRUE(onSurface(o->transform().position(), m.surface))
          << m.name << " is off the " << m.surface;
    }
  }
}

TEST_F(CityTemplates, routes_are_numbered_loops_of_waypoints_on_the_road) {
  loadCity();
  for (const std::string& name : routes) {
    const sc::GameObject* group = world.findAny(name);
    ASSERT_NE(group, nullptr) << name;
    const auto& wps = group->transform().children();
    EXPECT_GE(wps.size(), 8u) << name;
    for (std::size_t k = 0; k < wps.size(); ++k) {
      // The position among the children must agree with the number in the name, because route()
      // goes by the former.
      EXPECT_EQ(wps[k]->gameObject().name(), "WP " + std::to_string(k)) << name;
      EXPECT_TRUE(onSurface(wps[k]->position(), "Road"))
          << name << "/WP " << k << " is off the road";
    }
  }
}

TEST_F(CityTemplates,
       nothing_solid_stands_on_a_road_or_lot_and_parked_cars_keep_out_of_traffic_lanes) {
  loadCity();
  const float clearance = 4.2f;  // a canopy higher than this lets every vehicle through
  std::vector<std::string> blocking;
  std::vector<Box> lanes;
  for (const std::string& name : routes) {
    const auto pts = route(name);
    for (std::size_t k = 0; k < pts.size(); ++k) {
      // The remainder closes the loop: with 8 waypoints, number 7 pairs with (7 + 1) % 8 = 0.
      const glm::vec3 a = pts[k], b = pts[(k + 1) % pts.size()];
      // The box round both ends is widened by 1.5 on every side. A stretch along x from 0 to 20 at
      // z = 0 gives a lane from -1.5 to 21.5 in x and 3 wide in z. A slanted stretch takes the
      // whole rectangle between its ends.
      lanes.push_back({glm::min(a, b) - glm::vec3(1.5f), glm::max(a, b) + glm::vec3(1.5f)});
    }
  }
  int parked = 0;
  for (sc::BoxCollider* c : world.findComponents<sc::BoxCollider>()) {
    const sc::GameObject& o = c->gameObject();
    // The surfaces are solid themselves and would be reported as standing on themselves or on
    // their neighbours.
    if (o.compareTag("Road") || o.compareTag("Lot") || o.compareTag("Pavement") ||
        o.compareTag("Ground"))
      continue;
    const Box b = worldBox(*c);
    // Parked cars are measured against the lanes instead of the surfaces, since they may stand on
    // a road or lot as long as traffic gets by.
    if (under(o, "Parked Cars")) {
      ++parked;
      for (const Box& lane : lanes)
        if (overlapsOnGround(b, lane))
          blocking.push_back("parked " + o.name() + " in a traffic lane");
      continue;
    }
    // Leaves out what vehicles pass beneath and what is too low to block them. A box from 0 to 0.2
    // is skipped, one from 0 to 1 is checked.
    if (b.lo.y >= clearance || b.hi.y <= 0.3f) continue;
    for (const auto& s : surfaces)
      if (overlapsOnGround(b, s.first)) blocking.push_back(o.name() + " on a " + s.second);
  }
  // Guards against an empty pass: if no parked cars or surfaces were found, the loop above would
  // have nothing to object to.
  EXPECT_GT(parked, 20);
  EXPECT_GT(surfaces.size(), 150u);
  // Stops at ten reports, so that one misplaced template used all over the city does not flood the
  // output.
  for (std::size_t i = 0; i < blocking.size() && i < 10; ++i) ADD_FAILURE() << blocking[i];
}

TEST_F(CityTemplates, the_roads_lead_from_the_depot_to_the_supermarket_and_on_to_the_hospital) {
  loadCity();
  // A frame is run before the navigation system is used; the path searches below need its mesh to
  // be ready.
  frames(1);
  sc::NavMeshSystem& nav = world.system<sc::NavMeshSystem>();
  ASSERT_TRUE(nav.ready());
  // Dereferences the lookup without a check, so it may be called just with names that the city
  // contains.
  auto at = [&](const char* name) { return world.findAny(name)->transform().position(); };
  std::vector<glm::vec3> there, back;
  ASSERT_TRUE(nav.findPath(at("DepotStart"), at("SupermarketCrashPark"), there));
  ASSERT_TRUE(nav.findPath(at("SupermarketCrash"), at("HospitalBay"), back));
  // One to two minutes at 40 to 60 km/h.
  const float drive = pathLength(there) + pathLength(back);
  // 40 km/h is 11.1 m/s, so a minute covers about 667 m. The upper bound is 60 km/h, or 16.7 m/s,
  // for two minutes: 2000 m.
  EXPECT_GT(drive, 40.0f / 3.6f * 60.0f);
  EXPECT_LT(drive, 60.0f / 3.6f * 120.0f);
  // Traffic goes straight from waypoint to waypoint: nothing blocks a lane.
  for (const std::string& name : routes) {
    const auto pts = route(name);
    for (std::size_t k = 0; k < pts.size(); ++k) {
      const glm::vec3 a = pts[k], b = pts[(k + 1) % pts.size()];
      std::vector<glm::vec3> corners;
      EXPECT_TRUE(nav.findPath(a, b, corners)) << name << " WP " << k;
      // Allows a fifth more than the straight line plus 3 m for small bends. For waypoints 50 m
      // apart the path must stay under 63 m.
      EXPECT_LT(pathLength(corners), glm::length(b - a) * 1.2f + 3.0f)
          << name << " WP " << k << " detours";
    }
  }
}

class VehicleTemplates : public sctest::TestWorld {};

TEST_F(VehicleTemplates,
       every_vehicle_has_four_grounded_wheels_a_body_collider_and_the_player_ones_a_siren) {
  // The order matters: results are matched to these entries by index, and the smoke check at the
  // end takes the last vehicle, so CrashedCar has to stay last.
  const struct {
    const char* templ;
    const char* name;
    bool player;
  } vehicles[] = {{"Vehicle 0", "Ambulance", true},
                  {"Vehicle 1", "FireEngine", true},
                  {"Vehicle 2", "PoliceCar", true},
                  {"Vehicle 3", "RescueTruck", true},
                  {"Vehicle 4", "ParamedicSUV", true},
                  {"Sedan", "Sedan", false},
                  {"Hatchback Teal", "Hatchback", false},
                  {"Van", "Van", false},
                  {"Bus", "Bus", false},
                  {"CrashedCar", "Crashed Car", false}};
  std::string text = R"({ "include": ["templates/vehicles.json"], "objects": [)";
  // Writes one instance per template, 20 apart along x so that they do not overlap: the third
  // stands at [40, 0, 0]. A comma goes before every entry but the first.
  for (std::size_t i = 0; i < std::size(vehicles); ++i)
    text += std::string(i ? "," : "") + R"({ "template": ")" + vehicles[i].templ +
            R"(", "position": [)" + std::to_string(20 * i) + ", 0, 0] }";
  text += "] }";
  const sc::SceneData data =
      sc::SceneData::parseText(text, "lineup.json", sc::assetDirectory() / "scenes");
  ASSERT_TRUE(data.ok()) << data.error();
  std::string error;
  std::vector<sc::GameObject*> made = data.instantiate(world, error);
  ASSERT_EQ(error, "");
  std::vector<sc::GameObject*> roots;
  // The list also holds the children, such as the wheels. The objects without a parent are the
  // vehicles, in the order they were written.
  for (sc::GameObject* o : made)
    if (!o->parent()) roots.push_back(o);
  ASSERT_EQ(roots.size(), std::size(vehicles));

  for (std::size_t i = 0; i < roots.size(); ++i) {
    const sc::GameObject& v = *roots[i];
    SCOPED_TRACE(vehicles[i].templ);
    EXPECT_EQ(v.name(), vehicles[i].name);
    const sc::BoxCollider* body = v.getComponent<sc::BoxCollider>();
    ASSERT_NE(body, nullptr);
    const Box b = worldBox(*body);
    sc::Transform* w[4];
    // The order front left, front right, rear left, rear right is what the comparisons by index
    // below rely on.
    const char* names[] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
    for (int k = 0; k < 4; ++k) {
      w[k] = v.transform().find(names[k]);
      ASSERT_NE(w[k], nullptr) << names[k];
      const sc::MeshRenderer* tyre = w[k]->gameObject().getComponentInChildren<sc::MeshRenderer>();
      ASSERT_NE(tyre, nullptr) << names[k];
      // The tyre's world scale along x is taken as its diameter. With a scale of 0.7 the radius is
      // 0.35, and the wheel's centre must then sit 0.35 above the ground at y = 0.
      const float radius = tyre->transform().lossyScale().x / 2;
      EXPECT_NEAR(w[k]->position().y, radius, 0.01f) << names[k] << " does not touch the ground";
      // The bottom of the body has to lie below the top of the wheel, or a gap would show between
      // them.
      EXPECT_LT(b.lo.y, 2 * radius) << "the body floats above " << names[k];
      EXPECT_TRUE(w[k]->position().z > b.lo.z && w[k]->position().z < b.hi.z) << names[k];
    }
    // Local positions are used because the vehicles stand at different places along x; the sign of
    // x then tells left from right.
    const glm::vec3 fl = w[0]->localPosition(), fr = w[1]->localPosition();
    const glm::vec3 rl = w[2]->localPosition(), rr = w[3]->localPosition();
    EXPECT_TRUE(fl.x < 0 && fr.x > 0 && rl.x < 0 && rr.x > 0) << "left wheels on -x, right on +x";
    EXPECT_GT(fl.z, rl.z);
    EXPECT_FLOAT_EQ(fl.z, fr.z);
    EXPECT_FLOAT_EQ(rl.z, rr.z);
    EXPECT_GT(b.lo.y, 0.2f) << "the body collider scrapes the road";
    const sc::Transform* siren = v.transform().find("SirenSource");
    // Works both ways: a player vehicle without a siren fails, and so does an ordinary car that
    // has one.
    EXPECT_EQ(siren != nullptr, vehicles[i].player);
    if (siren) {
      // The siren must be within the body's footprint and no lower than 1 below its top.
      EXPECT_TRUE(onGround(b, siren->position()) && siren->position().y > b.hi.y - 1.0f);
    }
  }
  const sc::Transform* smoke = roots.back()->transform().find("SmokePoint");
  ASSERT_NE(smoke, nullptr);
  EXPECT_NE(smoke->gameObject().getComponent<sc::ParticleEffect>(), nullptr);
}

TEST_F(VehicleTemplates, the_file_loads_on_its_own_with_every_prop_solid) {
  const auto file = sc::assetDirectory() / "scenes" / "templates" / "vehicles.json";
  const sc::SceneData data = sc::SceneData::parseFile(file);
  ASSERT_TRUE(data.ok()) << data.error();
  std::string error;
  // The file must bring objects of its own and not just templates, or the list would be empty.
  ASSERT_FALSE(data.instantiate(world, error).empty()) << error;
  for (const char* prop : {"Traffic Cone", "Barrier", "Stretcher", "Fire Hydrant"}) {
    const sc::GameObject* o = world.findAny(prop);
    ASSERT_NE(o, nullptr) << prop;
    EXPECT_NE(o->getComponent<sc::BoxCollider>(), nullptr) << prop;
  }
}

}  // namespace
