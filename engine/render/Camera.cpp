#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// A screen size the division can trust, even before a front end has set one.
float ScreenSide(int pixels) { return static_cast<float>(std::max(pixels, 1)); }
}  // namespace

Camera* Camera::main() {
  for (Camera* c : GameObject::FindObjectsOfType<Camera>())
    if (c->isActiveAndEnabled() && c->gameObject()->tag == kMainCameraTag) return c;
  return nullptr;
}

float Camera::aspect() const {
  return ScreenSide(Platform::ScreenWidth()) / ScreenSide(Platform::ScreenHeight());
}

Ray Camera::ViewportPointToRay(Vec3 viewportPoint) const {
  float fov = Mathf::Clamp(fieldOfView, kMinFieldOfView, kMaxFieldOfView);
  float halfHeight = std::tan(fov * 0.5f * Mathf::Deg2Rad);
  // The point on the plane one metre in front of the camera, in camera axes.
  Vec3 local{(viewportPoint.x * 2.0f - 1.0f) * halfHeight * aspect(),
             (viewportPoint.y * 2.0f - 1.0f) * halfHeight, 1.0f};
  const Transform& t = transform();
  Vec3 origin = t.position() + t.rotation() * (local * std::max(nearClipPlane, 0.0f));
  return {origin, (t.rotation() * local).Normalized()};
}

Ray Camera::ScreenPointToRay(Vec3 screenPoint) const {
  return ViewportPointToRay({screenPoint.x / ScreenSide(Platform::ScreenWidth()),
                             screenPoint.y / ScreenSide(Platform::ScreenHeight()), screenPoint.z});
}

}  // namespace engine
