// A perspective camera looking along its object's forward axis (+Z), with Y
// up on screen. Screen points are in pixels from the bottom-left corner of the
// screen (engine::Platform's size); viewport points run from (0, 0) at the
// bottom left to (1, 1) at the top right. The z of either point is ignored.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Ray.h"

namespace engine {

class Camera : public Component {
  ENGINE_TYPE(Camera, Component)
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";
  // Rays keep the field of view within this range, whatever the field says.
  static constexpr float kMinFieldOfView = 1.0f;
  static constexpr float kMaxFieldOfView = 179.0f;

  float fieldOfView = 60.0f;     // vertical, degrees
  float nearClipPlane = 0.3f;    // metres
  float farClipPlane = 1000.0f;  // metres
  float depth = 0.0f;            // cameras draw in increasing depth

  // The first active and enabled camera on an object tagged kMainCameraTag;
  // null when there is none. Good for the current call only.
  static Camera* main();

  // Screen width over height; 1 while the screen size is unknown.
  float aspect() const;
  // Rays start on the near clipping plane and have unit direction.
  Ray ViewportPointToRay(Vec3 viewportPoint) const;
  Ray ScreenPointToRay(Vec3 screenPoint) const;

  static void Describe(TypeBuilder<Camera>& t) {
    t.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth);
  }
};

}  // namespace engine
