#pragma once
// The cameras a frame draws, in depth order, each with its viewport in framebuffer pixels. A
// camera that clears its viewport (sky or solid colour) paints over whatever was drawn there
// before it, so a camera whose viewport a later clearing camera covers shows nothing and is left
// out: the chase camera under the cut scene's would otherwise draw the whole city a second time.
// No GL here, so it runs in headless tests.
#include <glm/glm.hpp>

#include <vector>

namespace sc {

class World;
class Camera;

struct CameraView {
  const Camera* camera = nullptr;
  glm::ivec4 rect{0};  // x, y, width, height in pixels, from the bottom left
};

std::vector<CameraView> cameraViews(const World& world, glm::ivec2 framebuffer);

}  // namespace sc
