#include "platform/render/UiRenderer.h"

#include "platform/render/ParticleEffect.h"
#include "platform/render/ShaderSources.h"
#include "platform/render/UiShapes.h"
#include "platform/scene/World.h"
#include "platform/services/Log.h"
#include "platform/ui/ButtonRouter.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/SteeringWheel.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/Widgets.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace sc {
namespace {

// Boxes with an inside this large (in pixels) draw it with the plain-colour program.
constexpr float kSplitArea = 128.0f * 128.0f;

// A button with no image of its own still has to look like one.
constexpr Color kButtonFace{0.16f, 0.52f, 0.94f, 1.0f};
constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.28f};

Color times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Color buttonTint(const Button& b, const ButtonRouter* router) {
  if (!b.interactable || !b.isActiveAndEnabled()) return b.disabledColor;
  if (router && router->pressedOn() == &b && router->hovered() == &b) return b.pressedColor;
  if (router && router->hovered() == &b) return b.highlightedColor;
  return b.normalColor;
}

// A pedal or pad under a finger lights up, so a player sees the press took.
Color held(Color c) {
  constexpr float kLight = 0.35f;
  return {c.r + (1.0f - c.r) * kLight, c.g + (1.0f - c.g) * kLight, c.b + (1.0f - c.b) * kLight,
          std::max(c.a, 0.85f)};
}

Color faded(Color c, float alpha) {
  c.a *= alpha;
  return c;
}

// The opacity of fading animators on the object and its parents, up to the canvas.
float fadeOf(const GameObject& o) {
  float a = 1.0f;
  for (const GameObject* p = &o; p; p = p->parent()) {
    if (const Animator* anim = p->getComponent<Animator>())
      if (anim->clip == "fade" && anim->isActiveAndEnabled())
        a *= std::clamp(anim->alpha, 0.0f, 1.0f);
    if (p->getComponent<Canvas>()) break;
  }
  return a;
}

void pushQuad(std::vector<float>& v, const Rect& r, glm::vec4 uv) {
  const float x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
  // uv.y is the top of the quad, uv.w its bottom.
  const float q[6][4] = {{x0, y0, uv.x, uv.w}, {x1, y0, uv.z, uv.w}, {x1, y1, uv.z, uv.y},
                         {x0, y0, uv.x, uv.w}, {x1, y1, uv.z, uv.y}, {x0, y1, uv.x, uv.y}};
  for (const auto& p : q) v.insert(v.end(), p, p + 4);
}

// The colour an image is drawn in: a held pad lit, a button tinted by its state.
Color faceOf(const GameObject& o, const Image& image, const ButtonRouter* router) {
  const Button* button = o.getComponent<Button>();
  const HoldButton* hold = o.getComponent<HoldButton>();
  const Color face = hold && hold->held() ? held(image.color) : image.color;
  return times(face, button ? buttonTint(*button, router) : Color{});
}

// True when the element's image paints every pixel of the window opaquely: a plain rectangle
// reaching every edge, whole, not turned, at full opacity in its present look. (A button's
// shadow lies under its own face.)
bool paintsWholeWindow(const UiElement& el, glm::vec2 screen, const ButtonRouter* router) {
  const GameObject& o = *el.object;
  const Image* image = o.getComponent<Image>();
  if (!image || !image->isActiveAndEnabled() || UiShapes::id(image->shape) != 0) return false;
  if (const SteeringWheel* wheel = o.getComponent<SteeringWheel>())
    if (wheel->isActiveAndEnabled() && wheel->angle != 0.0f) return false;
  if (image->fillMethod != 0 && image->fillAmount < 1.0f) return false;
  const Rect& r = el.pixels;
  if (r.x > 0.0f || r.y > 0.0f || r.x + r.w < screen.x || r.y + r.h < screen.y) return false;
  return faceOf(o, *image, router).a >= 1.0f && fadeOf(o) >= 1.0f;
}

void loadFont(Font& font, GlTexture& atlas, bool bold) {
  const std::string path = Font::systemFontPath(bold);
  if (path.empty()) {
    log(std::string("ui: fontconfig finds no font for DejaVu Sans") + (bold ? " Bold" : "") +
        ": install the package fonts-dejavu-core; text will not show");
    return;
  }
  if (font.load(path)) atlas.uploadAlpha(font.atlasWidth(), font.atlasHeight(), font.atlas());
}

}  // namespace

UiRenderer::UiRenderer(bool gles) : gles_(gles) {
  // The plain shapes are on almost every screen: build them now, the icons when first drawn.
  ready_ = text_.build("ui text", shaders::kUiVertex, shaders::kUiTextFragment, gles) &&
           solid_.build("ui solid", shaders::kUiVertex, shaders::kUiSolidFragment, gles) &&
           shapeProgram(0) && shapeProgram(1) && shapeProgram(2);
  loadFont(regular_, regularAtlas_, false);
  loadFont(bold_, boldAtlas_, true);
}

const GlProgram* UiRenderer::shapeProgram(int id, bool radial) {
  const int key = id * 2 + (radial ? 1 : 0);
  auto it = shapes_.find(key);
  if (it == shapes_.end()) {
    auto p = std::make_unique<GlProgram>();
    p->build(
        "ui shape " + std::to_string(id) + (radial ? " radial" : ""), shaders::kUiVertex,
        shaders::kUiShapeFragment, gles_,
        "#define SHAPE " + std::to_string(id) + "\n#define RADIAL " + (radial ? "1" : "0") + "\n");
    it = shapes_.emplace(key, std::move(p)).first;
  }
  return it->second->valid() ? it->second.get() : nullptr;
}

bool UiRenderer::prepareAllShapes() {
  // The radial fill's code is the same whatever the shape: one radial program shows it builds.
  bool ok = shapeProgram(0, true) != nullptr;
  for (int id = 0; id <= UiShapes::maxId(); ++id) ok = shapeProgram(id) && ok;
  return ok;
}

void UiRenderer::warnOnce(const std::string& line) {
  if (warned_.insert(line).second) log(line);
}

void UiRenderer::drawShape(const Rect& px, const Color& c, const Shape& s, float turn) {
  if (c.a <= 0.0f || px.w <= 0.0f || px.h <= 0.0f) return;
  // Pad the quad so soft edges and shadows are not cut at the rectangle.
  const float pad = s.soft + 1.0f;
  const Rect r{px.x - pad, px.y - pad, px.w + 2 * pad, px.h + 2 * pad};
  const GlProgram* prog = shapeProgram(s.id, s.fillMethod == 3);
  if (!prog) return;
  std::vector<float> v;
  const float u0 = -pad / px.w, u1 = 1.0f + pad / px.w, v0 = -pad / px.h, v1 = 1.0f + pad / px.h;
  const bool turned = turn != 0.0f && std::isfinite(turn);
  // A large plain box: the inside, whole pixels at least its corner and edge softness in, is
  // drawn in its colour alone (and without blending when opaque), and only the frame around it
  // with the distance program. The pixels are the same: inside, the distance gives full cover.
  const float corner = s.id == 1 ? std::min(s.radius, std::min(px.w, px.h) * 0.5f) : 0.0f;
  const float inset = std::max(corner, 0.0f) + s.soft + 0.5f;
  const Rect in{std::ceil(px.x + inset), std::ceil(px.y + inset),
                std::floor(px.x + px.w - inset) - std::ceil(px.x + inset),
                std::floor(px.y + px.h - inset) - std::ceil(px.y + inset)};
  const bool split = (s.id == 0 || s.id == 1) && !turned && s.fillMethod == 0 && c.a >= 0.01f &&
                     in.w * in.h >= kSplitArea;
  if (split) {
    const auto uv = [&](const Rect& q) {
      return glm::vec4((q.x - px.x) / px.w, (q.y + q.h - px.y) / px.h, (q.x + q.w - px.x) / px.w,
                       (q.y - px.y) / px.h);
    };
    const Rect bottom{r.x, r.y, r.w, in.y - r.y},
        top{r.x, in.y + in.h, r.w, r.y + r.h - in.y - in.h}, left{r.x, in.y, in.x - r.x, in.h},
        right{in.x + in.w, in.y, r.x + r.w - in.x - in.w, in.h};
    for (const Rect& q : {bottom, top, left, right}) pushQuad(v, q, uv(q));
    std::vector<float> inside;
    pushQuad(inside, in, uv(in));
    if (c.a >= 1.0f) glDisable(GL_BLEND);
    solid_.use();
    solid_.set("uScreen", screen_);
    solid_.set("uColor", glm::vec4(c.r, c.g, c.b, c.a));
    quads_.stream(inside.data(), inside.size());
    quads_.draw();
    if (c.a >= 1.0f) glEnable(GL_BLEND);
    ++drawCalls_;
  } else {
    pushQuad(v, r, {u0, v1, u1, v0});
  }
  if (turned) {
    // The corners turn and their uvs go with them, so the shape turns inside the quad.
    const float a = -glm::radians(turn), cs = std::cos(a), sn = std::sin(a);
    const glm::vec2 mid{px.x + px.w * 0.5f, px.y + px.h * 0.5f};
    for (std::size_t i = 0; i < v.size(); i += 4) {
      const glm::vec2 d = glm::vec2(v[i], v[i + 1]) - mid;
      v[i] = mid.x + d.x * cs - d.y * sn;
      v[i + 1] = mid.y + d.x * sn + d.y * cs;
    }
  }
  prog->use();
  prog->set("uScreen", screen_);
  prog->set("uSize", glm::vec2(px.w, px.h));
  prog->set("uColor", glm::vec4(c.r, c.g, c.b, c.a));
  prog->set("uRadius", s.radius);
  prog->set("uSoft", s.soft);
  prog->set("uFillMethod", s.fillMethod);
  prog->set("uFill", std::clamp(s.fill, 0.0f, 1.0f));
  quads_.stream(v.data(), v.size());
  quads_.draw();
  ++drawCalls_;
}

void UiRenderer::drawText(const Text& t, const Rect& px, float scale, float fade) {
  const Font& font = t.bold && bold_.loaded() ? bold_ : regular_;
  const GlTexture& atlas = t.bold && bold_.loaded() ? boldAtlas_ : regularAtlas_;
  if (!font.loaded() || t.text.empty() || t.color.a <= 0.0f) return;
  std::vector<float> v;
  for (const Font::Quad& q : font.layout(t.text, t.fontSize * scale, px, std::clamp(t.align, 0, 2)))
    pushQuad(v, q.pixels, q.uv);
  if (v.empty()) return;
  text_.use();
  text_.set("uScreen", screen_);
  text_.set("uColor", glm::vec4(t.color.r, t.color.g, t.color.b, t.color.a * fade));
  text_.set("uEdge", Font::edgeValue());
  text_.set("uAtlas", 0);
  atlas.bind(0);
  quads_.stream(v.data(), v.size());
  quads_.draw();
  ++drawCalls_;
}

void UiRenderer::layout(const World& world, glm::ivec2 fb, const ButtonRouter* router) {
  elements_.clear();
  cover_ = -1;
  if (!ready_ || fb.x <= 0 || fb.y <= 0) return;
  screen_ = glm::vec2(fb);
  elements_ = UiLayout::collect(world, screen_);
  for (int i = int(elements_.size()) - 1; i >= 0 && cover_ < 0; --i) {
    const UiElement& el = elements_[std::size_t(i)];
    if (paintsWholeWindow(el, screen_, router)) cover_ = i;
  }
}

void UiRenderer::render(const ButtonRouter* router, const Slider* keySlider) {
  drawCalls_ = 0;
  if (!ready_ || elements_.empty()) return;
  const glm::ivec2 fb(screen_);
  glViewport(0, 0, fb.x, fb.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  for (std::size_t i = cover_ < 0 ? 0 : std::size_t(cover_); i < elements_.size(); ++i) {
    const UiElement& el = elements_[i];
    const GameObject& o = *el.object;
    const Button* button = o.getComponent<Button>();
    const Image* image = o.getComponent<Image>();
    const SteeringWheel* wheel = o.getComponent<SteeringWheel>();
    const float turn = wheel && wheel->isActiveAndEnabled() ? wheel->angle : 0.0f;
    const Slider* slider = o.getComponent<Slider>();
    const Text* text = o.getComponent<Text>();
    const float corner = std::min(18.0f * el.scale, std::min(el.pixels.w, el.pixels.h) * 0.3f);
    const float fade = fadeOf(o);
    if (fade <= 0.0f) continue;

    if (int(i) == cover_) {
      // Everything before it is hidden, so a clear paints it: the cheapest full-window fill.
      const Color c = faceOf(o, *image, router);
      glClearColor(c.r, c.g, c.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
      ++drawCalls_;
    } else if (image && image->isActiveAndEnabled()) {
      Shape s;
      s.id = UiShapes::id(image->shape);
      if (s.id < 0) {
        warnOnce("ui: there is no image shape \"" + image->shape + "\", drawing a rounded box");
        s.id = 1;
      }
      s.radius = corner;
      s.fillMethod = image->fillMethod;
      s.fill = image->fillAmount;
      if (button && s.id <= 2) {
        Shape shadow = s;
        shadow.soft = 5.0f * el.scale + 1.0f;
        drawShape({el.pixels.x, el.pixels.y - 5.0f * el.scale, el.pixels.w, el.pixels.h}, kShadow,
                  shadow);
      }
      drawShape(el.pixels, faceOf(o, *image, router), s, turn);
    } else if (button) {
      Shape s;
      s.id = 1;
      s.radius = corner;
      Shape shadow = s;
      shadow.soft = 5.0f * el.scale + 1.0f;
      drawShape({el.pixels.x, el.pixels.y - 5.0f * el.scale, el.pixels.w, el.pixels.h}, kShadow,
                shadow);
      drawShape(el.pixels, times(kButtonFace, buttonTint(*button, router)), s);
    }

    if (slider && slider->isActiveAndEnabled()) {
      Shape s;
      s.id = 1;
      s.radius = std::min(el.pixels.w, el.pixels.h) * 0.5f;
      drawShape(el.pixels, faded(slider->backColor, fade), s);
      const float span = slider->maxValue - slider->minValue;
      const float frac =
          span != 0.0f ? std::clamp((slider->value() - slider->minValue) / span, 0.0f, 1.0f) : 0.0f;
      if (frac > 0.0f) {
        // The fill keeps its round ends; a sliver narrower than the bar's height shows as a dot.
        const float w = std::max(el.pixels.w * frac, std::min(el.pixels.h, el.pixels.w));
        drawShape({el.pixels.x, el.pixels.y, w, el.pixels.h}, faded(slider->fillColor, fade), s);
      }
      if (slider->draggable) {
        // The knob a player drags: a white disc over the end of the fill.
        const float d = el.pixels.h * 1.7f;
        Shape knob;
        knob.id = UiShapes::id("circle");
        const float cx = el.pixels.x + el.pixels.w * frac, cy = el.pixels.y + el.pixels.h * 0.5f;
        Shape shadow = knob;
        shadow.soft = 4.0f * el.scale + 1.0f;
        if (slider == keySlider) {
          // The arrow keys move this one: a ring round the knob says so.
          const float ring = d * 1.45f;
          drawShape({cx - ring * 0.5f, cy - ring * 0.5f, ring, ring},
                    faded(Color{1.0f, 0.8f, 0.2f, 0.9f}, fade), knob);
        }
        drawShape({cx - d * 0.5f, cy - d * 0.5f - 3.0f * el.scale, d, d}, kShadow, shadow);
        drawShape({cx - d * 0.5f, cy - d * 0.5f, d, d}, faded(Color{1, 1, 1, 1}, fade), knob);
      }
    }

    if (text && text->isActiveAndEnabled()) drawText(*text, el.pixels, el.scale, fade);
  }
  glDisable(GL_BLEND);
}

}  // namespace sc
