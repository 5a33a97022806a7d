#pragma once
// The shipped gameplay scene with the window build's keys bound, headless: SDL events pushed
// into SDL's queue are read by the window's input layer, as a window would deliver them, and
// the game's buttons answer. No display is needed.
#include "app/GameShortcuts.h"
#include "platform/input/Input.h"
#include "platform/input/Pointer.h"
#include "platform/input/SdlInput.h"
#include "platform/scenes/SceneManager.h"
#include "platform/services/Analytics.h"
#include "platform/store/Prefs.h"
#include "platform/ui/ButtonShortcuts.h"
#include "platform/ui/FocusNavigator.h"
#include "support/TestWorld.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace apptest {

class WindowKeysRig : public sctest::TestWorld {
protected:
  WindowKeysRig() {
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    sc::Input::reset();
    sc::Pointer::reset();
    std::string error;
    scenes().setRegistry(
        sc::SceneRegistry::fromFile(sc::assetDirectory() / "scenes" / "registry.json", error));
    EXPECT_EQ(error, "");
    sc::Analytics::install(std::make_unique<sc::Analytics>());
    // The focus before the shortcuts, as the window build makes them.
    world.system<sc::FocusNavigator>().setDefaultNames(app::focusFirstButtons());
    shortcuts = &world.system<sc::ButtonShortcuts>();
    app::bindGameShortcuts(*shortcuts);
    input = std::make_unique<sc::SdlInput>();
  }
  ~WindowKeysRig() override {
    input.reset();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    sc::Input::reset();
    sc::Pointer::reset();
    sc::Analytics::install(nullptr);
  }

  sc::SceneManager& scenes() { return world.system<sc::SceneManager>(); }
  void loadMission(int levelno) {
    sc::Prefs::setInt("levelno", levelno);
    ASSERT_TRUE(scenes().loadNow(*scenes().registry().byName("GamePlay")));
    frames(1);
  }
  // Mission 1 shows its pause button once the opening news has played.
  void untilTheMissionRuns() {
    runFor(10.1);
    ASSERT_TRUE(active("PauseButton"));
  }
  bool active(const std::string& name) { return world.findAny(name)->activeInHierarchy(); }
  double timeScale() { return world.clock().timeScale(); }

  sc::WindowEvents poll() { return input->poll({1920, 1080}, {1920, 1080}); }
  void push(SDL_Event e) { SDL_PushEvent(&e); }
  void key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    push(e);
  }
  void pad(SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(button);
    push(e);
  }
  void window(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(what);
    push(e);
  }
  // Pressed, one frame, let go: as the window loop polls before each frame.
  void tap(SDL_Scancode code) {
    key(code, true);
    poll();
    frames(1);
    key(code, false);
    poll();
  }
  void tap(SDL_GameControllerButton button) {
    pad(button, true);
    poll();
    frames(1);
    pad(button, false);
    poll();
  }

  sc::ButtonShortcuts* shortcuts = nullptr;
  std::unique_ptr<sc::SdlInput> input;
};

}  // namespace apptest
