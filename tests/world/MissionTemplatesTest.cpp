// The scene templates of missions 2 to 15 on the city, instantiated the way the gameplay scene
// holds them (inactive, under the ids the director's arrays use): every part the director, the
// zones and the rescue actors reach is there, every site is on the road and on the navigation
// mesh within a fair drive of the depot and the hospital, and nothing solid of a mission stands
// in a traffic lane or in the way in and out of its site.
#include "ambient/PointerHandler.h"
#include "ambient/WayPointAI.h"
#include "mission/GameManager.h"
#include "mission/MissionTables.h"
#include "platform/motion/PathFollower.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scenes/SceneFile.h"
#include "platform/scenes/SceneRegistry.h"
#include "platform/ui/Widgets.h"
#include "support/ColliderBounds.h"
#include "support/TestWorld.h"
#include "world/PointActivityController.h"
#include "world/RescueStrether.h"
#include "world/policeRescuecontroller.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Both ends are inclusive. sceneText writes one set of groups per number in this range and the
// tests loop over the same range, so widening it needs templates under the same naming pattern and
// rows in MissionTables for the new numbers.
constexpr int kFirst = 2, kLast = 15;
constexpr float kDriveSpeed = 40.0f / 3.6f;  // a steady 40 km/h through the city
constexpr float kRescueSeconds = 15.0f;      // the staged rescue, on real time
constexpr float kHalfWidth = 1.3f;           // half the widest vehicle, with a little room
constexpr float kClearance = 4.2f;           // what is higher than this lets every vehicle pass

using sctest::Box;
using sctest::worldBox;

// Distance on the ground from p to the box's footprint (0 inside).
float groundDistance(const Box& b, glm::vec3 p) {
  // On one axis at most one of the two differences is positive, and the zero takes over when p
  // lies within the box's span. Height is ignored. For a box from 0 to 2 on both axes and p at x
  // 5, z 6, dx is 3 and dz is 4, so the result is 5.
  const float dx = std::max({b.lo.x - p.x, 0.0f, p.x - b.hi.x});
  const float dz = std::max({b.lo.z - p.z, 0.0f, p.z - b.hi.z});
  return std::hypot(dx, dz);
}

// The comparisons are strict, so two boxes that merely share an edge do not count as overlapping.
// Height plays no part: callers must first drop what is too high or too low to matter.
bool overlapsOnGround(const Box& a, const Box& b) {
  return a.lo.x < b.hi.x && b.lo.x < a.hi.x && a.lo.z < b.hi.z && b.lo.z < a.hi.z;
}

// The walk starts at o itself, so an object counts as being under itself. A null o gives false.
bool under(const sc::GameObject* o, const sc::GameObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// Active while its group is: nothing between it and the group root is switched off.
bool livesWith(const sc::GameObject* o, const sc::GameObject* root) {
  // The root's own switch is left out on purpose: the mission groups are inactive in this scene,
  // and the question is what shows once they are switched on. If the walk runs out of parents
  // before it meets the root, o is null and the result is false.
  for (; o && o != root; o = o->parent())
    if (!o->activeSelf()) return false;
  return o == root;
}

// Sums the straight legs in three dimensions, so slopes count. A path with fewer than two corners
// has length 0.
float pathLength(const std::vector<glm::vec3>& corners) {
  float length = 0;
  for (std::size_t i = 1; i < corners.size(); ++i)
    length += glm::length(corners[i] - corners[i - 1]);
  return length;
}

// Points every half metre along the path.
std::vector<glm::vec3> samples(const std::vector<glm::vec3>& corners) {
  std::vector<glm::vec3> out;
  for (std::size_t i = 1; i < corners.size(); ++i) {
    const glm::vec3 a = corners[i - 1], b = corners[i];
    // The cast rounds down, so the spacing stretches a little to fit the leg: 1.3 m gives 2 steps
    // of 0.65 m. The minimum of 1 keeps the start of a very short leg and prevents a division by
    // zero below.
    const int steps = std::max(1, static_cast<int>(glm::length(b - a) / 0.5f));
    for (int k = 0; k < steps; ++k) out.push_back(a + (b - a) * (float(k) / steps));
  }
  // Each leg adds its start but not its end, which the next leg adds as its own start. The last
  // corner has no next leg, so it is added here.
  if (!corners.empty()) out.push_back(corners.back());
  return out;
}

std::string sceneText() {
  // The text is assembled piece by piece and the objects array stays open until the return
  // statement closes it. Later pieces therefore begin with a comma. The ids given here are what
  // the mission templates and the director refer to, while the tests look objects up by name.
  std::string text = R"({ "include": ["templates/vehicles.json", "templates/city.json",
                                      "templates/missions.json"],
    "objects": [ { "template": "City", "id": "city" },
                 { "name": "ActivitySlider", "id": "activitySlider", "active": false,
                   "components": [ { "type": "Slider", "maxValue": 1 } ] },
                 { "name": "EndPoint", "id": "endpoint", "active": false },
                 { "name": "DriveControls", "id": "drvCanvas" })";
  // Makes pointer0 to pointer4, the five objects that a mission's PointerHandler is later expected
  // to hold.
  for (int i = 0; i < 5; ++i)
    text += R"(, { "name": "Pointer", "id": "pointer)" + std::to_string(i) + R"(" })";
  // The director's per-mission arrays as the gameplay scene wires them (mission 1 left out).
  std::string arrays;
  // Pairs each array of GameManager with the id prefix used for its groups further down. The two
  // must agree, or the director's entries would not reach the groups: Levels becomes [null,
  // "level2", ... "level15"].
  for (const char* key : {"Levels", "allCutScenes", "allLevelsProps", "arrows1", "arrows2"}) {
    const std::string id = std::string(key) == "Levels"           ? "level"
                           : std::string(key) == "allCutScenes"   ? "cut"
                           : std::string(key) == "allLevelsProps" ? "props"
                           : std::string(key) == "arrows1"        ? "arrowsA"
                                                                  : "arrowsB";
    // The leading null fills mission 1's place, which keeps mission n at index n - 1.
    arrays += std::string(arrays.empty() ? "" : ", ") + "\"" + key + "\": [null";
    for (int n = kFirst; n <= kLast; ++n) arrays += ", \"" + id + std::to_string(n) + "\"";
    arrays += "]";
  }
  text += R"(, { "name": "Director", "active": false,
                 "components": [ { "type": "GameManager", )" +
          arrays + " } ] }";
  for (int n = kFirst; n <= kLast; ++n) {
    const std::string m = std::to_string(n);
    // Both arrow sets are children of the level group, so they show and hide with it, whereas the
    // cut scene and the props are separate groups at the top of the scene. All three groups start
    // inactive.
    text += R"(, { "template": "Mission )" + m + R"( Level", "id": "level)" + m +
            R"(", "active": false, "children": [ { "template": "Mission )" + m +
            R"( Arrows", "id": "arrowsA)" + m + R"(" }, { "template": "Mission )" + m +
            R"( Arrows After Pickup", "id": "arrowsB)" + m + R"(" } ] })";
    text += R"(, { "template": "Mission )" + m + R"( CutScene", "id": "cut)" + m +
            R"(", "active": false })";
    text += R"(, { "template": "Mission )" + m + R"( Props", "id": "props)" + m +
            R"(", "active": false })";
  }
  return text + "] }";
}

// One city with every mission, built once: loading the district and its navigation mesh is the
// slow part, and no test changes the world.
class MissionTemplates : public ::testing::Test {
protected:
  // A load failure is kept in error instead of being asserted here, and SetUp then fails each test
  // with that text. The order matters: the vehicle radius has to be in the settings before the
  // first step builds the mesh.
  static void SetUpTestSuite() {
    prefs = std::make_unique<sctest::ScopedPrefs>();
    world = std::make_unique<sc::World>();
    const sc::SceneData data = sc::SceneData::parseText(sceneText(), "missions-on-the-city.json",
                                                        sc::assetDirectory() / "scenes");
    if (!data.ok()) {
      error = data.error();
      return;
    }
    // Covers the case where nothing is instantiated and no reason is given. Without a message of
    // its own, SetUp would take the empty world for a good one.
    if (data.instantiate(*world, error).empty() && error.empty()) error = "nothing was made";
    if (!error.empty()) return;
    // Paths for a car: the mesh keeps half a vehicle's width from kerbs and obstacles.
    sc::NavMeshSystem& nav = world->system<sc::NavMeshSystem>();
    sc::NavSettings car = nav.settings();
    car.agentRadius = kHalfWidth;
    nav.setSettings(car);
    world->step(0.02);  // the navigation mesh is built at the first frame
    for (sc::BoxCollider* c : world->findComponents<sc::BoxCollider>())
      if (c->gameObject().compareTag("Road") || c->gameObject().compareTag("Lot"))
        surfaces.push_back(worldBox(*c));
  }
  // Undoes the setup in reverse, so the scoped preferences outlast the world that was created
  // under them.
  static void TearDownTestSuite() {
    surfaces.clear();
    world.reset();
    prefs.reset();
  }
  void SetUp() override { ASSERT_EQ(error, "") << "the templates do not load"; }

  // Looks up by object name, not by the id used in the scene text. It returns a reference, so a
  // missing object throws, which ends the test with the name in the message instead of going on
  // with null.
  static sc::GameObject& group(const std::string& name) {
    sc::GameObject* o = world->findAny(name);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
  }
  // The true asks for components on inactive objects as well, which is needed because the mission
  // groups are switched off. The root's own components are included, since under accepts the root
  // itself.
  template <class T> static std::vector<T*> within(const sc::GameObject& root) {
    std::vector<T*> out;
    for (T* c : world->findComponents<T>(true))
      if (under(&c->gameObject(), &root)) out.push_back(c);
    return out;
  }
  // Tests p against the footprints of the Road and Lot colliders collected at setup. Edges count
  // as inside and height is ignored.
  static bool drivable(glm::vec3 p) {
    return std::any_of(surfaces.begin(), surfaces.end(), [&](const Box& b) {
      return p.x >= b.lo.x && p.x <= b.hi.x && p.z >= b.lo.z && p.z <= b.hi.z;
    });
  }
  static glm::vec3 marker(const char* name) { return group(name).transform().position(); }
  // Insists on exactly one activity point among the props. The other tests build on this point, so
  // with two of them they might measure the wrong site.
  static game::PointActivityController& activityPoint(int n) {
    auto points = within<game::PointActivityController>(group(props(n)));
    if (points.size() != 1) throw std::runtime_error(props(n) + " needs one activity point");
    return *points.front();
  }
  static std::string props(int n) { return "Mission " + std::to_string(n) + " Props"; }
  static std::string level(int n) { return "Mission " + std::to_string(n) + " Level"; }
  static std::string cut(int n) { return "Mission " + std::to_string(n) + " CutScene"; }

  // Static because the whole suite shares one world. A test that moved or switched an object would
  // change what the tests after it see.
  static inline std::unique_ptr<sctest::ScopedPrefs> prefs;
  static inline std::unique_ptr<sc::World> world;
  static inline std::string error;
  static inline std::vector<Box> surfaces;
};

TEST_F(MissionTemplates, the_directors_arrays_reach_each_missions_groups_by_their_ids) {
  const game::GameManager* director = group("Director").getComponent<game::GameManager>();
  ASSERT_NE(director, nullptr);
  for (int n = kFirst; n <= kLast; ++n) {
    SCOPED_TRACE("mission " + std::to_string(n));
    // Slot 0 belongs to mission 1, so mission 2 is at index 1 and mission 15 at index 14.
    // sceneText writes the five arrays with the same length, so the size check on arrows2 stands
    // for the others.
    const std::size_t k = n - 1;
    ASSERT_GT(director->arrows2.size(), k);
    // Compares addresses, so an entry that reached some other object with the same name would
    // still fail.
    EXPECT_EQ(director->Levels[k].get(), &group(level(n)));
    EXPECT_EQ(director->allCutScenes[k].get(), &group(cut(n)));
    EXPECT_EQ(director->allLevelsProps[k].get(), &group(props(n)));
    ASSERT_TRUE(director->arrows1[k] && director->arrows2[k]);
    EXPECT_EQ(director->arrows1[k]->name(), "Arrows" + std::to_string(n));
    EXPECT_EQ(director->arrows2[k]->name(), "ArrowsAfterPickup" + std::to_string(n));
    EXPECT_EQ(director->arrows1[k]->parent(), &group(level(n))) << "arrows live with the level";
    EXPECT_EQ(director->arrows2[k]->parent(), &group(level(n)));
  }
}

TEST_F(MissionTemplates, every_mission_gives_the_zones_and_the_rescue_actors_what_they_reach) {
  const sc::GameObject& slider = group("ActivitySlider");
  const sc::GameObject& endPoint = group("EndPoint");
  for (int n = kFirst; n <= kLast; ++n) {
    SCOPED_TRACE("mission " + std::to_string(n));
    const sc::GameObject& lvl = group(level(n));
    const sc::GameObject& prp = group(props(n));

    game::PointActivityController& point = activityPoint(n);
    const sc::BoxCollider* trigger = point.gameObject().getComponent<sc::BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger);
    ASSERT_TRUE(point.ProgressSlider);
    EXPECT_EQ(&point.ProgressSlider->gameObject(), &slider);
    ASSERT_TRUE(point.parkPoint);
    EXPECT_TRUE(under(point.parkPoint.get(), &prp));
    for (const auto& o : point.ObjectsRemoveOnExit) {
      ASSERT_TRUE(o);
      EXPECT_TRUE(under(o.get(), &prp)) << o->name() << " is not one of the mission's props";
    }

    auto rescues = within<game::RescueStrether>(lvl);
    ASSERT_EQ(rescues.size(), 1u);
    const game::RescueStrether& rescue = *rescues.front();
    ASSERT_TRUE(rescue.cutSceneCam && rescue.resuceSoldiers);
    EXPECT_NE(rescue.cutSceneCam->getComponent<sc::Camera>(), nullptr);
    EXPECT_FALSE(rescue.cutSceneCam->activeSelf()) << "the rescue camera waits for the rescue";
    EXPECT_FALSE(rescue.resuceSoldiers->activeSelf()) << "the team waits for the black-out";

    // The officer swaps this mission's casualty on the road for the patient on the stretcher,
    // and no other mission's objects.
    auto officers = within<game::policeRescuecontroller>(lvl);
    ASSERT_EQ(officers.size(), 1u);
    const game::policeRescuecontroller& officer = *officers.front();
    ASSERT_TRUE(officer.sp);
    EXPECT_EQ(&officer.sp->gameObject(), &officer.gameObject());
    ASSERT_TRUE(officer.sp->pathRoot);
    EXPECT_GE(officer.sp->pathRoot->transform().children().size(), 2u);
    // Both arrays have a slot for each mission in the game, although this officer serves one
    // mission. For mission 5 entry 4 must be set and the rest empty, so that a wrong index cannot
    // switch another mission's casualty.
    ASSERT_EQ(officer.roadpa.size(), std::size_t(game::MissionTables::kMissions));
    ASSERT_EQ(officer.starturpa.size(), std::size_t(game::MissionTables::kMissions));
    for (int k = 0; k < game::MissionTables::kMissions; ++k) {
      EXPECT_EQ(bool(officer.roadpa[k]), k == n - 1) << "roadpa entry " << k;
      EXPECT_EQ(bool(officer.starturpa[k]), k == n - 1) << "starturpa entry " << k;
    }
    ASSERT_TRUE(officer.roadpa[n - 1] && officer.starturpa[n - 1]);
    // The two ends of the swap are checked differently. The casualty must show as soon as the
    // props are switched on, so livesWith is needed; the patient must exist under the rescue team
    // but start hidden.
    EXPECT_TRUE(livesWith(officer.roadpa[n - 1].get(), &prp)) << "the casualty lies at the site";
    EXPECT_TRUE(under(officer.starturpa[n - 1].get(), rescue.resuceSoldiers.get()));
    EXPECT_FALSE(officer.starturpa[n - 1]->activeSelf());
    ASSERT_TRUE(officer.fadeinout) << "the officer has nothing to hold up when he turns back";
    EXPECT_TRUE(under(officer.fadeinout.get(), &officer.gameObject()));
    EXPECT_FALSE(officer.fadeinout->activeSelf());

    auto guides = within<game::PointerHandler>(lvl);
    ASSERT_EQ(guides.size(), 1u);
    // The guide leads first to this mission's own activity point and then to an end point that all
    // the missions share, so the first is compared with the props and the second with the scene's
    // object.
    EXPECT_EQ(guides.front()->Points.get(), &point.gameObject());
    EXPECT_EQ(guides.front()->DestinationObject.get(), &endPoint);
    EXPECT_EQ(guides.front()->PointerObject.size(), 5u);

    // The game finds these by name; a mission's copy could be found instead of the scene's.
    for (const sc::GameObject* root :
         {&lvl, &prp, static_cast<const sc::GameObject*>(&group(cut(n)))})
      for (const sc::GameObject* o : world->objects())
        if (under(o, root)) {
          for (const char* taken : {"SirenSource", "Canvas", "All Audio Sources"})
            EXPECT_NE(o->name(), taken) << "under " << root->name();
        }

    // Road arrows: the first set shows from the start, the second from the pick-up.
    const sc::GameObject* before = world->findAny("Arrows" + std::to_string(n));
    const sc::GameObject* after = world->findAny("ArrowsAfterPickup" + std::to_string(n));
    ASSERT_TRUE(before && after);
    EXPECT_TRUE(before->activeSelf());
    EXPECT_FALSE(after->activeSelf());
    for (const sc::GameObject* set : {before, after}) {
      EXPECT_GE(set->transform().children().size(), 4u) << set->name();
      for (const sc::Transform* a : set->transform().children())
        EXPECT_TRUE(drivable(a->position()))
            << set->name() << "/" << a->gameObject().name() << " is off the road";
    }
  }
}

TEST_F(MissionTemplates, every_cut_scene_films_its_site_and_plays_out_within_its_length) {
  for (int n = kFirst; n <= kLast; ++n) {
    SCOPED_TRACE("mission " + std::to_string(n));
    const sc::GameObject& scene = group(cut(n));
    const float length = game::MissionTables::cutScene(n)->seconds;

    // Drawn over the chase camera (depth 0) and the director's cut-scene camera (depth 1),
    // which films mission 1.
    auto cameras = within<sc::Camera>(scene);
    ASSERT_EQ(cameras.size(), 1u);
    EXPECT_GT(cameras.front()->depth, 1.0f);
    const sc::Transform& cam = cameras.front()->transform();
    const glm::vec3 site = activityPoint(n).transform().position();
    const sc::GameObject* beaconObj = nullptr;
    // Searches the direct children of the props group, so a beacon nested deeper would be reported
    // as missing.
    for (const sc::Transform* t : group(props(n)).transform().children())
      if (t->gameObject().name() == "Crash Beacon") beaconObj = &t->gameObject();
    ASSERT_NE(beaconObj, nullptr);
    const glm::vec3 wreck = beaconObj->transform().position();
    const glm::vec3 to = glm::normalize(wreck - cam.position());
    // The dot product of two unit vectors is the cosine of the angle between them, and a smaller
    // angle has a larger cosine. A value above about 0.819 means the wreck is less than 35 degrees
    // off the camera's axis.
    EXPECT_GT(glm::dot(cam.forward(), to), std::cos(glm::radians(35.0f)))
        << "the camera looks away from the wreck";
    EXPECT_LT(glm::distance(cam.position(), wreck), 60.0f);
    EXPECT_LT(glm::distance(glm::vec2(site.x, site.z), glm::vec2(wreck.x, wreck.z)), 40.0f);

    // Whatever moves gets where it is going before the cut scene ends.
    for (const game::WayPointAI* w : within<game::WayPointAI>(scene)) {
      ASSERT_EQ(w->WayPoints.size(), 1u);
      ASSERT_TRUE(w->WayPoints.front());
      EXPECT_TRUE(w->Rand) << w->gameObject().name() << " would turn back";
      ASSERT_GT(w->Speed, 0.0f);
      // Assumes a straight run at constant speed to the single waypoint: 45 m at a speed of 10
      // takes 4.5 s, which must be less than the cut scene's length.
      const float d =
          glm::distance(w->transform().position(), w->WayPoints.front()->transform().position());
      EXPECT_LT(d / w->Speed, length) << w->gameObject().name() << " arrives after the cut scene";
      // In a frame of 0.02 s the step must fit across the arrival circle, which is twice MinDist
      // wide; a longer one could jump from one side to the other without a frame inside. With
      // MinDist 0.1 the speed may be up to 10. The small addition absorbs float rounding.
      EXPECT_LE(w->Speed * 0.02f, 2.0f * w->MinDist + 1e-4f)
          << w->gameObject().name() << " steps past its waypoint";
    }
    // The navigation mesh is built while the cut scene shows: a collider without a body in it
    // would stay a hole in the road for the whole mission.
    for (const sc::BoxCollider* c : within<sc::BoxCollider>(scene)) {
      bool body = false;
      // A body on the collider's own object or on any ancestor counts, so a vehicle with one
      // Rigidbody at its top covers the colliders of its parts.
      for (const sc::GameObject* o = &c->gameObject(); o && !body; o = o->parent())
        body = o->getComponent<sc::Rigidbody>() != nullptr;
      EXPECT_TRUE(body) << c->gameObject().name() << " has no body";
    }
  }
}

TEST_F(MissionTemplates, every_site_is_on_the_road_and_a_fair_drive_from_the_depot_and_hospital) {
  sc::NavMeshSystem& nav = world->system<sc::NavMeshSystem>();
  ASSERT_TRUE(nav.ready());
  const glm::vec3 depot = marker("DepotStart"), hospital = marker("HospitalBay");
  for (int n = kFirst; n <= kLast; ++n) {
    SCOPED_TRACE("mission " + std::to_string(n));
    const game::PointActivityController& point = activityPoint(n);
    const glm::vec3 at = point.transform().position();
    const glm::vec3 park = point.parkPoint->transform().position();
    EXPECT_TRUE(drivable(at)) << "the activity point is off the road";
    EXPECT_TRUE(drivable(park)) << "the park point is off the road";
    glm::vec3 onMesh;
    ASSERT_TRUE(nav.nearestPoint(at, onMesh, 1.0f));
    // Measured flat, because the mesh and the activity point may differ in height without the site
    // being off the road.
    EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(onMesh.x, onMesh.z)), 0.6f);

    std::vector<glm::vec3> in, out;
    // The two legs use different ends: the drive in aims at the activity point, and the drive on
    // starts from the park point, where the vehicle stands after the rescue.
    ASSERT_TRUE(nav.findPath(depot, at, in)) << "no way from the depot";
    ASSERT_TRUE(nav.findPath(park, hospital, out)) << "no way on to the hospital";
    const float there = pathLength(in), back = pathLength(out);
    EXPECT_GT(there, 100.0f) << "the site is next to the depot";
    // The countdown runs from the first frame: cut scene, both drives and the rescue fit in
    // three quarters of it at 40 km/h.
    const float allowance = 29.0f + 58.0f * game::MissionTables::allowanceMinutes(n);
    // With a 10 s cut scene and 1000 m of driving in total this is 10 + 15 + 90 = 115 s. Moving a
    // site or lengthening a cut scene eats into the same budget.
    const float needed =
        game::MissionTables::cutScene(n)->seconds + kRescueSeconds + (there + back) / kDriveSpeed;
    EXPECT_LT(needed, 0.75f * allowance) << there << " m there, " << back << " m on";
  }
}

TEST_F(MissionTemplates, nothing_solid_of_a_mission_stands_in_a_traffic_lane_or_in_its_way) {
  sc::NavMeshSystem& nav = world->system<sc::NavMeshSystem>();
  ASSERT_TRUE(nav.ready());
  std::vector<Box> lanes;
  for (const char* route : {"Route A", "Route B", "Route C"}) {
    const auto& wps = group(route).transform().children();
    for (std::size_t k = 0; k < wps.size(); ++k) {
      // The modulo joins the last waypoint to the first, because a route is a closed loop.
      const glm::vec3 a = wps[k]->position(), b = wps[(k + 1) % wps.size()]->position();
      // The lane is an axis-aligned box with 2 m added on every side. A leg from x 0 to x 50 at z
      // 0 covers x -2 to 52 and z -2 to 2. A slanted leg would claim the whole rectangle between
      // its ends.
      lanes.push_back({glm::min(a, b) - glm::vec3(2.0f), glm::max(a, b) + glm::vec3(2.0f)});
    }
  }
  const glm::vec3 depot = marker("DepotStart"), hospital = marker("HospitalBay");
  for (int n = kFirst; n <= kLast; ++n) {
    SCOPED_TRACE("mission " + std::to_string(n));
    std::vector<std::pair<Box, std::string>> solids;
    for (const sc::GameObject* root : {&group(level(n)), &group(props(n))})
      for (const sc::BoxCollider* c : within<sc::BoxCollider>(*root)) {
        // Triggers block nothing, and parts that stay hidden when their group is switched on are
        // not in the way at first.
        if (c->isTrigger || !livesWith(&c->gameObject(), root)) continue;
        const Box b = worldBox(*c);
        // Keeps what a vehicle could hit: something 0.2 m high is driven over and a sign that
        // starts at 5 m is passed under, while a barrier from 0 to 1 m counts.
        if (b.lo.y < kClearance && b.hi.y > 0.3f) solids.push_back({b, c->gameObject().name()});
      }
    // Without any solids the loops below would pass without having checked anything.
    ASSERT_FALSE(solids.empty());
    for (const auto& [box, name] : solids)
      for (const Box& lane : lanes)
        EXPECT_FALSE(overlapsOnGround(box, lane)) << name << " stands in a traffic lane";

    const game::PointActivityController& point = activityPoint(n);
    const sc::Transform& park = point.parkPoint->transform();
    // The fire engine, the longest vehicle, set down on the park point touches nothing.
    for (float x = -1.25f; x <= 1.25f; x += 0.25f)
      for (float z = -4.55f; z <= 4.55f; z += 0.25f) {
        // The grid is laid out along the park point's own axes, so it turns with the parked
        // vehicle. At 0.25 m spacing a spot within the grid is at most about 0.18 m from a sample,
        // less than the 0.2 m demanded below, so even a thin post cannot slip between the points.
        const glm::vec3 p = park.position() + park.right() * x + park.forward() * z;
        for (const auto& [box, name] : solids)
          ASSERT_GT(groundDistance(box, p), 0.2f) << name << " is under the parked vehicle";
      }

    const Box zone = worldBox(*point.gameObject().getComponent<sc::BoxCollider>());
    std::vector<glm::vec3> in, out;
    ASSERT_TRUE(nav.findPath(depot, point.transform().position(), in));
    ASSERT_TRUE(nav.findPath(park.position(), hospital, out));
    // Returns at the first hit, so a blocked leg gives one message instead of one per sample. The
    // failure is not fatal, and the other leg is still checked.
    auto clear = [&](const std::vector<glm::vec3>& path, const char* leg, bool stopAtZone) {
      for (const glm::vec3& p : samples(path)) {
        // The drive in ends once the path reaches the trigger zone, so solids beyond its edge do
        // not count against that leg.
        if (stopAtZone && groundDistance(zone, p) == 0.0f) return;
        for (const auto& [box, name] : solids)
          if (groundDistance(box, p) < kHalfWidth) {
            ADD_FAILURE() << name << " is in the way " << leg << " at (" << p.x << ", " << p.z
                          << ")";
            return;
          }
      }
    };
    clear(in, "in from the depot", true);
    // This leg starts at the park point, so stopping at the zone could end the check at its first
    // sample. It is followed all the way.
    clear(out, "on to the hospital", false);
  }
}

}  // namespace
