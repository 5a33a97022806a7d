// The gameplay scene as shipped, dressed for mission 1 on the city: every reference the mission
// zones, rescue actors, guidance, traffic and vehicles hold is set, the per-vehicle lists match the
// garage, the way from the depot to the crash and on to the hospital is drivable, nothing of the
// crash stands in it, and the scene's own objects carry a rescue from the crash to the panel.
#include "ambient/PointerHandler.h"
#include "mission/GameManager.h"
#include "mission/UIManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Pointer.h"
#include "platform/input/Touches.h"
#include "platform/motion/DriveInput.h"
#include "platform/motion/PathFollower.h"
#include "platform/motion/VehicleController.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Reflection.h"
#include "platform/scenes/SceneManager.h"
#include "platform/services/Analytics.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiInputSystem.h"
#include "platform/ui/UiLayout.h"
#include "support/TestWorld.h"
#include "world/EndPointManager.h"
#include "world/policeRescuecontroller.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>

namespace {

// Compared with std::size_t fields inside braces below, which compiles without a narrowing error
// only because this is a constant expression with a value that fits.
constexpr int kMissions = 15;

// The garage's vehicles, in its order, as the vehicle templates list them.
std::size_t garageCount() {
  // A missing file or a missing key throws here instead of counting as zero, so the checks against
  // the garage can't pass by comparing nothing with nothing.
  std::ifstream in(sc::assetDirectory() / "scenes" / "templates" / "vehicles.json");
  return nlohmann::json::parse(in).at("playerVehicles").size();
}

// Sets up what the scene load needs before a test body runs. Each test calls load() first and then
// reads the scene through the lookup helpers, which search the world anew on every call and keep
// no pointers of their own.
class GameplayDressing : public sctest::TestWorld {
protected:
  GameplayDressing() {
    std::string error;
    // The registry has to be in place before load(), which looks the scene up in it by name. A
    // parse problem comes back in the error string, and a constructor can only use the EXPECT
    // form, since ASSERT returns from the function.
    scenes().setRegistry(
        sc::SceneRegistry::fromFile(sc::assetDirectory() / "scenes" / "registry.json", error));
    EXPECT_EQ(error, "");
    sc::Analytics::install(std::make_unique<sc::Analytics>());
  }
  // The service is installed globally, not in the world, so the instance made for this test is
  // taken out again with it.
  ~GameplayDressing() override { sc::Analytics::install(nullptr); }

  sc::SceneManager& scenes() { return world.system<sc::SceneManager>(); }
  // The mission is fixed at 1, and equiped is the chosen vehicle's index. The tests here keep the
  // default 0, which is why they drive Trucks[0]. Both preferences are written ahead of the load,
  // so they are in place for whatever reads them as the scene starts. A failed ASSERT leaves only
  // this helper, not the calling test.
  void load(int equiped = 0) {
    sc::Prefs::setInt("levelno", 1);
    sc::Prefs::setInt("Equiped", equiped);
    ASSERT_TRUE(scenes().loadNow(*scenes().registry().byName("GamePlay")));
  }
  // Finds inactive objects too, which active() relies on: it must be able to answer false for an
  // object that is present but switched off.
  sc::GameObject& object(const std::string& name) {
    sc::GameObject* o = world.findAny(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  // Asks about the whole parent chain, so an object switched on under a switched-off group counts
  // as not active.
  bool active(const std::string& name) { return object(name).activeInHierarchy(); }
  game::GameManager& director() { return *world.findComponent<game::GameManager>(true); }
  template <class T> T& only() {
    T* c = world.findComponent<T>(true);
    EXPECT_NE(c, nullptr);
    return *c;
  }
  glm::vec3 at(const std::string& name) { return object(name).transform().position(); }
};

// Ignores height: points 3 apart in x and 4 apart in z are 5 apart, whatever their y. Small lifts
// off the ground therefore don't count.
float flatDistance(glm::vec3 a, glm::vec3 b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// Climbs from the object itself, so an object counts as its own descendant and a reference to the
// root passes too.
bool isDescendant(const sc::GameObject& o, const sc::GameObject& root) {
  for (const sc::Transform* t = &o.transform(); t; t = t->parent())
    if (&t->gameObject() == &root) return true;
  return false;
}

TEST_F(GameplayDressing, every_reference_of_the_zones_actors_guidance_traffic_and_vehicles_is_set) {
  load();
  // What the components take for themselves on their first frame.
  const std::set<std::string> ownState = {
      "CarRouteController.thisAgent", "CarRouteController.Waypoints",
      "CarRouteController.wheelsRoration", "HeliFanRotation.Body"};
  // Arrays with one entry per mission, where a null entry is allowed for missions the holder never
  // plays in.
  const std::set<std::string> perMission = {"policeRescuecontroller.roadpa",
                                            "policeRescuecontroller.starturpa"};
  // Gives the zero-based index of the level group the object sits under, or -1 when it is under
  // none. The loop below takes -1 to mean that every entry must be set.
  const auto missionOf = [&](const sc::GameObject& o) {
    const auto& levels = director().Levels;
    for (std::size_t k = 0; k < levels.size(); ++k)
      if (levels[k] && isDescendant(o, *levels[k])) return int(k);
    return -1;
  };
  const struct {
    const char* type;
    std::size_t atLeast;  // instances the scene must hold
  } kinds[] = {{"PointActivityController", 1},
               {"EndPointManager", 1},
               {"RescueStrether", 1},
               {"policeRescuecontroller", 1},
               {"PointerHandler", 1},
               {"CameraRotationHandler", 1},
               {"PathFollower", 1},
               {"CarRouteController", 5},
               {"VehicleController", garageCount()}};
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.type);
    // Goes through the reflection registry by name, so new fields of these types are checked
    // without touching the test. A field that is legitimately empty after loading has to be added
    // to ownState.
    const sc::ComponentType* type = sc::ComponentRegistry::get().find(kind.type);
    ASSERT_NE(type, nullptr);
    std::size_t found = 0;
    for (sc::GameObject* o : world.objects()) {
      sc::Component* c = o->getComponent(*type);
      if (!c) continue;
      ++found;
      for (const sc::FieldInfo& f : type->fields) {
        const std::string key = std::string(kind.type) + "." + f.name;
        // Only references and arrays of references are examined; numbers, flags and other kinds
        // are skipped, as no value of theirs means "not set".
        const bool ref = f.kind == sc::FieldKind::Object || f.kind == sc::FieldKind::Component;
        const bool refs = f.kind == sc::FieldKind::Array && (f.element == sc::FieldKind::Object ||
                                                             f.element == sc::FieldKind::Component);
        if ((!ref && !refs) || ownState.count(key)) continue;
        const nlohmann::json v = sc::getField(*c, f);
        if (ref) {
          EXPECT_FALSE(v.is_null()) << key << " on " << o->name();
        } else {
          // An empty array needs its own check, because the loop over its entries would pass
          // without looking at anything.
          EXPECT_FALSE(v.empty()) << key << " on " << o->name();
          // An officer only ever runs in the mission whose level holds him, and reads only
          // that mission's entry of his per-mission arrays.
          const int mission = perMission.count(key) ? missionOf(*o) : -1;
          for (std::size_t k = 0; k < v.size(); ++k) {
            // For an officer under Levels[0], mission is 0, so only entry 0 must be set and
            // entries 1 to 14 may be null. For arrays not in perMission, mission is -1 and each
            // entry is checked.
            if (mission < 0 || int(k) == mission) {
              EXPECT_FALSE(v[k].is_null()) << key << "[" << k << "] on " << o->name();
            }
          }
        }
      }
    }
    // Without this count, a type that has vanished from the scene would pass, since no instance
    // would be left to fail.
    EXPECT_GE(found, kind.atLeast);
  }
}

TEST_F(GameplayDressing, per_vehicle_lists_follow_the_garage_and_per_mission_lists_hold_fifteen) {
  load();
  const std::size_t garage = garageCount();
  const auto& officer = only<game::policeRescuecontroller>();
  const struct {
    const char* what;
    std::size_t size, expected;
  } lists[] = {
      {"GameManager.Trucks", director().Trucks.size(), garage},
      {"UIManager.TrucksSiren", only<game::UIManager>().TrucksSiren.size(), garage},
      {"EndPointManager.TruckController", only<game::EndPointManager>().TruckController.size(),
       garage},
      {"PointerHandler.PointerObject", only<game::PointerHandler>().PointerObject.size(), garage},
      {"policeRescuecontroller.roadpa", officer.roadpa.size(), kMissions},
      {"policeRescuecontroller.starturpa", officer.starturpa.size(), kMissions},
  };
  // EXPECT rather than ASSERT, so one run reports each list that is out of step.
  for (const auto& l : lists) EXPECT_EQ(l.size, l.expected) << l.what;
}

TEST_F(GameplayDressing, each_garage_vehicle_is_a_player_vehicle_waiting_at_the_depot) {
  load();
  game::GameManager& gm = director();
  // These three lists run parallel to Trucks: entry i of each belongs to vehicle i. The test above
  // checks that their lengths agree.
  const auto& sirens = only<game::UIManager>().TrucksSiren;
  const auto& stops = only<game::EndPointManager>().TruckController;
  const auto& pointers = only<game::PointerHandler>().PointerObject;
  const glm::vec3 depot = at("DepotStart");
  for (std::size_t i = 0; i < gm.Trucks.size(); ++i) {
    SCOPED_TRACE(i);
    sc::GameObject& v = *gm.Trucks[i];
    EXPECT_TRUE(v.compareTag("Main")) << "the zones look for the tag Main";
    const sc::Rigidbody* body = v.getComponent<sc::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isKinematic);
    const sc::VehicleController* drive = v.getComponent<sc::VehicleController>();
    ASSERT_NE(drive, nullptr);
    EXPECT_EQ(drive->wheelObjects.size(), 4u);
    EXPECT_EQ(drive->wheelPositions.size(), 4u);
    for (const auto& w : drive->wheelObjects) EXPECT_TRUE(w && isDescendant(*w, v));
    // All vehicles share the director's one camera and one canvas, so the references must be the
    // same objects, not merely set.
    EXPECT_EQ(drive->camera.get(), gm.truckCamera.get());
    EXPECT_EQ(drive->canvas.get(), gm.drvCanvas.get());
    EXPECT_TRUE(drive->soundContainer && drive->soundContainer->name() == "All Audio Sources");
    // Compares identity, so a list of the right length but in another order fails.
    EXPECT_EQ(stops[i].get(), drive);
    ASSERT_TRUE(sirens[i]);
    EXPECT_EQ(sirens[i]->gameObject().name(), "SirenSource");
    EXPECT_TRUE(isDescendant(sirens[i]->gameObject(), v));
    EXPECT_TRUE(sirens[i]->loop);
    ASSERT_TRUE(pointers[i]);
    EXPECT_TRUE(isDescendant(*pointers[i], v)) << "each vehicle carries its own guidance arrow";
    EXPECT_LT(flatDistance(v.transform().position(), depot), 1.0f);
  }
}

// The static colliders of mission 1's groups, as boxes on the ground plane.
struct Footprint {
  // The ground plane is x and z, so the y of these vectors holds the world's z.
  glm::vec2 lo, hi;
  std::string name;
};

std::vector<Footprint> missionSolids(sc::World& world, const std::vector<sc::GameObject*>& roots) {
  std::vector<Footprint> out;
  for (sc::BoxCollider* box : world.findComponents<sc::BoxCollider>(true)) {
    const sc::GameObject& o = box->gameObject();
    // Triggers don't block anything, and a collider with a rigidbody isn't a fixed obstacle, so
    // neither counts as solid.
    if (box->isTrigger || box->attachedRigidbody()) continue;
    if (std::none_of(roots.begin(), roots.end(), [&](auto* r) { return isDescendant(o, *r); }))
      continue;
    // Starts inside out, so the first corner replaces both bounds.
    Footprint f{glm::vec2(1e9f), glm::vec2(-1e9f), o.name()};
    // The three low bits of k pick the sign on x, y and z: k = 5 gives (1, -1, 1). Going from 0 to
    // 7 visits each corner once.
    for (int k = 0; k < 8; ++k) {
      const glm::vec3 corner =
          box->center +
          box->size * 0.5f * glm::vec3(k & 1 ? 1 : -1, k & 2 ? 1 : -1, k & 4 ? 1 : -1);
      // Corners are taken to world space before the bounds grow, so a turned box gets the upright
      // rectangle around it. A 2 by 2 box turned by 45 degrees yields about 2.83 by 2.83, which
      // errs towards reporting an obstacle.
      const glm::vec3 p = o.transform().localToWorld() * glm::vec4(corner, 1.0f);
      f.lo = glm::min(f.lo, glm::vec2(p.x, p.z));
      f.hi = glm::max(f.hi, glm::vec2(p.x, p.z));
    }
    out.push_back(f);
  }
  return out;
}

TEST_F(GameplayDressing, the_way_to_the_crash_and_on_to_the_hospital_is_open_road) {
  load();
  frames(1);  // the navigation mesh is built at the first frame
  auto* nav = world.findSystem<sc::NavMeshSystem>();
  ASSERT_TRUE(nav && nav->ready());
  const std::vector<sc::GameObject*> mission = {&object("Level1"), &object("Props1"),
                                                &object("CutSceneBuildings")};
  const std::vector<Footprint> solids = missionSolids(world, mission);
  // Guards the clearance check below, which would pass with no solids to test against.
  EXPECT_GT(solids.size(), 5u);
  // Two separate legs, because the pick-up itself moves the vehicle to the park point, and the
  // drive to the hospital starts there.
  const struct {
    const char* from;
    const char* to;
  } legs[] = {{"DepotStart", "Activity Point"}, {"Park Point", "EndPoint"}};
  for (const auto& leg : legs) {
    SCOPED_TRACE(std::string(leg.from) + " -> " + leg.to);
    const glm::vec3 a = at(leg.from), b = at(leg.to);
    std::vector<glm::vec3> corners;
    ASSERT_TRUE(nav->findPath(a, b, corners));
    float length = 0;
    // Remembers the names already reported on this leg, so an obstacle near many samples fails
    // once.
    std::set<std::string> inTheWay;
    for (std::size_t i = 1; i < corners.size(); ++i) {
      length += glm::distance(corners[i - 1], corners[i]);
      // Props that appear after the mesh is built are not cut out of it: none may stand on the
      // way, with room for a vehicle's half width beside the line.
      for (float s = 0; s <= 1.0f; s += 0.02f) {
        // Each stretch is sampled at fiftieths of its length, so the spacing grows with it: a
        // stretch of 100 is tested every 2 units.
        const glm::vec3 p = glm::mix(corners[i - 1], corners[i], s);
        for (const Footprint& f : solids) {
          // Clamping gives the rectangle's nearest point, or the sample itself when it lies
          // inside, at distance 0. With a box from x = 10 to 14 and a sample level with it at x =
          // 9, the nearest x is 10; the distance 1 is within 1.3, so the box is reported.
          const glm::vec2 q = glm::clamp(glm::vec2(p.x, p.z), f.lo, f.hi);
          if (glm::distance(q, glm::vec2(p.x, p.z)) <= 1.3f && inTheWay.insert(f.name).second)
            ADD_FAILURE() << f.name << " stands on the way at " << p.x << ", " << p.z;
        }
      }
    }
    // Streets run on a grid, so the way is at most the two legs of the right angle, and a bit.
    EXPECT_LT(length, (std::abs(b.x - a.x) + std::abs(b.z - a.z)) * 1.1f + 20.0f);
  }
}

// One continuous run: each step depends on the state the previous one left, so the waits can't be
// reordered or shortened on their own. Counted from the drive-in, the checks fall at about 2, 6,
// 10.5 and 15.5 seconds.
TEST_F(GameplayDressing, mission_one_plays_from_the_crash_to_the_completion_panel) {
  load();
  game::GameManager& gm = director();
  sc::GameObject& vehicle = *gm.Trucks[0];
  auto* body = vehicle.getComponent<sc::Rigidbody>();
  runFor(10.2);  // the cut scene
  ASSERT_TRUE(active("Activity Point"));
  EXPECT_FALSE(active("CutSceneCamera"));
  EXPECT_TRUE(active("MapCamera") && active("DriveControls") && active("TimerPanel"));
  // The director looks the siren up by name among the live objects: the equipped vehicle's.
  const auto& siren = *only<game::UIManager>().TrucksSiren[0];
  EXPECT_EQ(world.find("SirenSource"), &siren.gameObject());
  EXPECT_TRUE(siren.isPlaying());

  // Drive-in is the zone's business: put the vehicle inside it.
  vehicle.transform().setPosition(at("Activity Point") + glm::vec3(-3, 0.05f, -2));
  // The zone responds as frames run, so nothing has changed right after setPosition.
  frames(4);
  EXPECT_EQ(gm.Points, 1);
  EXPECT_FALSE(active("Activity Point"));
  EXPECT_TRUE(active("EndPoint") && active("ArrowsAfterPickup1") && !active("Arrows1"));
  EXPECT_LT(flatDistance(vehicle.transform().position(), at("Park Point")), 0.1f);
  // Kinematic means physics can't push the vehicle while the rescue plays; the check after the
  // cameras return expects it to be released.
  EXPECT_TRUE(body->isKinematic);
  EXPECT_FALSE(active("Crash Beacon")) << "the activity point takes its beacon away";

  runFor(2.0);
  EXPECT_TRUE(active("Rescue Camera") && active("Rescue Team"));
  EXPECT_FALSE(active("TruckCamera") || active("Traffic"));
  // The two stand for one person, so exactly one of them shows at a time; the swap is checked four
  // seconds later.
  EXPECT_TRUE(active("Injured Driver") && !active("Patient On Stretcher"));
  runFor(4.0);
  EXPECT_TRUE(active("Patient On Stretcher") && !active("Injured Driver"));
  const auto& officer = *object("Officer").getComponent<sc::PathFollower>();
  EXPECT_TRUE(officer.moving && officer.reverse) << "the officer walks back to his car";
  runFor(4.5);
  EXPECT_TRUE(active("TruckCamera") && active("MapCamera") && !active("Rescue Camera"));
  EXPECT_FALSE(body->isKinematic);
  runFor(5.0);
  EXPECT_TRUE(active("Traffic"));

  vehicle.transform().setPosition(at("EndPoint") + glm::vec3(0, 0.05f, 0));
  runFor(0.5);
  EXPECT_TRUE(active("CompletePanel"));
  // The default of 0 makes a value that was never saved fail here.
  EXPECT_EQ(sc::Prefs::getInt("TotalCash", 0), 700);
  EXPECT_EQ(sc::Prefs::getInt("unlocklevelno", 0), 2);
}

// The pads on the drive canvas are held like a player's thumbs hold them: the accelerator with
// one finger and a turn pad with the other at the same time.
TEST_F(GameplayDressing, the_on_screen_pedals_and_turn_pads_drive_the_equipped_vehicle) {
  // Input state is static and outlives a world, so a finger still held from an earlier test would
  // press pads here.
  sc::Pointer::reset();
  sc::Touches::reset();
  sc::DriveInput::reset();
  // Called for its effect alone: the input system must be in the world for touches to reach the
  // pads.
  world.system<sc::UiInputSystem>();
  load();
  runFor(10.2);  // the cut scene
  ASSERT_TRUE(active("DriveControls"));
  // Collects the layout anew on each call, for the current screen size, and returns the middle of
  // the first element with that name: x = 100 and w = 80 give 140. If the element isn't laid out,
  // the test fails and gets a point off the screen.
  auto centre = [&](const std::string& name) {
    for (const sc::UiElement& e :
         sc::UiLayout::collect(world, glm::vec2(sc::Pointer::screenSize())))
      if (e.object->name() == name)
        return glm::vec2(e.pixels.x + e.pixels.w / 2, e.pixels.y + e.pixels.h / 2);
    ADD_FAILURE() << name << " is not on screen";
    return glm::vec2(-1);
  };
  sc::GameObject& vehicle = *director().Trucks[0];
  // Position and axes are copied before any input, because the later checks measure against the
  // heading the vehicle started with.
  const glm::vec3 start = vehicle.transform().position();
  const glm::vec3 forward = vehicle.transform().forward();
  const glm::vec3 right = vehicle.transform().right();

  sc::Touches::down(1, centre("Accelerate"));
  runFor(2.0);
  EXPECT_EQ(sc::DriveInput::get().throttle, 1.0f);
  const glm::vec3 straight = vehicle.transform().position() - start;
  // The projection on the starting heading counts only progress forwards; sliding sideways or
  // rolling back can't satisfy it.
  EXPECT_GT(glm::dot(straight, forward), 3.0f) << "the vehicle pulls away";

  // The second thumb comes in through Pointer while the first stays down in Touches, so the two
  // input sources have to be combined.
  sc::Pointer::set(true, centre("Steer Right"));
  runFor(1.0);
  EXPECT_EQ(sc::DriveInput::get().steer, 1.0f);
  EXPECT_EQ(sc::DriveInput::get().throttle, 1.0f) << "both thumbs hold";
  // The new heading projected on the old right axis is the sine of the turn on level ground: 0.1
  // is about 6 degrees, and a left turn would be negative.
  EXPECT_GT(glm::dot(vehicle.transform().forward(), right), 0.1f) << "it turns right";

  sc::Pointer::set(false, centre("Steer Right"));
  sc::Touches::up(1, centre("Accelerate"));
  // The brake uses a new finger id after finger 1 is lifted. Throttle and steer must then fall
  // back to 0 in the same frames in which the brake rises.
  sc::Touches::down(2, centre("Brake"));
  frames(2);
  EXPECT_EQ(sc::DriveInput::get().steer, 0.0f);
  EXPECT_EQ(sc::DriveInput::get().throttle, 0.0f);
  EXPECT_EQ(sc::DriveInput::get().brake, 1.0f);
  // The brake finger is still down at this point, so the static input is cleared for whichever
  // test runs next.
  sc::Touches::reset();
  sc::DriveInput::reset();
}

}  // namespace
