#pragma once
// Draws a procedural low-poly primitive with a material. Models are built in scene files from
// several objects with a renderer each.
#include "platform/scene/Component.h"

#include <cstdint>
#include <map>
#include <string>

namespace sc {

class MeshRenderer : public Component {
public:
  // "box", "plane", "cylinder", "sphere", "cone", "wedge".
  std::string mesh = "box";
  Color color;
  // A procedural texture by name ("stripes", "checker", "road", "windows", ...), empty for none.
  std::string texture;
  glm::vec2 textureScale{1.0f, 1.0f};
  bool emissive = false;
  // 0 to 31. A camera draws the renderer only when its `layers` mask has this bit; every camera
  // draws layer 0 unless told otherwise, so a layer of its own keeps a mesh to the cameras that
  // ask for it (a route line for the map only). Outside 0..31 no camera draws it.
  int layer = 0;
  // Set at run time, not from scene files: 1 draws the mesh as its colour says, lower values
  // fade it out (a camera looking past a lamp post), and at 0 it is not drawn at all.
  float fade = 1.0f;

  // The opacity the renderer draws with: the colour's alpha times the fade.
  float opacity() const { return color.a * fade; }

  static void describe(TypeBuilder<MeshRenderer>& t);

  // Material texture offsets by property name, as scrolling belts and screens use them.
  void setTextureOffset(const std::string& property, glm::vec2 offset);
  glm::vec2 textureOffset(const std::string& property = "_MainTex") const;
  // The "_MainTex" offset, the one the renderer draws with, without a lookup by name.
  glm::vec2 mainTextureOffset() const { return mainOffset_; }

private:
  friend class DrawList;

  std::map<std::string, glm::vec2> offsets_;
  glm::vec2 mainOffset_{0.0f};  // reported as the "_MainTex" offset
  // Where the draw list that last gathered it keeps its state from frame to frame (an index, not
  // a lookup); checked against that list's own record, so a second list only starts afresh.
  mutable std::uint32_t drawList_ = 0;
  mutable std::uint32_t drawSlot_ = 0;
};

}  // namespace sc
