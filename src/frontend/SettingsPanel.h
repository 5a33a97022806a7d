#pragma once
// The settings panel's desktop rows, beside the main menu's Sound and Music switches: a volume
// slider under each switch and the graphics choices (window mode, vsync, antialiasing, render
// scale). Every change is stored in the desktop preferences and applied at once: volumes reach
// the mixer the same frame (while the slider is dragged), graphics reach the window loop
// through sc::DisplayRequest. Lives on the panel; shows the current values each time it opens.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <cstdint>

namespace sc {
class AudioSource;
struct DisplaySettings;
class Slider;
class Text;
}  // namespace sc

namespace game {

class SettingsPanel : public sc::Component {
public:
  sc::Ref<sc::Slider> effectsSlider;
  sc::Ref<sc::Slider> musicSlider;
  sc::Ref<sc::Text> effectsValue;  // "80"
  sc::Ref<sc::Text> musicValue;
  sc::Ref<sc::Text> windowModeValue;  // "Fullscreen" or "Window"
  sc::Ref<sc::Text> vsyncValue;       // "On" or "Off"
  sc::Ref<sc::Text> antialiasingValue;
  sc::Ref<sc::Text> renderScaleValue;  // "75%"
  sc::Ref<sc::AudioSource> clickSource;
  sc::AudioClip click;

  static void describe(sc::TypeBuilder<SettingsPanel>& t);

  void onEnable() override;
  void onUpdate() override;

  void EffectsVolumeChanged();
  void MusicVolumeChanged();
  void ToggleWindowMode();
  void ToggleVsync();
  void NextAntialiasing();
  void NextRenderScale();

private:
  std::uint64_t shown_ = ~std::uint64_t(0);  // the display request's version on screen

  void showDisplay();
  void change(void (*edit)(sc::DisplaySettings&));
  void playClick();
};

}  // namespace game
