#pragma once
// Draws the UI canvases over the 3D view: images (colour, fill, shapes and icons), sliders,
// buttons in their normal / hover / pressed / not-interactable looks, and text in DejaVu Sans;
// a "fade" animator on an element or its parents fades it.
// Needs a current GL context for its whole life.
#include "platform/render/GlMesh.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlTexture.h"
#include "platform/ui/Font.h"
#include "platform/ui/UiLayout.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace sc {

class World;
class ButtonRouter;
class Slider;
class Text;
struct Color;

class UiRenderer {
public:
  explicit UiRenderer(bool gles);
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  bool ready() const { return ready_; }
  // Builds the program of every shape now rather than on first use. False if one fails.
  bool prepareAllShapes();
  // Lays the canvases out for this frame's window size; render() draws what it found. Also
  // finds the last element that paints the whole window opaquely (a full-window menu); router
  // gives the buttons' looks, as for render().
  void layout(const World& world, glm::ivec2 framebuffer, const ButtonRouter* router);
  // True when the last layout() found such an element: nothing drawn before it can show, so
  // the 3D scene need not be drawn at all.
  bool coversWindow() const { return cover_ >= 0; }
  // Draws the last layout(); elements under a covering one are left out and it is drawn as a
  // clear of the window. router gives the hover and pressed looks (the same as layout()'s);
  // nullptr draws every button in its normal look. keySlider: the slider the arrow keys move
  // (a ring round its knob), or null.
  void render(const ButtonRouter* router, const Slider* keySlider = nullptr);
  int drawCalls() const { return drawCalls_; }

private:
  struct Shape {
    int id = 0;
    float radius = 0.0f;
    float soft = 0.75f;  // edge softness in pixels
    int fillMethod = 0;
    float fill = 1.0f;
  };
  // turn: degrees clockwise about the rectangle's centre (the steering wheel).
  void drawShape(const Rect& px, const Color& c, const Shape& s, float turn = 0.0f);
  // One program per shape and kind of fill (radial or not), built on first use; nullptr when
  // it does not build.
  const GlProgram* shapeProgram(int id, bool radial = false);
  void drawText(const Text& text, const Rect& px, float scale, float fade);
  void warnOnce(const std::string& line);

  bool ready_ = false;
  bool gles_ = false;
  std::vector<UiElement> elements_;
  int cover_ = -1;  // index in elements_ of the last element covering the window, or -1
  std::map<int, std::unique_ptr<GlProgram>> shapes_;
  GlProgram text_;
  GlProgram solid_;
  GlMesh quads_{GlMesh::Layout::Ui};
  Font regular_, bold_;
  GlTexture regularAtlas_, boldAtlas_;
  glm::vec2 screen_{1.0f};
  std::set<std::string> warned_;
  int drawCalls_ = 0;
};

}  // namespace sc
