#pragma once
// Small builders for the UI objects the services put on screen (ad boxes, the ad overlay, the
// toast), made from the engine's widgets.
#include "platform/scene/ComponentType.h"

#include <glm/vec2.hpp>

#include <string>

namespace sc {

class GameObject;
class Text;
class World;

namespace ui {

// A root with a Canvas drawn above the game's own (higher sortOrder), kept across loads.
GameObject& overlayCanvas(World& world, std::string name, int sortOrder);
// A rectangle anchored and pivoted at anchor, offset from it, with an Image of colour.
GameObject& box(GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 size, Color color,
                glm::vec2 offset = {0, 0});
// A rectangle that fills its parent, with an Image of colour.
GameObject& fill(GameObject& parent, std::string name, Color color);
// A text label filling its parent.
Text& label(GameObject& parent, std::string name, std::string text, float fontSize, Color color);

}  // namespace ui
}  // namespace sc
