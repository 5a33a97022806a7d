/*
 * Each builder creates an object in the world, adds its layout and widget components, and returns
 * a reference for the caller to adjust. An overlay starts with overlayCanvas(), whose root is then
 * the parent for the others.
 */
#include "platform/services/UiBuild.h"

#include "platform/scene/World.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/Widgets.h"

namespace sc::ui {

GameObject& overlayCanvas(World& world, std::string name, int sortOrder) {
  GameObject& root = world.createObject(std::move(name));
  root.keepAcrossLoads();
  root.addComponent<Canvas>().sortOrder = sortOrder;
  return root;
}

GameObject& box(GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 size, Color color,
                glm::vec2 offset) {
  GameObject& o = parent.world().createObject(std::move(name), &parent);
  auto& r = o.addComponent<UIRect>();
  // One value for both anchors and the pivot keeps an edge box inside its parent: at (1, 1) its
  // top right corner meets the parent's, before the offset.
  r.anchorMin = r.anchorMax = r.pivot = anchor;
  r.size = size;
  r.position = offset;
  o.addComponent<Image>().color = color;
  return o;
}

GameObject& fill(GameObject& parent, std::string name, Color color) {
  GameObject& o = parent.world().createObject(std::move(name), &parent);
  auto& r = o.addComponent<UIRect>();
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  o.addComponent<Image>().color = color;
  return o;
}

// Returns the Text and not its object, unlike the other builders.
Text& label(GameObject& parent, std::string name, std::string text, float fontSize, Color color) {
  GameObject& o = parent.world().createObject(std::move(name), &parent);
  auto& r = o.addComponent<UIRect>();
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  auto& t = o.addComponent<Text>();
  t.text = std::move(text);
  t.fontSize = fontSize;
  t.color = color;
  return t;
}

}  // namespace sc::ui
