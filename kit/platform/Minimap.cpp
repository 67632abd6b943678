/*
 * Places the map camera over the target and projects the live markers, both through Center() and
 * Heading(), so picture and markers share one middle and one turn.
 */
#include "kit/platform/Minimap.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace kit {

engine::Vec3 Minimap::Center() const {
  engine::GameObject* followed = target.Get();
  return followed ? followed->transform().position() : transform().position();
}

float Minimap::Heading() const {
  engine::GameObject* followed = target.Get();
  if (!rotateWithTarget || !followed) return 0;
  engine::Vec3 f = followed->transform().forward();
  // Facing +Z gives 0 and facing +X gives 90.
  return std::atan2(f.x, f.z) * engine::Mathf::Rad2Deg;
}

void Minimap::LateUpdate() {
  if (!target) return;
  transform().SetPositionAndRotation(Center() + engine::Vec3::Up() * height,
                                     engine::Quat::Euler(90, Heading(), 0));
}

void Minimap::Markers(std::vector<MarkerView>& out) const {
  out.clear();
  // Written this way round so that a NaN range also returns, before the divisions below.
  if (!(range > 0)) return;
  engine::Vec3 center = Center();
  // With the target facing +X, heading 90, a marker 25 m ahead at range 50 lands at x 0, y 0.5.
  engine::Quat unturn = engine::Quat::AngleAxis(-Heading(), engine::Vec3::Up());
  for (const MinimapMarker* marker : MinimapMarker::Live()) {
    engine::Vec3 offset = unturn * (marker->transform().position() - center);
    MarkerView view{marker, offset.x / range, offset.z / range, false};
    float reach = std::sqrt(view.x * view.x + view.y * view.y);
    if (reach > 1) {
      if (!marker->clampToEdge) continue;
      view.x /= reach;
      view.y /= reach;
      view.onEdge = true;
    }
    out.push_back(view);
  }
}

}  // namespace kit
