#include "frontend/Frustum.h"

namespace frontend {

Frustum::Frustum(const Mat4& m) {
  // Inside is -w <= x, y, z <= w: each bound is the last row plus or minus another.
  for (int axis = 0; axis < 3; ++axis)
    for (int side = 0; side < 2; ++side) {
      const float sign = side == 0 ? 1.0f : -1.0f;
      const engine::Vec3 n{m.At(3, 0) + sign * m.At(axis, 0), m.At(3, 1) + sign * m.At(axis, 1),
                           m.At(3, 2) + sign * m.At(axis, 2)};
      const float d = m.At(3, 3) + sign * m.At(axis, 3);
      const float length = n.Magnitude();
      const float inverse = length > 0 ? 1.0f / length : 0.0f;
      planes_[static_cast<size_t>(axis * 2 + side)] = {n * inverse, d * inverse};
    }
}

bool Frustum::Touches(engine::Vec3 centre, float radius) const {
  for (const Plane& p : planes_)
    if (engine::Vec3::Dot(p.normal, centre) + p.offset < -radius) return false;
  return true;
}

}  // namespace frontend
