/*
 * Lists the fields of the camera and light components under their names for the type builder, and
 * registers both types. A field left out of these chains keeps working in code but is unknown to
 * whatever reads the description.
 */
#include "platform/render/Camera.h"

namespace sc {

void Camera::describe(TypeBuilder<Camera>& t) {
  t.field("clearMode", &Camera::clearMode)
      .field("background", &Camera::background)
      .field("fieldOfView", &Camera::fieldOfView)
      .field("nearClip", &Camera::nearClip)
      .field("farClip", &Camera::farClip)
      .field("orthographic", &Camera::orthographic)
      .field("orthographicSize", &Camera::orthographicSize)
      .field("viewport", &Camera::viewport)
      .field("depth", &Camera::depth)
      .field("layers", &Camera::layers);
}

void Light::describe(TypeBuilder<Light>& t) {
  t.field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("ambient", &Light::ambient)
      .field("fog", &Light::fog)
      .field("fogDensity", &Light::fogDensity);
}

SC_REGISTER_COMPONENT(Camera)
SC_REGISTER_COMPONENT(Light)

}  // namespace sc
