// The chase camera in the shipped city: the equipped ambulance backed up to the depot hall keeps
// its camera on the street side of the wall with the vehicle in sight, the map camera still
// looks straight down on it, and a street light behind the vehicle neither pulls the camera in
// nor is drawn over it.
#include "mission/GameManager.h"
#include "platform/motion/ChaseCamera.h"
#include "platform/motion/DriveInput.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/DrawList.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scenes/SceneManager.h"
#include "platform/store/Prefs.h"
#include "support/ShippedScenes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr glm::vec3 kUp{0, 1, 0};

class ChaseCameraCity : public sctest::ShippedScenes {
protected:
  ChaseCameraCity() {
    sc::Prefs::setInt("levelno", 1);
    sc::Prefs::setInt("Equiped", 0);  // the ambulance
    EXPECT_TRUE(loadScene("GamePlay"));
    runFor(10.2);  // the cut scene
    vehicle = world.findComponent<game::GameManager>(true)->Trucks[0].get();
    camera = world.findAny("TruckCamera");
    map = world.findAny("MapCamera");
  }

  sc::Rigidbody& body() { return *vehicle->getComponent<sc::Rigidbody>(); }
  // Stands the vehicle at rest at `at` (on the ground below), facing `forward`.
  void place(glm::vec3 at, glm::vec3 forward) {
    sc::RaycastHit ground;
    sc::QueryOptions o;
    o.ignore = &body();
    o.hitRaycastOnly = false;
    ASSERT_TRUE(sc::Physics::raycast(at + kUp * 5.0f, -kUp, 20.0f, ground, o));
    vehicle->transform().setPosition(ground.point + kUp * 0.1f);
    vehicle->transform().setRotation(sc::lookRotation(forward));
    body().setVelocity(glm::vec3(0));
    body().setAngularVelocity(glm::vec3(0));
  }
  glm::vec3 eye() const { return camera->transform().position(); }
  glm::vec3 lookPoint() const {
    return vehicle->transform().position() + kUp * sc::ChaseCamera::kLookHeight;
  }
  bool partOfVehicle(const sc::GameObject* o) const {
    for (; o; o = o->parent())
      if (o == vehicle) return true;
    return false;
  }

  sc::GameObject* vehicle = nullptr;
  sc::GameObject* camera = nullptr;
  sc::GameObject* map = nullptr;
};

TEST_F(ChaseCameraCity, backed_up_to_a_building_the_camera_stays_on_the_street_side) {
  ASSERT_TRUE(vehicle && camera && map);
  ASSERT_TRUE(vehicle->activeInHierarchy() && camera->activeInHierarchy());
  // The depot hall stands behind the start; find its wall by a ray and back up to it.
  const sc::GameObject* start = world.findAny("DepotStart");
  ASSERT_NE(start, nullptr);
  const glm::vec3 forward = start->transform().forward();
  sc::RaycastHit wall;
  sc::QueryOptions statics;
  statics.hitBodies = false;
  statics.hitThin = false;
  ASSERT_TRUE(sc::Physics::raycast(start->transform().position() + kUp * 2.0f, -forward, 60.0f,
                                   wall, statics))
      << "the depot hall stands behind the start";
  place(wall.point + forward * 4.0f, forward);  // the ambulance is some 6.5 m long
  runFor(2.0);

  // In front of the wall, with the vehicle in plain sight and in the middle of the view.
  const glm::vec3 n = wall.normal;
  EXPECT_GT(glm::dot(eye() - wall.point, n), 0.3f) << "the near plane stays out of the wall";
  const glm::vec3 toCar = lookPoint() - eye();
  sc::RaycastHit sight;
  ASSERT_TRUE(sc::Physics::raycast(eye(), toCar, glm::length(toCar) + 1.0f, sight));
  EXPECT_TRUE(partOfVehicle(sight.object.get())) << sight.object->name();
  EXPECT_GT(glm::dot(camera->transform().forward(), glm::normalize(toCar)),
            std::cos(glm::radians(28.0f)));
  // The map camera still looks straight down on the vehicle.
  const glm::vec3 above = map->transform().position() - vehicle->transform().position();
  EXPECT_LT(glm::length(glm::vec2(above.x, above.z)), 0.5f);
  EXPECT_LT(map->transform().forward().y, -0.999f);
}

TEST_F(ChaseCameraCity, a_street_light_behind_the_vehicle_is_looked_past_and_not_drawn) {
  ASSERT_TRUE(vehicle && camera);
  // A street light with a clear street behind it: stand the vehicle 6 m along the kerb from it,
  // so that the light is between the vehicle and the wanted camera point.
  const glm::vec3 offset{0, 4.6f, -11.5f};
  for (sc::GameObject* light : world.objects()) {
    if (light->name() != "Street Light" || !light->activeInHierarchy()) continue;
    const glm::vec3 along = light->transform().right();
    const glm::vec3 at = light->transform().position() + along * 6.0f;
    // The line from over the roof to the wanted point meets this light, and nothing else solid.
    const glm::vec3 pivot = at + kUp * (3.05f + sc::ChaseCamera::kOverRoof);  // over the roof
    const glm::vec3 wanted = at + sc::lookRotation(along) * offset;
    sc::QueryOptions o;
    o.hitBodies = false;
    sc::RaycastHit hit;
    if (!sc::Physics::sweepSphere(pivot, wanted - pivot, glm::length(wanted - pivot), 0.5f, hit,
                                  o) ||
        hit.object.get() != light)
      continue;
    o.hitThin = false;
    sc::QueryOptions room;
    room.hitBodies = false;
    if (sc::Physics::sweepSphere(pivot, wanted - pivot, glm::length(wanted - pivot), 1.0f, hit,
                                 o) ||
        !world.system<sc::PhysicsWorld>().overlapSphere(at + kUp * 2.0f, 1.5f, room).empty())
      continue;  // another wall or prop there, or no room for the vehicle

    place(at, along);
    runFor(2.0);
    EXPECT_LT(glm::length(eye() - (vehicle->transform().position() +
                                   sc::lookRotation(vehicle->transform().forward()) * offset)),
              0.3f)
        << "the camera stands at the wanted point, not pulled in by the light";
    sc::DrawList list;
    list.gather(world);
    for (const sc::MeshRenderer* m : light->getComponentsInChildren<sc::MeshRenderer>()) {
      EXPECT_EQ(m->fade, 0.0f) << m->gameObject().name();
      EXPECT_TRUE(std::none_of(list.items().begin(), list.items().end(),
                               [&](const sc::DrawList::Item& it) { return it.renderer == m; }))
          << m->gameObject().name() << " is drawn";
    }
    // Driven off, the light comes back.
    sc::DriveInput::set(1, 0, 0);
    runFor(3.0);
    sc::DriveInput::reset();
    for (const sc::MeshRenderer* m : light->getComponentsInChildren<sc::MeshRenderer>())
      EXPECT_EQ(m->fade, 1.0f) << m->gameObject().name();
    return;
  }
  FAIL() << "no street light in the city has a clear street behind it";
}

}  // namespace
