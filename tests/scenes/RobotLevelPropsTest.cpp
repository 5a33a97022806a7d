// The robot levels as shipped: the switch volumes of levels 1, 2, 4 and 10 swap their pair when
// the truck comes through (level 1's gate only for what carries "cube1", so not for the robot),
// and the water robot's cannon sprays only while the fire control is held, each gob of water
// flying towards the fire ground and removed after its life.
#include "platform/input/Input.h"
#include "platform/input/Pointer.h"
#include "platform/scene/Transform.h"
#include "platform/store/Prefs.h"
#include "support/ShippedScenes.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class RobotLevelProps : public sctest::ShippedScenes {
protected:
  RobotLevelProps() {
    sc::Input::reset();
    sc::Pointer::reset();
  }
  ~RobotLevelProps() override {
    sc::Input::reset();
    sc::Pointer::reset();
  }

  sc::GameObject& object(const std::string& name) {
    sc::GameObject* o = world.findAny(name);
    EXPECT_NE(o, nullptr) << name;
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
  }
  void moveTo(const std::string& what, const std::string& where) {
    object(what).transform().setPosition(object(where).transform().position());
  }
  void stage(int level) {
    sc::Prefs::setInt("levelno", level);
    ASSERT_TRUE(loadScene("RobotLevels"));
    runFor(level == 4 ? 3.6 : 3.1);  // the staging shot, then the robot is handed over
    frames(1);
    ASSERT_TRUE(object("Idle").activeSelf());
  }
  // The copies of the water shot that are out in the yard (the template itself stays hidden).
  std::vector<sc::GameObject*> shots() const {
    std::vector<sc::GameObject*> out;
    for (sc::GameObject* o : world.objects())
      if (o->name() == "Water Shot" && o->activeInHierarchy()) out.push_back(o);
    return out;
  }
};

TEST_F(RobotLevelProps, each_switch_volume_swaps_its_pair_when_the_truck_comes_through) {
  const struct {
    int level;
    const char* before;  // shown until the switch
    const char* after;   // shown from then on
    bool robotSwaps;     // level 1's gate answers only "cube1", which the truck carries
    const char* boarding;
  } cases[] = {{1, "Gate Boom", "Gate Boom Raised", false, "park11"},
               {2, "Parked Car", "Parked Car Moved", true, "park21"},
               {4, "Fire Ground Gate", "Fire Ground Gate Open", true, "park41"},
               {10, "Bay Cones", "Bay Cones Aside", true, "park10"}};
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    stage(c.level);
    const std::string volume = "Switch Volume " + std::to_string(c.level);
    sc::GameObject& before = object(c.before);
    sc::GameObject& after = object(c.after);
    EXPECT_TRUE(before.activeInHierarchy());
    EXPECT_FALSE(after.activeInHierarchy());

    const glm::vec3 robotWas = object("Idle").transform().position();
    moveTo("Idle", volume);
    frames(2);
    EXPECT_EQ(!before.activeSelf() && after.activeSelf(), c.robotSwaps);
    object("Idle").transform().setPosition(robotWas);
    frames(2);

    if (!c.robotSwaps) {
      moveTo("Idle", c.boarding);
      frames(2);
      ASSERT_TRUE(object("Maintruck").activeSelf()) << "the robot boarded";
      runFor(1.1);
      moveTo("Maintruck", volume);
      frames(2);
    }
    EXPECT_FALSE(before.activeSelf());
    EXPECT_TRUE(after.activeSelf());
  }
}

TEST_F(RobotLevelProps, the_water_cannon_sprays_only_while_held_and_its_shots_are_removed) {
  stage(1);
  sc::GameObject& water = object("Robotwater");
  const sc::GameObject& pad = object("SprayPad");
  EXPECT_FALSE(pad.activeInHierarchy());
  water.setActive(true);
  frames(1);
  EXPECT_TRUE(pad.activeInHierarchy()) << "the fire control shows with the water robot";

  runFor(1.0);
  EXPECT_TRUE(shots().empty()) << "nothing held, nothing thrown";
  EXPECT_FALSE(object("Muzzle Flash").activeSelf());

  const glm::vec3 nozzle = object("Nozzle").transform().position();
  sc::Input::setKey(sc::Key::Space, true);
  bool flashed = false;
  for (int i = 0; i < 50; ++i) {  // one second held
    frames(1);
    flashed = flashed || object("Muzzle Flash").activeSelf();
  }
  const std::vector<sc::GameObject*> out = shots();
  EXPECT_GE(out.size(), 7u);  // one every tenth of a second, each living 1.4 s
  EXPECT_TRUE(flashed);
  float east = 0.0f, farthest = 0.0f;
  for (sc::GameObject* s : out) {
    const float x = s->transform().position().x - nozzle.x;
    east += x;
    farthest = std::max(farthest, x);
  }
  // Thrown, not dropped: the oldest gobs are metres out towards the fire, six metres off.
  EXPECT_GT(east / static_cast<float>(out.size()), 1.0f) << "the water flies to the fire ground";
  EXPECT_GT(farthest, 4.0f);

  sc::Input::setKey(sc::Key::Space, false);
  frames(1);
  const std::size_t left = shots().size();
  runFor(1.5);
  EXPECT_GT(left, 0u);
  EXPECT_TRUE(shots().empty()) << "every shot is removed once its life is over";
  EXPECT_FALSE(object("Muzzle Flash").activeSelf());
}

}  // namespace
