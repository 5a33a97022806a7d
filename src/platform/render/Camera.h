#pragma once
// A camera. The renderer draws every active, enabled camera in depth order; a viewport smaller
// than the screen (normalised x, y, width, height) makes a minimap in a corner.
#include "platform/scene/Component.h"

namespace sc {

class Camera : public Component {
public:
  enum ClearMode { Sky = 0, SolidColor = 1, DepthOnly = 2 };
  int clearMode = Sky;
  Color background{0.19f, 0.30f, 0.47f, 1.0f};
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half height in world units
  glm::vec4 viewport{0, 0, 1, 1};
  float depth = 0.0f;
  // The renderer layers it draws, one bit per layer (bit n for layer n): layer 0 by default.
  int layers = 1;

  static void describe(TypeBuilder<Camera>& t);
};

class Light : public Component {
public:
  Color color{1.0f, 0.96f, 0.88f, 1.0f};
  float intensity = 1.0f;
  Color ambient{0.45f, 0.48f, 0.55f, 1.0f};
  Color fog{0.72f, 0.80f, 0.90f, 1.0f};
  float fogDensity = 0.004f;

  static void describe(TypeBuilder<Light>& t);
};

}  // namespace sc
