/*
 * Drives a turret through simulated frames and checks when it fires, from which spawn point, with
 * which rotation and what it logs. The fixture supplies a hidden template rocket and a turret but
 * no spawn points, so a test calls spawnPoints first if it needs them. Input goes in through the
 * static Pointer and Input state, time advances 0.02 s a frame, and results are read back from the
 * copies in the world and from the log.
 */
#include "ambient/TurretController.h"
#include "platform/input/Input.h"
#include "platform/input/Pointer.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Transform.h"
#include "support/TestWorld.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using game::TurretController;

class TurretControllerTest : public sctest::TestWorld {
protected:
  TurretControllerTest() {
    // Pointer and Input outlive a test, so they are cleared here and again in the destructor; a
    // button left held would make the next test's turret fire early.
    sc::Pointer::reset();
    sc::Input::reset();
    // The template sits hidden, tilted, far from every spawn point.
    sc::GameObject& r = world.createObject("Rocket");
    r.transform().setPosition({0, 50, 0});
    // The tilt differs from the spawn points' 45 degree yaw, so a copy's rotation shows which of
    // the two it was taken from.
    r.transform().setEulerAngles({0, 0, 90});
    r.addComponent<sc::SphereCollider>();
    auto& body = r.addComponent<sc::Rigidbody>();
    // Gravity would pull the copies down and spoil the checks on height and on vertical velocity.
    body.useGravity = false;
    r.setActive(false);
    templ = &r;
    turret = &world.createObject("Turret").addComponent<TurretController>();
    turret->rocket = &body;
    turret->rocketSpeed = 1000.0f;
  }
  ~TurretControllerTest() override {
    sc::Pointer::reset();
    sc::Input::reset();
  }

  void spawnPoints(int n) {
    for (int i = 0; i < n; ++i) {
      sc::GameObject& s = world.createObject("Spawn" + std::to_string(i));
      // The z coordinate equals the index, so a rocket's z tells which spawn point fired it.
      s.transform().setPosition({0, 1, static_cast<float>(i)});
      s.transform().setEulerAngles({0, 45, 0});
      turret->rocketSpawn.emplace_back(&s);
    }
  }
  // The copies, oldest first.
  std::vector<sc::GameObject*> rockets() const {
    std::vector<sc::GameObject*> out;
    // Relies on copies keeping the template's name; the template itself is left out by address.
    for (sc::GameObject* o : world.objects())
      if (o->name() == "Rocket" && o != templ) out.push_back(o);
    return out;
  }

  sc::GameObject* templ = nullptr;
  TurretController* turret = nullptr;
};

TEST_F(TurretControllerTest, shots_cycle_through_sixteen_spawn_points_and_log_the_next_index) {
  spawnPoints(16);
  turret->delay = 0.0f;
  sc::Pointer::setHeld(true);
  // With no delay each frame fires, so 17 frames use all sixteen points and then wrap. The
  // sixteenth shot logs 16, not 0, and the seventeenth fires from point 0 and logs 1.
  frames(17);
  const auto r = rockets();
  ASSERT_EQ(r.size(), 17u);
  std::vector<std::string> expected;
  for (int i = 1; i <= 16; ++i) expected.push_back(std::to_string(i));
  expected.push_back("1");
  EXPECT_EQ(logLines(), expected);
  // Older rockets have flown on along x since.
  EXPECT_NEAR(r[5]->transform().position().y, 1.0f, 1e-4f);
  EXPECT_NEAR(r[5]->transform().position().z, 5.0f, 1e-4f);
  EXPECT_EQ(r[16]->transform().position(), glm::vec3(0, 1, 0));  // the 17th uses point 0 again
}

TEST_F(TurretControllerTest, a_rocket_takes_the_template_rotation_shows_and_flies_along_minus_x) {
  spawnPoints(16);
  sc::Pointer::setHeld(true);
  frames(51);  // default delay 1 s: the first frame past it fires
  auto r = rockets();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_TRUE(r[0]->activeInHierarchy());
  // A quaternion and its negative are the same rotation, hence the absolute value; 1 means equal.
  EXPECT_GT(std::abs(glm::dot(r[0]->transform().rotation(), templ->transform().rotation())),
            1.0f - 1e-5f);
  sc::Pointer::setHeld(false);
  frames(3);
  const glm::vec3 v = r[0]->getComponent<sc::Rigidbody>()->velocity;
  EXPECT_LT(v.x, -0.1f);
  EXPECT_NEAR(v.y, 0.0f, 1e-4f);
  EXPECT_NEAR(v.z, 0.0f, 1e-4f);
  EXPECT_LT(r[0]->transform().position().x, 0.0f);
}

TEST_F(TurretControllerTest, nothing_fires_before_the_delay_has_passed_or_with_the_button_up) {
  spawnPoints(16);
  frames(100);
  EXPECT_TRUE(rockets().empty());
  sc::Pointer::setHeld(true);
  world.step(0.02);
  EXPECT_EQ(rockets().size(), 1u);  // the timer ran on while the button was up
  // The shot set the timer back to zero instead of subtracting the delay: after 2 s of waiting, 49
  // frames (0.98 s) give nothing, and two more (1.02 s) give the second rocket.
  frames(49);
  EXPECT_EQ(rockets().size(), 1u);
  frames(2);
  EXPECT_EQ(rockets().size(), 2u);
}

TEST_F(TurretControllerTest, a_frozen_game_lets_a_ready_turret_fire_once_more_and_then_no_more) {
  spawnPoints(16);
  // 1.2 s puts the timer past the 1 s delay before time stops. The shot then resets it, and with
  // no time passing it cannot get there again.
  frames(60);
  world.clock().setTimeScale(0);
  sc::Pointer::setHeld(true);
  frames(20);
  EXPECT_EQ(rockets().size(), 1u);
}

TEST_F(TurretControllerTest, with_fewer_than_sixteen_spawn_points_the_cycle_wraps_over_them) {
  spawnPoints(3);
  turret->delay = 0.0f;
  sc::Pointer::setHeld(true);
  frames(5);
  const auto r = rockets();
  ASSERT_EQ(r.size(), 5u);
  const float expectedZ[] = {0, 1, 2, 0, 1};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(r[i]->transform().position().z, expectedZ[i]) << i;
}

TEST_F(TurretControllerTest, without_spawn_points_or_template_shots_fire_nothing_and_say_so_once) {
  struct Case {
    const char* what;
    bool withTemplate;
    const char* line;
  } cases[] = {
      {"no spawn points", true,
       "TurretController: Turret has no spawn point 0, the shot fires nothing"},
      {"no template", false, "TurretController: Turret has no rocket, the shot fires nothing"}};
  // The fixture's own turret has no spawn points either, but the two cases together last 8 frames
  // (0.16 s), well short of its 1 s delay, so it adds nothing to the log.
  for (const Case& c : cases) {
    sc::Log::clear();
    auto& t = world.createObject("Turret").addComponent<TurretController>();
    if (c.withTemplate) t.rocket = templ->getComponent<sc::Rigidbody>();
    t.delay = 0.0f;
    sc::Pointer::setHeld(true);
    frames(3);
    sc::Pointer::setHeld(false);
    world.step(0.02);
    // With its zero delay, a turret left over from this case would log more indices among the next
    // case's lines.
    world.destroy(t.gameObject());
    world.flushDestroyed();
    EXPECT_TRUE(rockets().empty()) << c.what;
    // The complaint comes once, ahead of the first index, while the index still advances on each
    // shot that fires nothing.
    const std::vector<std::string> expected{c.line, "1", "2", "3"};
    EXPECT_EQ(logLines(), expected) << c.what;
  }
}

TEST_F(TurretControllerTest, space_fires_as_the_held_pointer_does_and_release_stops_it) {
  spawnPoints(16);
  turret->delay = 0.1f;
  const struct {
    const char* what;
    bool pointer;
    bool space;
    std::size_t more;  // copies made over the 8 frames
  } cases[] = {{"space", false, true, 2u},
               {"pointer", true, false, 2u},
               {"both", true, true, 2u},
               {"neither", false, false, 0u}};
  for (const auto& c : cases) {
    sc::Pointer::reset();
    sc::Input::reset();
    // Both inputs are released first, so no shot restarts the timer during these 0.2 s. "both"
    // must then give 2 copies, not 4: the two inputs share one timer.
    frames(10);  // ready again
    const std::size_t before = rockets().size();
    sc::Pointer::setHeld(c.pointer);
    sc::Input::setKey(sc::Key::Space, c.space);
    frames(8);  // a shot at once, then one more once more than 0.1 s has passed
    EXPECT_EQ(rockets().size() - before, c.more) << c.what;
  }
}

}  // namespace
