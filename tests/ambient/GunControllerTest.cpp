/*
 * Checks when a gun fires, which inputs pull its trigger and how long its muzzle effect and light
 * stay on. The fixture builds a gun with a sound source, an effect object and a light, and swaps
 * in a recording audio backend, so that a shot can be counted as a line in the played list. Tests
 * set the static pointer or key state, step the world, then compare the shot count and the state
 * of the effects.
 */
#include "ambient/GunController.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/input/Pointer.h"
#include "platform/render/Camera.h"
#include "platform/scene/Reflection.h"
#include "platform/services/Installed.h"
#include "support/TestWorld.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>

namespace {

using game::GunController;

// Frames of 1/8 s keep the gun's float timer exact, so the frame of each shot is certain.
constexpr double kDt = 0.125;

class GunControllerTest : public sctest::TestWorld {
protected:
  GunControllerTest() {
    // Pointer and keyboard state are static, so a trigger left held by another test would fire
    // this gun too.
    sc::Pointer::reset();
    sc::Input::reset();
    sc::GameObject& o = world.createObject("Gun");
    gun = &o.addComponent<GunController>();
    gun->audio = &o.addComponent<sc::AudioSource>();
    gun->shoot = sc::AudioClip{"shot"};
    sc::GameObject& fx = world.createObject("Muzzle", &o);
    fx.setActive(false);
    gun->FireParticle = &fx;
    sc::GameObject& lamp = world.createObject("MuzzleLight", &o);
    light = &lamp.addComponent<sc::Light>();
    light->setEnabled(false);
    gun->fireLight = light;
  }
  ~GunControllerTest() override {
    sc::Pointer::reset();
    sc::Input::reset();
  }

  long shots() const {
    // The recorded line ends in the clip's name, so this text has to change along with the clip
    // given to the gun in the constructor.
    return std::count(audio.played().begin(), audio.played().end(), "oneshot shot");
  }
  bool showing() const { return gun->FireParticle->activeSelf(); }

  // A recording backend of the test's own, in place for the test's lifetime.
  std::unique_ptr<sc::SilentAudio> made_ = std::make_unique<sc::SilentAudio>();
  // The reference must be bound before the next member moves the pointer away; afterwards made_ is
  // empty while the backend itself stays at the same address. Reordering these three members would
  // break that.
  sc::SilentAudio& audio = *made_;
  sc::Installed<sc::Audio> installedAudio_{std::move(made_)};
  GunController* gun = nullptr;
  sc::Light* light = nullptr;
};

TEST_F(GunControllerTest, a_held_button_fires_each_time_more_than_the_delay_has_passed) {
  gun->delay = 0.5f;
  sc::Pointer::setHeld(true);
  frames(4, kDt);  // 0.5 s: not yet more than the delay
  EXPECT_EQ(shots(), 0);
  world.step(kDt);
  EXPECT_EQ(shots(), 1);
  // A shot sets the timer back to zero, so the next one comes at 0.625 s, the fifth frame: fifteen
  // frames give three more.
  frames(15, kDt);
  EXPECT_EQ(shots(), 4);
}

TEST_F(GunControllerTest, the_muzzle_effect_and_light_show_for_a_fifth_of_the_delay) {
  gun->delay = 0.5f;
  sc::Pointer::setHeld(true);
  frames(5, kDt);
  EXPECT_TRUE(showing());
  EXPECT_TRUE(light->enabled());
  world.step(0.0625);  // 0.0625 s since the shot: under 0.1
  EXPECT_TRUE(showing());
  // The display time is 0.5 / 5 = 0.1 s. This step brings the timer to 0.125 s, past it, and both
  // effects go off.
  world.step(0.0625);
  EXPECT_FALSE(showing());
  EXPECT_FALSE(light->enabled());
}

TEST_F(GunControllerTest, it_never_fires_while_the_button_is_up_and_keeps_the_effects_off) {
  gun->delay = 0.5f;
  gun->FireParticle->setActive(true);
  light->setEnabled(true);
  frames(20, kDt);
  EXPECT_EQ(shots(), 0);
  EXPECT_FALSE(showing());
  EXPECT_FALSE(light->enabled());
}

TEST_F(GunControllerTest, with_no_delay_it_fires_every_frame_and_goes_dark_in_the_same_frame) {
  gun->delay = 0.0f;
  sc::Pointer::setHeld(true);
  for (int i = 1; i <= 6; ++i) {
    // After a shot the timer is 0 and the display time is 0 as well, so the effects are already
    // due to end in the frame that started them.
    world.step(0.02);
    EXPECT_EQ(shots(), i);
    EXPECT_FALSE(showing());
    EXPECT_FALSE(light->enabled());
  }
}

TEST_F(GunControllerTest, a_frozen_game_lets_a_ready_gun_fire_once_more_and_then_no_more) {
  gun->delay = 0.5f;
  frames(8, kDt);  // the timer is past the delay, button up
  world.clock().setTimeScale(0);
  sc::Pointer::setHeld(true);
  frames(10, kDt);
  EXPECT_EQ(shots(), 1);
  EXPECT_TRUE(showing());  // the timer stands at 0, under the display time
}

TEST_F(GunControllerTest, a_gun_without_sound_effect_or_light_still_counts_its_shots) {
  gun->audio = nullptr;
  gun->FireParticle = nullptr;
  gun->fireLight = nullptr;
  gun->delay = 0.25f;
  sc::Pointer::setHeld(true);
  // Two frames make exactly 0.25 s, which is not more than the delay; the third makes 0.375 s and
  // fires. The reset timer is the only trace of a shot here, as there is no sound to count.
  frames(3, kDt);
  const sc::FieldInfo* f = gun->type().field("fireTime");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(sc::getField(*gun, *f).get<float>(), 0.0f);  // it fired on the third frame
}

TEST_F(GunControllerTest, the_pointer_or_space_pulls_the_trigger_and_other_keys_do_not) {
  // The keyboard's fire key stands in for a held finger; driving keys never fire.
  const struct {
    const char* what;
    bool pointer;
    sc::Key key;
    bool fires;
  } cases[] = {{"pointer", true, sc::Key::Count, true},
               {"space", false, sc::Key::Space, true},
               {"pointer and space", true, sc::Key::Space, true},
               {"up arrow", false, sc::Key::Up, false},
               {"nothing", false, sc::Key::Count, false}};
  for (const auto& c : cases) {
    sc::Pointer::reset();
    sc::Input::reset();
    const long before = shots();
    gun->delay = 0.25f;
    frames(3, kDt);  // ready
    sc::Pointer::setHeld(c.pointer);
    if (c.key != sc::Key::Count) sc::Input::setKey(c.key, true);
    // The gun is ready, so it fires in the first of these frames and again in the fourth, once
    // 0.375 s have passed. Pointer and space together still give two shots, not four.
    frames(5, kDt);
    EXPECT_EQ(shots() - before, c.fires ? 2 : 0) << c.what;
  }
}

}  // namespace
