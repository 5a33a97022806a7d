/*
 * Connects the settings panel's controls to the stored desktop settings, the audio gains and the
 * display request. Enabling the panel fills the controls from the stored volumes and the current
 * display settings. A slider change is stored and heard at once, while each display button goes
 * through change(), which edits a copy, requests it, stores it and redraws the labels. A version
 * number tells the panel when the display settings were changed elsewhere.
 */
#include "frontend/SettingsPanel.h"

#include "core/DesktopKeys.h"
#include "core/ProgressKeys.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/DisplayRequest.h"
#include "platform/ui/Widgets.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace game {

namespace {

// A label that is not assigned is skipped, so the panel may leave some out.
void setText(const sc::Ref<sc::Text>& t, std::string s) {
  if (sc::Text* text = t.get()) text->text = std::move(s);
}

std::string antialiasingLabel(sc::Antialiasing a) {
  switch (a) {
    case sc::Antialiasing::Automatic: return "Automatic";
    case sc::Antialiasing::Off: return "Off";
    case sc::Antialiasing::EdgeFilter: return "Edge filter";
    case sc::Antialiasing::Msaa2: return "2x MSAA";
    case sc::Antialiasing::Msaa4: return "4x MSAA";
  }
  // Reached only by a value outside the listed ones.
  return "Automatic";
}

// Reads a slider as a whole 0..100, stores it and gives the audio layer its gain.
void applyVolume(const sc::Ref<sc::Slider>& slider, const sc::Ref<sc::Text>& label,
                 const desktop::IntKey& key, sc::AudioGroup group) {
  const sc::Slider* s = slider.get();
  if (!s) return;
  // Rounds before clamping: 49.6 becomes 50, which is stored as 50 and gives a gain of 0.5. The
  // cast to float below keeps the division from cutting gains under 1 to 0.
  const int v = std::clamp(static_cast<int>(std::lround(s->value())), 0, 100);
  key.set(v);
  sc::Audio::setGroupGain(group, static_cast<float>(v) / 100);
  setText(label, std::to_string(v));
}

// The opposite direction of applyVolume: from the store to the slider and label, without setting a
// gain itself.
void showVolume(const sc::Ref<sc::Slider>& slider, const sc::Ref<sc::Text>& label,
                const desktop::IntKey& key) {
  const int v = desktop::volume(key);
  if (sc::Slider* s = slider.get()) s->setValue(static_cast<float>(v));
  setText(label, std::to_string(v));
}

}  // namespace

void SettingsPanel::describe(sc::TypeBuilder<SettingsPanel>& t) {
  t.field("effectsSlider", &SettingsPanel::effectsSlider)
      .field("musicSlider", &SettingsPanel::musicSlider)
      .field("effectsValue", &SettingsPanel::effectsValue)
      .field("musicValue", &SettingsPanel::musicValue)
      .field("windowModeValue", &SettingsPanel::windowModeValue)
      .field("vsyncValue", &SettingsPanel::vsyncValue)
      .field("antialiasingValue", &SettingsPanel::antialiasingValue)
      .field("renderScaleValue", &SettingsPanel::renderScaleValue)
      .field("clickSource", &SettingsPanel::clickSource)
      .field("click", &SettingsPanel::click)
      .op("EffectsVolumeChanged", &SettingsPanel::EffectsVolumeChanged)
      .op("MusicVolumeChanged", &SettingsPanel::MusicVolumeChanged)
      .op("ToggleWindowMode", &SettingsPanel::ToggleWindowMode)
      .op("ToggleVsync", &SettingsPanel::ToggleVsync)
      .op("NextAntialiasing", &SettingsPanel::NextAntialiasing)
      .op("NextRenderScale", &SettingsPanel::NextRenderScale);
}

void SettingsPanel::onEnable() {
  showVolume(effectsSlider, effectsValue, desktop::effects_volume);
  showVolume(musicSlider, musicValue, desktop::music_volume);
  showDisplay();
}

// Comparing versions each frame is cheap and limits the label updates to frames after a change.
void SettingsPanel::onUpdate() {
  // F11 or Alt+Enter while the panel is open changes the window mode under it.
  if (shown_ != sc::DisplayRequest::version()) showDisplay();
}

void SettingsPanel::showDisplay() {
  const sc::DisplaySettings& d = sc::DisplayRequest::current();
  setText(windowModeValue, d.fullscreen ? "Fullscreen" : "Window");
  setText(vsyncValue, d.vsync ? "On" : "Off");
  setText(antialiasingValue, antialiasingLabel(d.graphics.antialiasing));
  setText(renderScaleValue, std::to_string(desktop::renderScalePercent(d.graphics)) + "%");
  // Remembering the version here also covers the panel's own changes, so onUpdate does not redraw
  // them a second time.
  shown_ = sc::DisplayRequest::version();
}

void SettingsPanel::EffectsVolumeChanged() {
  applyVolume(effectsSlider, effectsValue, desktop::effects_volume, sc::AudioGroup::Effects);
}

void SettingsPanel::MusicVolumeChanged() {
  applyVolume(musicSlider, musicValue, desktop::music_volume, sc::AudioGroup::Music);
}

// Takes a plain function pointer, so the lambdas passed in cannot capture; all they may use is the
// settings copy they receive.
void SettingsPanel::change(void (*edit)(sc::DisplaySettings&)) {
  playClick();
  sc::DisplaySettings d = sc::DisplayRequest::current();
  edit(d);
  // Must precede showDisplay, which reads the current settings back and not this copy.
  sc::DisplayRequest::set(d);
  desktop::storeDisplay(d);
  showDisplay();
}

void SettingsPanel::ToggleWindowMode() {
  change([](sc::DisplaySettings& d) { d.fullscreen = !d.fullscreen; });
}

void SettingsPanel::ToggleVsync() {
  change([](sc::DisplaySettings& d) { d.vsync = !d.vsync; });
}

void SettingsPanel::NextAntialiasing() {
  change([](sc::DisplaySettings& d) {
    const auto& choices = sc::DisplayRequest::kAntialiasing;
    const auto* at = std::find(std::begin(choices), std::end(choices), d.graphics.antialiasing);
    // Steps to the next choice in the list's order. The last entry wraps to the first, and a value
    // not in the list also starts over at the first.
    const auto* next = at == std::end(choices) || at + 1 == std::end(choices) ? choices : at + 1;
    d.graphics.antialiasing = *next;
  });
}

void SettingsPanel::NextRenderScale() {
  change([](sc::DisplaySettings& d) {
    const auto& scales = sc::DisplayRequest::kRenderScales;
    const auto* at =
        std::find(std::begin(scales), std::end(scales), desktop::renderScalePercent(d.graphics));
    const int next = at + 1 >= std::end(scales) ? scales[0] : *(at + 1);
    // The list holds whole percents and the setting a fraction, so 75 would become 0.75; the cast
    // prevents an integer division.
    d.graphics.renderScale = static_cast<float>(next) / 100;
  });
}

// Follows the same stored sound switch as the main menu's click, read at each press.
void SettingsPanel::playClick() {
  if (keys::Sound.get() == 1 && clickSource) clickSource->PlayOneShot(click);
}

SC_REGISTER_COMPONENT(SettingsPanel)

}  // namespace game
