/*
 * Shows short on-screen messages in a test world and checks what appears in the scene and for how
 * long. The fixture installs a fresh toast service for each test; a test calls show, lets frames
 * or seconds pass, then looks up the resulting objects by name or component. Between them the
 * tests cover lifetime in real time, replacement by a newer toast, taps reaching a button
 * underneath, and survival of a scene unload.
 */
#include "platform/services/Toast.h"
#include "platform/services/UiBuild.h"
#include "platform/ui/ButtonRouter.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/Widgets.h"
#include "support/TestWorld.h"

#include <memory>

namespace {

class ToastTest : public sctest::TestWorld {
protected:
  // The service is reached through a static current(), so each test installs its own and the
  // destructor clears it. Texts recorded by one test therefore cannot show up in the next.
  ToastTest() { sc::Toast::install(std::make_unique<sc::Toast>()); }
  ~ToastTest() override { sc::Toast::install(nullptr); }
  sc::Toast& toast() { return sc::Toast::current(); }
};

TEST_F(ToastTest, a_toast_shows_its_text_for_its_real_seconds_even_while_time_stands_still) {
  // A timer fed by scaled game time would stand still here, so the expiry checked below shows that
  // real seconds are counted.
  world.clock().setTimeScale(0);
  toast().show("Video Ad not Available", 2.0, sc::Color{0, 0, 0, 1},
               sc::ScreenPosition::MiddleCentre);
  frames(1);
  sc::GameObject* text = world.find("ToastText");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getComponent<sc::Text>()->text, "Video Ad not Available");
  EXPECT_EQ(text->getComponent<sc::Text>()->color, (sc::Color{1, 1, 1, 1})) << "light on black";

  sc::GameObject* box = world.find("ToastBox");
  EXPECT_EQ(box->getComponent<sc::Image>()->color, (sc::Color{0, 0, 0, 1}));
  const sc::Rect r = box->getComponent<sc::UIRect>()->canvasRect();
  // The box's centre must be the middle of a 1920 by 1080 canvas: 960 across and 540 down.
  EXPECT_FLOAT_EQ(r.x + r.w / 2, 960);
  EXPECT_FLOAT_EQ(r.y + r.h / 2, 540);

  runFor(1.9);
  EXPECT_NE(toast().onScreen(), nullptr);
  // 1.9 + 0.15 gives 2.05 seconds, just past the 2.0 asked for, so the two checks bracket the end.
  runFor(0.15);
  EXPECT_EQ(toast().onScreen(), nullptr);
  EXPECT_EQ(world.findAny("ToastText"), nullptr);
}

TEST_F(ToastTest, a_new_toast_replaces_the_one_on_screen_and_every_text_is_kept) {
  toast().show("first", 5, sc::Color{1, 1, 1, 1}, sc::ScreenPosition::BottomCentre);
  toast().show("second", 5, sc::Color{1, 1, 1, 1}, sc::ScreenPosition::BottomCentre);
  frames(1);
  EXPECT_EQ(toast().texts(), (std::vector<std::string>{"first", "second"}));
  ASSERT_EQ(world.findComponents<sc::Text>().size(), 1u);
  EXPECT_EQ(world.findComponents<sc::Text>()[0]->text, "second");
  EXPECT_EQ(world.findComponents<sc::Text>()[0]->color, (sc::Color{0, 0, 0, 1})) << "dark on white";
}

TEST_F(ToastTest, taps_go_through_a_toast_to_the_button_beneath) {
  sc::GameObject& canvas = world.createObject("GameCanvas");
  canvas.addComponent<sc::Canvas>();
  sc::GameObject& watch = sc::ui::box(canvas, "WatchVideo", {0.5f, 0.5f}, {400, 200}, sc::Color{});
  sc::Button& button = watch.addComponent<sc::Button>();
  toast().show("Video Ad not Available", 2, sc::Color{0, 0, 0, 1},
               sc::ScreenPosition::MiddleCentre);
  // The toast is centred on the button, so a toast that caught taps would hide it at (960, 540).
  EXPECT_EQ(sc::ButtonRouter::buttonAt(sc::UiLayout::collect(world, {1920, 1080}), {960, 540}),
            &button);
}

TEST_F(ToastTest, a_toast_stays_up_through_a_scene_load) {
  toast().show("hello", 2, sc::Color{0, 0, 0, 1}, sc::ScreenPosition::TopCentre);
  world.unloadScene();
  EXPECT_NE(toast().onScreen(), nullptr);
}

}  // namespace
