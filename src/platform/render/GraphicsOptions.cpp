/*
 * Turns anti-aliasing choices and render scales from words and numbers into values the renderer
 * can use. Parsing and renderer detection both go through a lower-cased copy, so the case of the
 * input does not matter. An Automatic choice has to pass through effectiveAntialiasing before
 * samplesOf, which counts Automatic as no samples.
 */
#include "platform/render/GraphicsOptions.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace sc {
namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  // The cast matters: tolower is undefined for a negative char, which a byte above 127 can be.
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string_view antialiasingName(Antialiasing a) {
  switch (a) {
    case Antialiasing::Automatic: return "auto";
    case Antialiasing::Off: return "off";
    case Antialiasing::EdgeFilter: return "edge";
    case Antialiasing::Msaa2: return "2x";
    case Antialiasing::Msaa4: return "4x";
  }
  return "auto";
}

std::optional<Antialiasing> parseAntialiasing(std::string_view word) {
  const std::string w = lower(word);
  if (w == "auto" || w == "automatic") return Antialiasing::Automatic;
  if (w == "off" || w == "none" || w == "0") return Antialiasing::Off;
  if (w == "edge" || w == "fxaa") return Antialiasing::EdgeFilter;
  if (w == "2x" || w == "2") return Antialiasing::Msaa2;
  if (w == "4x" || w == "4") return Antialiasing::Msaa4;
  return std::nullopt;
}

float clampRenderScale(float scale) {
  // std::clamp would let NaN through, as its comparisons all fail. Minus infinity gives 0.5; plus
  // infinity and NaN give 1.
  if (!std::isfinite(scale)) return std::isinf(scale) && scale < 0 ? kMinRenderScale : 1.0f;
  return std::clamp(scale, kMinRenderScale, kMaxRenderScale);
}

bool softwareRenderer(std::string_view renderer) {
  const std::string r = lower(renderer);
  return r.find("llvmpipe") != std::string::npos || r.find("softpipe") != std::string::npos ||
         r.find("swrast") != std::string::npos;
}

Antialiasing effectiveAntialiasing(Antialiasing wanted, std::string_view renderer) {
  if (wanted != Antialiasing::Automatic) return wanted;
  return softwareRenderer(renderer) ? Antialiasing::EdgeFilter : Antialiasing::Msaa4;
}

int samplesOf(Antialiasing a) {
  switch (a) {
    case Antialiasing::Msaa2: return 2;
    case Antialiasing::Msaa4: return 4;
    default: return 0;
  }
}

}  // namespace sc
