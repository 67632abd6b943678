/*
 * Multiplies matrices, transforms points and builds the model, view and projection matrices of the
 * 3D view. Points are columns on the right, so in projection * view * model the model acts first.
 * A new matrix starts as the identity, and the builders write only the cells that differ, except
 * Perspective, which clears it first.
 */
#include "frontend/Mat4.h"

#include <algorithm>
#include <cmath>

namespace frontend {

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += At(row, k) * o.At(k, col);
      r.At(row, col) = sum;
    }
  return r;
}

engine::Vec3 Mat4::TransformPoint(engine::Vec3 p) const {
  const float x = At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3);
  const float y = At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3);
  const float z = At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3);
  const float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
  // Perspective puts the view depth in w, so this division makes distant things smaller. A point
  // with w = 0 has no projection and comes back undivided.
  return w != 0 ? engine::Vec3{x / w, y / w, z / w} : engine::Vec3{x, y, z};
}

Mat4 Mat4::TRS(engine::Vec3 position, engine::Quat rotation, engine::Vec3 scale) {
  const engine::Vec3 axes[3] = {rotation * engine::Vec3::Right(), rotation * engine::Vec3::Up(),
                                rotation * engine::Vec3::Forward()};
  const float scales[3] = {scale.x, scale.y, scale.z};
  Mat4 r;
  for (int col = 0; col < 3; ++col) {
    // Each column is a rotated axis stretched by its own scale, which is why scale acts before
    // rotation.
    r.At(0, col) = axes[col].x * scales[col];
    r.At(1, col) = axes[col].y * scales[col];
    r.At(2, col) = axes[col].z * scales[col];
  }
  r.At(0, 3) = position.x;
  r.At(1, 3) = position.y;
  r.At(2, 3) = position.z;
  return r;
}

Mat4 Mat4::View(engine::Vec3 position, engine::Quat rotation) {
  // The inverse of a rotation and translation: transposed axes, rotated offset.
  const engine::Vec3 axes[3] = {rotation * engine::Vec3::Right(), rotation * engine::Vec3::Up(),
                                rotation * engine::Vec3::Forward()};
  Mat4 r;
  for (int row = 0; row < 3; ++row) {
    r.At(row, 0) = axes[row].x;
    r.At(row, 1) = axes[row].y;
    r.At(row, 2) = axes[row].z;
    // The camera's position measured along its own axis, negated: an unturned camera at z = -10
    // sees the world's origin at depth 10.
    r.At(row, 3) = -engine::Vec3::Dot(axes[row], position);
  }
  return r;
}

Mat4 Mat4::Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane) {
  // The limits keep the tangent finite and above zero, and the far plane beyond the near one, so
  // that no division below meets a zero.
  const float fov = std::clamp(fovDegrees, 1.0f, 179.0f) * engine::Mathf::Deg2Rad;
  const float n = std::max(nearPlane, 1e-4f);
  const float f = std::max(farPlane, n * 1.001f);
  const float focal = 1.0f / std::tan(fov * 0.5f);
  Mat4 r;
  // The identity's 1 at (3, 3) would otherwise be added to w.
  r.m.fill(0);
  r.At(0, 0) = focal / std::max(aspect, 1e-4f);
  r.At(1, 1) = focal;
  // With n = 1 and f = 3 these two cells are 2 and -3: depth 1 gives (2 - 3) / 1 = -1 and depth 3
  // gives (6 - 3) / 3 = 1.
  r.At(2, 2) = (f + n) / (f - n);
  r.At(2, 3) = -2.0f * f * n / (f - n);
  r.At(3, 2) = 1.0f;
  return r;
}

Mat4 Mat4::Orthographic(float halfWidth, float halfHeight, float nearPlane, float farPlane) {
  const float depth = std::max(farPlane - nearPlane, 1e-4f);
  Mat4 r;
  r.At(0, 0) = 1.0f / std::max(halfWidth, 1e-4f);
  r.At(1, 1) = 1.0f / std::max(halfHeight, 1e-4f);
  // From 0 to 10 the scale is 0.2 and the offset -1, so depth 0 maps to -1 and 10 to 1; w stays 1.
  r.At(2, 2) = 2.0f / depth;
  r.At(2, 3) = -(farPlane + nearPlane) / depth;
  return r;
}

}  // namespace frontend
