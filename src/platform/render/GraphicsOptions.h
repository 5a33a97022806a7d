#pragma once
// How the 3D scene is drawn: its anti-aliasing and the share of the window's pixels it is drawn
// at (the UI is always drawn at the window's full size). RenderSystem::setGraphics applies a
// change from the next frame. No GL here, so the choices are checked in headless tests.
#include <optional>
#include <string>
#include <string_view>

namespace sc {

enum class Antialiasing { Automatic, Off, EdgeFilter, Msaa2, Msaa4 };

struct GraphicsOptions {
  Antialiasing antialiasing = Antialiasing::Automatic;
  float renderScale = 1.0f;  // 0.5..1
};

inline bool operator==(const GraphicsOptions& a, const GraphicsOptions& b) {
  return a.antialiasing == b.antialiasing && a.renderScale == b.renderScale;
}

// The smallest and largest render scales; others are held to these.
constexpr float kMinRenderScale = 0.5f;
constexpr float kMaxRenderScale = 1.0f;

// "auto", "off", "edge", "2x", "4x": the command line's and the log's words.
std::string_view antialiasingName(Antialiasing a);
// The choice a word names (the names above; "0", "2" and "4" as sample counts, and "none", "fxaa"
// also read); nullopt for anything else.
std::optional<Antialiasing> parseAntialiasing(std::string_view word);
// A scale the renderer can use: held to 0.5..1, and 1 for a value that is not a number.
float clampRenderScale(float scale);
// What Automatic means on a renderer (the GL_RENDERER string): a software rasteriser (llvmpipe,
// softpipe, swrast) pays for every sample on the processor, so it gets the edge filter; a GPU
// gets 4x multisampling. Any other choice stands as it is.
Antialiasing effectiveAntialiasing(Antialiasing wanted, std::string_view renderer);
// True for the renderer strings of Mesa's software rasterisers.
bool softwareRenderer(std::string_view renderer);
// Samples per pixel a choice draws with (0 for none: off and the edge filter).
int samplesOf(Antialiasing a);

}  // namespace sc
