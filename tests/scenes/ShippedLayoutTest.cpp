// Every panel of every shipped canvas at the window shapes players use (the 800x600 minimum,
// 16:9 at three sizes up to 4K, 16:10, 21:9 and a wide short window): no control or text outside
// the window, none under the banner or (on the panels that show it) the MREC box, and no text
// running out of its box. Laid out headless, with the same font metrics the renderer draws with.
#include "ads/AdsManager.h"
#include "frontend/LevelSelection.h"
#include "frontend/MainMenu.h"
#include "frontend/RobotLevelSelection.h"
#include "mission/UIManager.h"
#include "platform/scene/World.h"
#include "platform/services/AdScreen.h"
#include "platform/ui/Font.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/SteeringWheel.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/Widgets.h"
#include "support/ShippedScenes.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace {

struct WindowShape {
  int w, h;
};
constexpr WindowShape kShapes[] = {{800, 600},  {1280, 720}, {1920, 1080}, {2560, 1080},
                                   {1400, 600}, {1280, 800}, {3840, 2160}};

bool fullStretch(const sc::UIRect& r) {
  return r.anchorMin == glm::vec2(0, 0) && r.anchorMax == glm::vec2(1, 1);
}

bool overlaps(const sc::Rect& a, const sc::Rect& b) {
  const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > 0.5f && h > 0.5f;
}

std::string describe(const sc::Rect& r) {
  std::ostringstream s;
  s << "[" << int(r.x) << "," << int(r.y) << " " << int(r.w) << "x" << int(r.h) << "]";
  return s.str();
}

class ShippedLayout : public sctest::ShippedScenes {
protected:
  static void SetUpTestSuite() {
    regular_ = new sc::Font;
    bold_ = new sc::Font;
    regular_->load(sc::Font::systemFontPath(false));
    bold_->load(sc::Font::systemFontPath(true));
  }
  static void TearDownTestSuite() {
    delete regular_;
    delete bold_;
  }

  // The panels of the scene's canvases: each canvas's children and every full-window layer
  // that takes the pointer (a dialog) beneath them.
  std::vector<sc::GameObject*> panels() {
    std::vector<sc::GameObject*> out;
    for (sc::Canvas* c : world.findComponents<sc::Canvas>()) {
      if (c->gameObject().parent()) continue;  // inside another canvas or a 3D object
      std::vector<sc::GameObject*> stack;
      for (sc::Transform* t : c->gameObject().transform().children())
        stack.push_back(&t->gameObject());
      out.insert(out.end(), stack.begin(), stack.end());
      while (!stack.empty()) {
        sc::GameObject* o = stack.back();
        stack.pop_back();
        for (sc::Transform* t : o->transform().children()) {
          sc::GameObject& k = t->gameObject();
          const auto* r = k.getComponent<sc::UIRect>();
          const auto* img = k.getComponent<sc::Image>();
          if (r && img && img->raycastTarget && fullStretch(*r)) out.push_back(&k);
          stack.push_back(&k);
        }
      }
    }
    return out;
  }

  static bool inside(const sc::GameObject& o, const sc::GameObject& panel) {
    for (const sc::GameObject* p = &o; p; p = p->parent())
      if (p == &panel) return true;
    return false;
  }

  // Where a text's glyphs go in its box, and whether they fit.
  sc::Rect ink(const sc::Text& t, const sc::Rect& box, float px, bool& fits) const {
    const sc::Font& f = t.bold && bold_->loaded() ? *bold_ : *regular_;
    const std::vector<std::string> lines = f.wrap(t.text, px, box.w);
    float widest = 0;
    for (const std::string& l : lines) widest = std::max(widest, f.measure(l, px));
    const float high = f.lineHeight(px) * static_cast<float>(lines.size());
    // Within a canvas unit (a pixel at most sizes): rounding, not overflow.
    const float slack = std::max(1.0f, px / std::max(t.fontSize, 1.0f));
    fits = widest <= box.w + slack && high <= box.h + slack;
    const float x = t.align == 0   ? box.x
                    : t.align == 2 ? box.x + box.w - widest
                                   : box.x + (box.w - widest) * 0.5f;
    return {x, box.y + (box.h - high) * 0.5f, widest, high};
  }

  // The panels that bring the MREC box up with them, as the scene's components name them: the
  // settings, the exit dialog, the loading panels, the mission's pause and result panels. The
  // banner may show with any panel.
  std::set<const sc::GameObject*> panelsWithMRec() const {
    std::set<const sc::GameObject*> out;
    auto add = [&](const sc::Ref<sc::GameObject>& r) {
      if (r) out.insert(r.get());
    };
    for (auto* m : world.findComponents<game::MainMenu>()) {
      add(m->settingPanel);
      add(m->Exitdialog);
    }
    for (auto* l : world.findComponents<game::LevelSelection>()) add(l->loading);
    for (auto* l : world.findComponents<game::RobotLevelSelection>()) add(l->loading);
    for (auto* u : world.findComponents<game::UIManager>()) {
      add(u->pausepenel);
      add(u->gamecompletepenel);
      add(u->gameover);
    }
    return out;
  }

  void check(const std::string& scene, sc::GameObject& panel, bool mrec,
             std::set<std::string>& problems) {
    ++checked;
    for (const WindowShape& shape : kShapes) {
      const glm::vec2 screen(shape.w, shape.h);
      const std::vector<sc::UiElement> elements = sc::UiLayout::collect(world, screen);
      std::vector<std::pair<std::string, sc::Rect>> ads;
      for (const sc::UiElement& e : elements) {
        if (e.object->name() == "AdBanner") ads.push_back({"the banner", e.pixels});
        if (mrec && e.object->name() == "AdMRec") ads.push_back({"the MREC", e.pixels});
      }
      const sc::Rect window{0, 0, screen.x, screen.y};
      // Controls side by side under one parent (tiles, rows of buttons) must not overlap.
      std::vector<std::pair<const sc::GameObject*, sc::Rect>> controls;
      for (const sc::UiElement& e : elements) {
        if (!inside(*e.object, panel)) continue;
        const sc::GameObject& o = *e.object;
        const std::string where = scene + " / " + panel.name() + " / " + o.name() + " at " +
                                  std::to_string(shape.w) + "x" + std::to_string(shape.h) + ": ";
        const auto* button = o.getComponent<sc::Button>();
        const auto* slider = o.getComponent<sc::Slider>();
        const bool control = (button && button->interactable) || (slider && slider->draggable) ||
                             o.getComponent<sc::HoldButton>() ||
                             o.getComponent<sc::SteeringWheel>();
        const auto* text = o.getComponent<sc::Text>();
        const bool hasText = text && text->isActiveAndEnabled() && !text->text.empty();
        const auto* image = o.getComponent<sc::Image>();
        const auto* rect = o.getComponent<sc::UIRect>();
        // A panel's box (not a full-window layer) stays inside the window and clear of the ads.
        if (!control && !hasText && image && image->raycastTarget && rect && !fullStretch(*rect)) {
          if (e.pixels.x < -0.5f || e.pixels.x + e.pixels.w > window.w + 0.5f ||
              e.pixels.y < -0.5f || e.pixels.y + e.pixels.h > window.h + 0.5f)
            problems.insert(where + "its box runs outside the window " + describe(e.pixels));
          for (const auto& [name, box] : ads)
            if (overlaps(e.pixels, box))
              problems.insert(where + "its box is under " + name + " " + describe(e.pixels));
        }
        if (!control && !hasText) continue;
        sc::Rect r = e.pixels;
        if (control) {
          for (const auto& [other, box] : controls)
            if (other->parent() == o.parent() && overlaps(box, r))
              problems.insert(where + "overlaps " + other->name() + " " + describe(r));
          controls.push_back({&o, r});
        }
        if (hasText) {
          bool fits = true;
          const sc::Rect glyphs = ink(*text, e.pixels, text->fontSize * e.scale, fits);
          if (!fits)
            problems.insert(where + "\"" + text->text + "\" runs out of its box " +
                            describe(e.pixels) + " (needs " + describe(glyphs) + ")");
          if (!control) r = glyphs;
        }
        // A control filling the window (a splash's tap anywhere) cannot keep clear of an ad.
        const bool wholeWindow = control && r.w >= window.w - 0.5f && r.h >= window.h - 0.5f;
        if (wholeWindow) continue;
        if (r.x < -0.5f || r.y < -0.5f || r.x + r.w > window.w + 0.5f ||
            r.y + r.h > window.h + 0.5f)
          problems.insert(where + "outside the window " + describe(r));
        for (const auto& [name, box] : ads)
          if (overlaps(r, box)) problems.insert(where + "under " + name + " " + describe(r));
      }
    }
  }

  // Opens one panel at a time (with its parents) over the scene as it starts, then puts the
  // scene's own flags back.
  std::set<std::string> checkScene(const std::string& scene) {
    std::set<std::string> problems;
    EXPECT_TRUE(loadScene(scene)) << scene;
    frames(2);
    sc::AdScreen adScreen;
    adScreen.box(sc::AdFormat::Banner, game::AdsManager::kBannerPosition);
    adScreen.box(sc::AdFormat::MRec, game::AdsManager::kMRecPosition);
    adScreen.setBoxVisible(sc::AdFormat::Banner, true);
    adScreen.setBoxVisible(sc::AdFormat::MRec, true);
    const sc::GameObject* adCanvas = adScreen.boxObject(sc::AdFormat::Banner)->parent();
    const std::set<const sc::GameObject*> withMRec = panelsWithMRec();
    for (sc::GameObject* panel : panels()) {
      if (inside(*panel, *adCanvas) || panel->parent()->name() == "AdCanvas") continue;
      std::vector<std::pair<sc::GameObject*, bool>> flags;
      for (sc::GameObject* p = panel; p; p = p->parent()) flags.push_back({p, p->activeSelf()});
      for (auto& [o, was] : flags) o->setActive(true);
      check(scene, *panel, withMRec.count(panel) > 0, problems);
      // The brief box holds each mission's brief in full, as it ends up once typed.
      for (game::LevelSelection* sel : world.findComponents<game::LevelSelection>())
        if (sc::Text* brief = sel->ObjText.get(); brief && inside(brief->gameObject(), *panel))
          for (const std::string& text : sel->ObjTexts) {
            brief->text = text;
            check(scene, *panel, withMRec.count(panel) > 0, problems);
            brief->text.clear();
          }
      for (auto& [o, was] : flags) o->setActive(was);
    }
    return problems;
  }

  int checked = 0;  // panels looked at
  static sc::Font* regular_;
  static sc::Font* bold_;
};
sc::Font* ShippedLayout::regular_ = nullptr;
sc::Font* ShippedLayout::bold_ = nullptr;

class ShippedLayoutOf : public ShippedLayout, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShippedLayoutOf, every_panel_fits_every_window_shape_clear_of_the_ads) {
  ASSERT_TRUE(regular_->loaded()) << "no system font (fonts-dejavu-core)";
  const std::set<std::string> problems = checkScene(GetParam());
  EXPECT_GE(checked, 2) << "the scene's panels were found";
  std::string all;
  for (const std::string& p : problems) all += p + "\n";
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << all;
}

// The checker itself, on a canvas made with one of each fault: a label too long for its box, a
// button off the right edge, one under the banner, two tiles on top of each other.
TEST_F(ShippedLayout, the_checks_name_each_fault_they_are_made_for) {
  ASSERT_TRUE(regular_->loaded());
  sc::GameObject& canvas = world.createObject("Canvas");
  canvas.addComponent<sc::Canvas>();
  sc::GameObject& panel = world.createObject("Panel", &canvas);
  auto& full = panel.addComponent<sc::UIRect>();
  full.anchorMin = {0, 0};
  full.anchorMax = {1, 1};
  auto put = [&](const char* name, glm::vec2 anchor, glm::vec2 size) -> sc::GameObject& {
    sc::GameObject& o = world.createObject(name, &panel);
    auto& r = o.addComponent<sc::UIRect>();
    r.anchorMin = r.anchorMax = anchor;
    r.size = size;
    return o;
  };
  put("Long Label", {0.3f, 0.5f}, {200, 60}).addComponent<sc::Text>().text =
      "Unbreakablewordthatisfartoolong";
  put("Off Edge", {1.0f, 0.3f}, {200, 100}).addComponent<sc::Button>();
  put("Under Banner", {0.9f, 0.98f}, {200, 60}).addComponent<sc::Button>();
  put("Tile A", {0.5f, 0.2f}, {200, 200}).addComponent<sc::Button>();
  put("Tile B", {0.55f, 0.2f}, {200, 200}).addComponent<sc::Button>();
  put("Fine", {0.3f, 0.2f}, {200, 100}).addComponent<sc::Button>();
  sc::AdScreen adScreen;
  adScreen.box(sc::AdFormat::Banner, game::AdsManager::kBannerPosition);
  adScreen.setBoxVisible(sc::AdFormat::Banner, true);
  std::set<std::string> problems;
  check("Test", panel, false, problems);
  struct Want {
    const char* object;
    const char* fault;
  };
  for (const Want& w :
       {Want{"Long Label", "runs out of its box"}, Want{"Off Edge", "outside the window"},
        Want{"Under Banner", "under the banner"}, Want{"Tile B", "overlaps Tile A"}})
    for (const WindowShape& shape : kShapes) {
      const std::string start = "Test / Panel / " + std::string(w.object) + " at " +
                                std::to_string(shape.w) + "x" + std::to_string(shape.h) + ": ";
      EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                              [&](const std::string& p) {
                                return p.rfind(start, 0) == 0 && p.find(w.fault) != p.npos;
                              }))
          << start << w.fault;
    }
  for (const std::string& p : problems) EXPECT_EQ(p.find("/ Fine "), std::string::npos) << p;
}

INSTANTIATE_TEST_SUITE_P(Scenes, ShippedLayoutOf,
                         ::testing::Values("Boot", "MainMenu", "LevelSelection", "GamePlay",
                                           "RobotLevels"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
