#include "ZoneRig.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Prefs.h"
#include "world/CrewOnFoot.h"

namespace {

class CrewOnFootTest : public wtest::ZoneRig {
protected:
  // The scene as the cut scene leaves it: the crew on foot, the equipped vehicle out and the
  // driving controls shown by the hand-over.
  void setUp(int equiped) {
    play(3, equiped);
    crew = &make("Crew").addComponent<game::CrewOnFoot>();
    for (int i = 0; i < 2; ++i) body(i).isKinematic = false;
    truck(equiped).setActive(true);
    director->drvCanvas->setActive(true);
  }
  sc::Rigidbody& body(int i) { return *truck(i).getComponent<sc::Rigidbody>(); }
  bool controlsShown() { return director->drvCanvas->activeSelf(); }

  game::CrewOnFoot* crew = nullptr;
};

class HeldVehicle : public CrewOnFootTest, public testing::WithParamInterface<int> {};

TEST_P(HeldVehicle, only_the_equipped_vehicle_waits_while_the_crew_is_on_foot_and_goes_after) {
  const int equiped = GetParam();
  setUp(equiped);
  frames(2);
  EXPECT_TRUE(body(equiped).isKinematic);
  EXPECT_FALSE(body(1 - equiped).isKinematic);
  EXPECT_EQ(crew->held(), &body(equiped));
  EXPECT_FALSE(controlsShown());

  crew->gameObject().setActive(false);  // the boarding zone's swap
  EXPECT_FALSE(body(equiped).isKinematic);
  EXPECT_TRUE(controlsShown());
  EXPECT_EQ(crew->held(), nullptr);
  frames(2);  // and nothing holds it again
  EXPECT_FALSE(body(equiped).isKinematic);
}

INSTANTIATE_TEST_SUITE_P(Equiped, HeldVehicle, testing::Values(0, 1));

TEST_F(CrewOnFootTest, a_vehicle_brought_out_later_is_held_from_its_first_step) {
  setUp(0);
  truck(0).setActive(false);
  director->drvCanvas->setActive(false);
  frames(2);
  EXPECT_EQ(crew->held(), nullptr);

  // As the cut scene's hand-over does it, between two frames; a falling body shows whether
  // the physics step came before the hold.
  truck(0).addComponent<sc::BoxCollider>();
  body(0).useGravity = true;
  truck(0).transform().setPosition({0, 10, 0});
  truck(0).setActive(true);
  director->drvCanvas->setActive(true);
  frames(1);
  EXPECT_TRUE(body(0).isKinematic);
  EXPECT_EQ(truck(0).transform().position().y, 10.0f);
  EXPECT_FALSE(controlsShown());
}

TEST_F(CrewOnFootTest, leaving_with_nothing_held_shows_no_controls_it_did_not_hide) {
  setUp(0);
  director->drvCanvas->setActive(false);
  truck(0).setActive(false);
  frames(1);
  crew->gameObject().setActive(false);
  EXPECT_FALSE(controlsShown());
  EXPECT_FALSE(body(0).isKinematic);
}

TEST_F(CrewOnFootTest, a_stored_vehicle_outside_the_garage_holds_nothing_and_lets_the_crew_walk) {
  setUp(0);
  sc::Prefs::setInt("Equiped", 7);
  frames(2);
  EXPECT_EQ(crew->held(), nullptr);
  EXPECT_FALSE(body(0).isKinematic);
  EXPECT_FALSE(controlsShown());  // the crew still walks without the pedals on screen
}

}  // namespace
