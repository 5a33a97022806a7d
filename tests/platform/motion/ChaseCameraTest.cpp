// The chase camera rig: where it stands in the open, in front of a wall behind the target, how
// it eases back out, and how thin props are looked past and faded.
#include "platform/motion/ChaseCamera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/DrawList.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <cmath>

namespace {

// Runs a chase camera after its object each frame, as the vehicle controller does.
class ChaseRig : public sc::Component {
public:
  static void describe(sc::TypeBuilder<ChaseRig>&) {}
  sc::Ref<sc::GameObject> camera;
  sc::ChaseCamera chase;
  sc::ChaseCamera::Setup setup;
  void onLateUpdate() override {
    if (sc::GameObject* c = camera.get())
      chase.follow(c->transform(), gameObject(), setup,
                   static_cast<float>(world().clock().deltaTime()));
  }
};
SC_REGISTER_COMPONENT(ChaseRig)

constexpr glm::vec3 kOffset{0.0f, 4.6f, -11.5f};
constexpr glm::vec3 kLook{0.0f, sc::ChaseCamera::kLookHeight, 0.0f};
constexpr glm::vec3 kMapRest{0.0f, 66.0f, 14.0f};  // a child riding on the camera

// A 2 m tall car at the origin facing +z on open ground, its camera with a child above.
class ChaseCameraTest : public sctest::TestWorld {
protected:
  ChaseCameraTest() {
    sc::GameObject& ground = world.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<sc::BoxCollider>().size = {200, 1, 200};
    auto& box = car.addComponent<sc::BoxCollider>();
    box.size = {2, 2, 5};
    box.center = {0, 1, 0};
    auto& rb = car.addComponent<sc::Rigidbody>();
    rb.isKinematic = true;
    world.createObject("Map", &cam).transform().setLocalPosition(kMapRest);
    auto& r = car.addComponent<ChaseRig>();
    r.camera = &cam;
    r.setup.offset = kOffset;
    r.setup.body = &rb;
  }

  sc::ChaseCamera& chase() { return car.getComponent<ChaseRig>()->chase; }
  glm::vec3 eye() const { return cam.transform().position(); }
  sc::GameObject& map() { return *world.find("Map"); }
  sc::GameObject& wall(float z) {  // its face towards the car at z
    sc::GameObject& w = world.createObject("Wall");
    w.transform().setPosition({0, 5, z - 0.5f});
    w.addComponent<sc::BoxCollider>().size = {30, 10, 1};
    return w;
  }
  // A pole 7 m tall with its mesh on a child, as the city's street lights are built.
  sc::GameObject& pole(glm::vec3 at, bool thin) {
    sc::GameObject& p = world.createObject("Pole");
    p.transform().setPosition(at);
    auto& c = p.addComponent<sc::BoxCollider>();
    c.size = {0.3f, 7, 0.3f};
    c.center = {0, 3.5f, 0};
    c.thin = thin;
    sc::GameObject& mesh = world.createObject("Pole Mesh", &p);
    mesh.transform().setLocalPosition({0, 3.5f, 0});
    mesh.transform().setLocalScale({0.2f, 7, 0.2f});
    mesh.addComponent<sc::MeshRenderer>().mesh = "cylinder";
    return p;
  }
  bool clearSight() {
    sc::QueryOptions o;
    o.ignore = car.getComponent<sc::Rigidbody>();
    return !sc::Physics::raycast(eye(), kLook - eye(), glm::length(kLook - eye()), o);
  }
  // Within the middle of a 60 degree view.
  bool carInView() const {
    return glm::dot(cam.transform().forward(), glm::normalize(kLook - eye())) >
           std::cos(glm::radians(25.0f));
  }

  sc::GameObject& car = world.createObject("Car");
  sc::GameObject& cam = world.createObject("Cam");
};

TEST_F(ChaseCameraTest, in_the_open_the_camera_stands_at_the_wanted_offset) {
  frames(1);
  EXPECT_LT(glm::length(eye() - kOffset), 1e-4f) << "placed straight there";
  car.transform().setPosition({0, 0, 2});
  frames(100);
  EXPECT_LT(glm::length(eye() - (kOffset + glm::vec3(0, 0, 2))), 0.01f) << "caught up";
  EXPECT_EQ(chase().pull(), 0.0f);
  EXPECT_GT(glm::dot(cam.transform().forward(), glm::normalize(kLook + glm::vec3(0, 0, 2) - eye())),
            0.9999f);
  EXPECT_EQ(map().transform().localPosition(), kMapRest) << "an unpulled camera leaves it be";
}

TEST_F(ChaseCameraTest, a_wall_behind_pulls_the_camera_in_front_of_it_at_once) {
  frames(25);
  wall(-6);
  frames(1);
  EXPECT_GT(chase().pull(), 3.0f);
  EXPECT_GT(eye().z, -6 + sc::ChaseCamera::kRadius - 0.01f) << "in front of the wall";
  EXPECT_GT(eye().y, 2.0f) << "over the roof, not inside the car";
  EXPECT_TRUE(clearSight());
  EXPECT_TRUE(carInView());
  // It looks the way it would from the wanted point, and the map view above keeps to the place
  // the camera would have had unpulled.
  const glm::quat unpulled = sc::lookRotation(kLook - chase().unpulled());
  EXPECT_GT(glm::dot(cam.transform().forward(), unpulled * glm::vec3(0, 0, 1)), 0.99999f);
  EXPECT_LT(glm::length(map().transform().position() - (chase().unpulled() + unpulled * kMapRest)),
            1e-3f);
  EXPECT_GT(glm::dot(map().transform().forward(), unpulled * glm::vec3(0, 0, 1)), 0.99999f);
}

TEST_F(ChaseCameraTest, with_the_wall_gone_the_camera_eases_back_out) {
  sc::GameObject& w = wall(-6);
  frames(10);
  const float pulled = chase().pull();
  ASSERT_GT(pulled, 3.0f);
  w.setActive(false);
  float last = pulled;
  for (int i = 0; i < 25; ++i) {
    frames(1);
    EXPECT_LE(chase().pull(), last) << "never back in without a wall";
    EXPECT_GT(chase().pull(), last - 0.1f * pulled) << "no jump at frame " << i;
    last = chase().pull();
  }
  EXPECT_GT(last, 0.1f * pulled) << "half a second on it is still on its way";
  frames(150);
  EXPECT_EQ(chase().pull(), 0.0f);
  EXPECT_LT(glm::length(eye() - kOffset), 1e-3f);
  EXPECT_LT(glm::length(map().transform().localPosition() - kMapRest), 1e-3f);
  // Back comes the wall: in at once again.
  w.setActive(true);
  frames(1);
  EXPECT_GT(eye().z, -6 + sc::ChaseCamera::kRadius - 0.01f);
}

TEST_F(ChaseCameraTest, thin_props_do_not_pull_the_camera_in_and_fade_while_in_the_way) {
  struct Case {
    const char* what;
    glm::vec3 at;
    bool thin, pulled, faded;
  } cases[] = {{"thin pole between camera and car", {0, 0, -5}, true, false, true},
               {"solid pole between camera and car", {0, 0, -5}, false, true, false},
               {"thin pole beside the lens", {1.0f, 0, -11.5f}, true, false, true},
               {"thin pole off to one side", {6, 0, -5}, true, false, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    sc::GameObject& p = pole(k.at, k.thin);
    auto* mesh = p.getComponentsInChildren<sc::MeshRenderer>().front();
    frames(15);
    EXPECT_EQ(chase().pull() > 0.5f, k.pulled) << chase().pull();
    EXPECT_EQ(mesh->fade, k.faded ? 0.0f : 1.0f);
    sc::DrawList list;
    list.gather(world);
    const auto& items = list.items();
    const bool drawn = std::any_of(items.begin(), items.end(), [&](const sc::DrawList::Item& it) {
      return it.renderer == mesh;
    });
    EXPECT_EQ(drawn, !k.faded);
    // Out of the way, it comes back.
    p.transform().setPosition({40, 0, 40});
    frames(15);
    EXPECT_EQ(mesh->fade, 1.0f);
    world.destroy(p);
    frames(60);
  }
}

}  // namespace
