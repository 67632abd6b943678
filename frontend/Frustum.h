// The six planes of a view-projection's clip volume, for throwing out what
// cannot be seen before it costs a draw.
#pragma once

#include <array>

#include "engine/core/Math.h"
#include "frontend/Mat4.h"

namespace frontend {

class Frustum {
 public:
  explicit Frustum(const Mat4& viewProjection);
  // False only when the sphere lies wholly outside one plane.
  bool Touches(engine::Vec3 centre, float radius) const;

 private:
  struct Plane {
    engine::Vec3 normal;  // of unit length, pointing in
    float offset;
  };
  std::array<Plane, 6> planes_;
};

}  // namespace frontend
