#include "frontend/LightReach.h"

#include <algorithm>
#include <cmath>

namespace frontend {

namespace {

using engine::Vec3;

float SquaredDistanceToBox(Vec3 point, const OrientedBounds& box) {
  const Vec3 offset = point - box.center;
  float sum = 0;
  for (const Vec3& axis : box.halfAxes) {
    const float half = axis.Magnitude();
    const float along = half > 1e-6f ? Vec3::Dot(offset, axis) / half : 0.0f;
    const float outside = std::max(std::abs(along) - half, 0.0f);
    sum += outside * outside;
  }
  return sum;
}

float BoundingRadius(const OrientedBounds& box) {
  return (box.halfAxes[0] + box.halfAxes[1] + box.halfAxes[2]).Magnitude();
}

// Whether a sphere lies wholly outside a cone from `apex` along the unit
// `axis`: its centre is farther than its radius from the cone's side (or
// behind the apex by more than its radius).
bool OutsideCone(Vec3 apex, Vec3 axis, float halfAngle, Vec3 center, float radius) {
  const Vec3 offset = center - apex;
  const float along = Vec3::Dot(offset, axis);
  if (along < -radius) return true;
  const float across = (offset - axis * along).Magnitude();
  return across * std::cos(halfAngle) - along * std::sin(halfAngle) > radius;
}

}  // namespace

void LightReach::Add(const FrameLight& light) {
  if (count_ < kMaxLights) lights_[static_cast<size_t>(count_++)] = light;
}

LightReach::Mask LightReach::Reaching(const OrientedBounds& bounds) const {
  Mask mask = 0;
  for (int i = 0; i < count_; ++i) {
    const FrameLight& light = lights_[static_cast<size_t>(i)];
    bool reaches = light.kind == engine::LightType::Directional;
    if (!reaches) reaches = SquaredDistanceToBox(light.position, bounds) < light.range * light.range;
    if (reaches && light.kind == engine::LightType::Spot)
      reaches = !OutsideCone(light.position, light.direction, light.halfAngle, bounds.center,
                             BoundingRadius(bounds));
    if (reaches) mask |= Mask{1} << i;
  }
  return mask;
}

}  // namespace frontend
