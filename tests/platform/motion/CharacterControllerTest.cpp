#include "platform/motion/CharacterController.h"
#include "platform/motion/Joystick.h"
#include "platform/motion/WalkInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

#include <cmath>

namespace {

class Bay : public sc::Component {
public:
  static void describe(sc::TypeBuilder<Bay>&) {}
  void onTriggerEnter(sc::Collider& other) override { entered = other.gameObject().name(); }
  std::string entered;
};
SC_REGISTER_COMPONENT(Bay)

class JoystickTest : public sctest::TestWorld {
protected:
  JoystickTest() : stick(world.createObject("joy").addComponent<sc::Joystick>()) {
    sc::WalkInput::reset();
    frames(1);
  }
  ~JoystickTest() override { sc::WalkInput::reset(); }
  sc::Joystick& stick;
};

TEST_F(JoystickTest, a_drag_from_the_press_point_gives_the_stick) {
  struct Case {
    glm::vec2 to;
    glm::vec2 axes;
  } cases[] = {{{600, 400}, {0, 0}},
               {{600, 300}, {0, 1}},       // up the screen is forward
               {{650, 400}, {0.444f, 0}},  // half way, less the dead zone
               {{900, 400}, {1, 0}},       // past the rim is a full stick
               {{605, 400}, {0, 0}}};      // inside the dead zone
  for (const Case& k : cases) {
    stick.press({600, 400});
    stick.drag(k.to);
    const glm::vec2 a = stick.axes();
    EXPECT_NEAR(a.x, k.axes.x, 1e-3f) << k.to.x << "," << k.to.y;
    EXPECT_NEAR(a.y, k.axes.y, 1e-3f) << k.to.x << "," << k.to.y;
    stick.release();
    EXPECT_EQ(stick.axes(), glm::vec2(0.0f));
  }
}

TEST_F(JoystickTest, keys_add_to_the_stick_only_while_it_is_shown) {
  sc::WalkInput::set({0, 2});
  EXPECT_NEAR(stick.axes().y, 1.0f, 1e-4f);  // clamped to a full stick
  stick.press({0, 0});
  stick.drag({0, -100});
  stick.Hide();
  EXPECT_FALSE(stick.gameObject().activeSelf());
  EXPECT_EQ(stick.axes(), glm::vec2(0.0f));
  stick.Show();
  sc::WalkInput::reset();
  EXPECT_FALSE(stick.held());  // hiding let go of it
  EXPECT_EQ(stick.axes(), glm::vec2(0.0f));
  stick.press({0, 0});
  stick.drag({100, 0});
  stick.Reset();
  EXPECT_EQ(stick.axes(), glm::vec2(0.0f));
}

// A robot on a 40 x 40 yard, a 1 m wall at z = 5 and a 0.2 m kerb at x = 5.
class CharacterControllerTest : public JoystickTest {
protected:
  CharacterControllerTest() {
    block("Yard", {0, -0.5f, 0}, {40, 1, 40});
    block("Wall", {0, 0.5f, 5.5f}, {8, 1, 1});
    block("Kerb", {7, 0.1f, 0}, {4, 0.2f, 4});
    robot.transform().setPosition({0, 0, 0});
    auto& body = robot.addComponent<sc::CapsuleCollider>();
    body.center = {0, 0.9f, 0};
    body.radius = 0.35f;
    body.height = 1.8f;
    walker = &robot.addComponent<sc::CharacterController>();
    walker->joystick = &stick;
    frames(5);
  }
  void block(const char* name, glm::vec3 at, glm::vec3 size) {
    sc::GameObject& o = world.createObject(name);
    o.transform().setPosition(at);
    o.addComponent<sc::BoxCollider>().size = size;
  }
  void hold(glm::vec2 axes, double seconds) {
    sc::WalkInput::set(axes);
    runFor(seconds);
  }
  glm::vec3 at() const { return robot.transform().position(); }

  sc::GameObject& robot = world.createObject("Idle");
  sc::CharacterController* walker = nullptr;
};

TEST_F(CharacterControllerTest, the_robot_walks_where_the_stick_points_and_turns_to_face_it) {
  EXPECT_TRUE(walker->grounded);
  EXPECT_NE(robot.getComponent<sc::Rigidbody>(), nullptr);  // given one, so it meets triggers
  hold({-1, 0}, 1.0);
  EXPECT_NEAR(at().x, -3.0f, 0.1f);
  EXPECT_NEAR(at().y, 0.0f, 0.03f);
  EXPECT_NEAR(robot.transform().forward().x, -1.0f, 0.01f);
  hold({0, 0}, 0.5);
  EXPECT_NEAR(at().x, -3.0f, 0.1f);
}

TEST_F(CharacterControllerTest, a_wall_stops_it_and_it_slides_along) {
  hold({0, 1}, 2.0);  // straight into the wall at z = 5
  EXPECT_LT(at().z, 5.0f - 0.3f);
  EXPECT_GT(at().z, 5.0f - 0.45f);
  const float z = at().z;
  hold({0.7f, 0.7f}, 1.0);  // diagonally into it: sideways only
  EXPECT_NEAR(at().z, z, 0.02f);
  EXPECT_GT(at().x, 1.2f);
}

TEST_F(CharacterControllerTest, it_steps_up_a_kerb_and_falls_off_an_edge) {
  hold({1, 0}, 2.5);  // onto the 0.2 m kerb from x = 5
  EXPECT_GT(at().x, 6.0f);
  EXPECT_NEAR(at().y, 0.2f, 0.03f);
  hold({1, 0}, 5.0);  // off its far side, on to the edge of the yard at x = 20, and over it
  EXPECT_GT(at().x, 20.0f);
  EXPECT_LT(at().y, -1.0f);
  EXPECT_FALSE(walker->grounded);
}

TEST_F(CharacterControllerTest, with_a_camera_the_stick_turns_with_its_heading) {
  sc::GameObject& cam = world.createObject("Robocam");
  cam.transform().setRotation(sc::quatFromEuler({20, 90, 0}));  // looking down and towards +x
  walker->camera = &cam;
  hold({0, 1}, 1.0);
  EXPECT_NEAR(at().x, 3.0f, 0.1f);
  EXPECT_NEAR(at().z, 0.0f, 0.05f);
}

TEST_F(CharacterControllerTest, a_walking_robot_enters_a_trigger_bay) {
  sc::GameObject& bay = world.createObject("park1");
  bay.transform().setPosition({-3, 0.5f, 0});
  bay.addComponent<sc::BoxCollider>().isTrigger = true;
  auto& hook = bay.addComponent<Bay>();
  hold({-1, 0}, 1.0);
  EXPECT_EQ(hook.entered, "Idle");
}

TEST_F(CharacterControllerTest, a_hidden_joystick_leaves_the_robot_standing) {
  stick.Hide();
  hold({1, 0}, 1.0);
  EXPECT_NEAR(at().x, 0.0f, 1e-3f);
}

}  // namespace
