#include "core/DesktopKeys.h"

#include "platform/audio/AudioBackend.h"
#include "platform/services/Log.h"

#include <algorithm>
#include <cmath>

namespace game::desktop {

int volume(const IntKey& key) { return std::clamp(key.get(), 0, 100); }

void applyStoredVolumes() {
  sc::Audio::setGroupGain(sc::AudioGroup::Effects,
                          static_cast<float>(volume(effects_volume)) / 100);
  sc::Audio::setGroupGain(sc::AudioGroup::Music, static_cast<float>(volume(music_volume)) / 100);
}

sc::DisplaySettings storedDisplay() {
  sc::DisplaySettings d;
  d.fullscreen = window_fullscreen.get() != 0;
  d.vsync = vsync.get() != 0;
  const std::string aa = antialiasing.get();
  if (const auto parsed = sc::parseAntialiasing(aa))
    d.graphics.antialiasing = *parsed;
  else if (!aa.empty())
    sc::log("settings: the stored antialiasing \"" + aa +
            "\" is not one of auto, off, edge, 2x, 4x; using auto");
  const int scale = render_scale.get();
  const int offered = sc::DisplayRequest::nearestRenderScale(scale);
  if (offered != scale)
    sc::log("settings: the stored render scale " + std::to_string(scale) +
            " is not offered; using " + std::to_string(offered));
  d.graphics.renderScale = static_cast<float>(offered) / 100;
  return d;
}

void storeDisplay(const sc::DisplaySettings& d) {
  window_fullscreen.set(d.fullscreen ? 1 : 0);
  vsync.set(d.vsync ? 1 : 0);
  antialiasing.set(sc::antialiasingName(d.graphics.antialiasing));
  render_scale.set(renderScalePercent(d.graphics));
}

int renderScalePercent(const sc::GraphicsOptions& g) {
  return sc::DisplayRequest::nearestRenderScale(static_cast<int>(std::lround(g.renderScale * 100)));
}

}  // namespace game::desktop
