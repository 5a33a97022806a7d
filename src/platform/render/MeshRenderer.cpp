/*
 * Registers the renderer's fields by name and keeps its texture offsets, with "_MainTex" in a
 * field of its own and other properties in a map.
 */
#include "platform/render/MeshRenderer.h"

namespace sc {

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& t) {
  t.field("mesh", &MeshRenderer::mesh)
      .field("color", &MeshRenderer::color)
      .field("texture", &MeshRenderer::texture)
      .field("textureScale", &MeshRenderer::textureScale)
      .field("emissive", &MeshRenderer::emissive)
      .field("layer", &MeshRenderer::layer)
      .field("textureOffset", &MeshRenderer::mainOffset_);
}

void MeshRenderer::setTextureOffset(const std::string& property, glm::vec2 offset) {
  if (property == "_MainTex")
    mainOffset_ = offset;
  else
    offsets_[property] = offset;
}

// Must single out the same name as setTextureOffset. A property never set reads as zero and is not
// added to the map.
glm::vec2 MeshRenderer::textureOffset(const std::string& property) const {
  if (property == "_MainTex") return mainOffset_;
  auto it = offsets_.find(property);
  return it == offsets_.end() ? glm::vec2(0.0f) : it->second;
}

SC_REGISTER_COMPONENT(MeshRenderer)

}  // namespace sc
