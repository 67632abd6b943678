// A 4 x 4 matrix in OpenGL's column-major order, for the 3D view. The world
// is left-handed like the engine's (x right, y up, z forward); the view
// matrix keeps the camera's own axes, and the projection maps its forward
// axis into depth, so nothing is mirrored on the way to the screen.
#pragma once

#include <array>

#include "engine/core/Math.h"

namespace frontend {

struct Mat4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& At(int row, int col) { return m[col * 4 + row]; }
  float At(int row, int col) const { return m[col * 4 + row]; }
  const float* data() const { return m.data(); }

  Mat4 operator*(const Mat4& o) const;
  engine::Vec3 TransformPoint(engine::Vec3 p) const;

  // Translation, rotation, then scale, applied right to left to a point.
  static Mat4 TRS(engine::Vec3 position, engine::Quat rotation, engine::Vec3 scale);
  // World to camera axes for a camera at `position` turned by `rotation`.
  static Mat4 View(engine::Vec3 position, engine::Quat rotation);
  // Vertical field of view in degrees; depth -1 at `nearPlane`, 1 at `farPlane`.
  static Mat4 Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane);
  // A box `halfWidth` x `halfHeight` across, from `nearPlane` to `farPlane` ahead (view space, +z forward).
  static Mat4 Orthographic(float halfWidth, float halfHeight, float nearPlane, float farPlane);
};

}  // namespace frontend
