#include "frontend/PrimitiveGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace frontend {

namespace {

using engine::Vec3;

void Quad(std::vector<MeshVertex>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 na, Vec3 nb, Vec3 nc, Vec3 nd) {
  out.insert(out.end(), {{a, na}, {b, nb}, {c, nc}, {a, na}, {c, nc}, {d, nd}});
}

void Box(std::vector<MeshVertex>& out) {
  const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-1.0f, 1.0f}) {
      const Vec3 n = axes[axis] * side;
      const Vec3 u = axes[(axis + 1) % 3] * 0.5f;
      const Vec3 v = axes[(axis + 2) % 3] * 0.5f;
      const Vec3 c = n * 0.5f;
      Quad(out, c - u - v, c + u - v, c + u + v, c - u + v, n, n, n, n);
    }
}

Vec3 Around(float angle, float radius, float y) {
  return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

// A ring band between heights y0 and y1 with radii r0 and r1; normals from `normal`.
template <typename NormalFn>
void Band(std::vector<MeshVertex>& out, int segments, float y0, float r0, float y1, float r1,
          NormalFn normal) {
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2 * engine::Mathf::PI * i / segments;
    const float a1 = 2 * engine::Mathf::PI * (i + 1) / segments;
    const Vec3 p00 = Around(a0, r0, y0), p10 = Around(a1, r0, y0);
    const Vec3 p01 = Around(a0, r1, y1), p11 = Around(a1, r1, y1);
    Quad(out, p00, p10, p11, p01, normal(p00, a0), normal(p10, a1), normal(p11, a1), normal(p01, a0));
  }
}

// A sphere of `radius` split at the equator, the halves `halfGap` above and below it.
void Sphere(std::vector<MeshVertex>& out, Roundness r, float radius, float halfGap) {
  for (int ring = 0; ring < r.rings; ++ring) {
    const float t0 = engine::Mathf::PI * ring / r.rings - engine::Mathf::PI / 2;
    const float t1 = engine::Mathf::PI * (ring + 1) / r.rings - engine::Mathf::PI / 2;
    const float offset = ring < r.rings / 2 ? -halfGap : halfGap;
    const float y0 = std::sin(t0) * radius + offset, y1 = std::sin(t1) * radius + offset;
    Band(out, r.segments, y0, std::cos(t0) * radius, y1, std::cos(t1) * radius, [&](Vec3 p, float) {
      return Vec3{p.x, p.y - offset, p.z}.Normalized();
    });
  }
}

void Cylinder(std::vector<MeshVertex>& out, int segments) {
  Band(out, segments, -1, 0.5f, 1, 0.5f, [](Vec3 p, float) { return Vec3{p.x, 0, p.z}.Normalized(); });
  for (float y : {-1.0f, 1.0f}) {
    const Vec3 n{0, y, 0};
    for (int i = 0; i < segments; ++i) {
      const float a0 = 2 * engine::Mathf::PI * i / segments;
      const float a1 = 2 * engine::Mathf::PI * (i + 1) / segments;
      out.insert(out.end(), {{{0, y, 0}, n}, {Around(a0, 0.5f, y), n}, {Around(a1, 0.5f, y), n}});
    }
  }
}

// OpenGL draws a triangle whose corners run counter-clockwise on screen as
// facing the viewer and culls the others. The engine's axes are left-handed
// (x right, y up, z forward) and the view turns them into OpenGL's
// right-handed ones, so a face seen from its outside must run clockwise in
// the engine's axes: the cross product of its edges points against its normals.
void FaceOutwards(std::vector<MeshVertex>& triangles) {
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const Vec3 a = triangles[i].position, b = triangles[i + 1].position, c = triangles[i + 2].position;
    const Vec3 normal = triangles[i].normal + triangles[i + 1].normal + triangles[i + 2].normal;
    if (Vec3::Dot(Vec3::Cross(b - a, c - a), normal) > 0) std::swap(triangles[i + 1], triangles[i + 2]);
  }
}

void Plane(std::vector<MeshVertex>& out) {
  const Vec3 n{0, 1, 0};
  Quad(out, {-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, n, n, n, n);
}

}  // namespace

std::vector<MeshVertex> BuildPrimitive(engine::PrimitiveMesh mesh, Roundness r) {
  std::vector<MeshVertex> out;
  r.segments = std::max(r.segments, 3);
  r.rings = std::max(r.rings / 2 * 2, 2);  // even, so that a capsule splits at the equator
  switch (mesh) {
    case engine::PrimitiveMesh::Box:
      Box(out);
      break;
    case engine::PrimitiveMesh::Sphere:
      Sphere(out, r, 0.5f, 0);
      break;
    case engine::PrimitiveMesh::Capsule:
      Sphere(out, r, 0.5f, 0.5f);
      Band(out, r.segments, -0.5f, 0.5f, 0.5f, 0.5f, [](Vec3 p, float) {
        return Vec3{p.x, 0, p.z}.Normalized();
      });
      break;
    case engine::PrimitiveMesh::Cylinder:
      Cylinder(out, r.segments);
      break;
    case engine::PrimitiveMesh::Plane:
      Plane(out);
      break;
  }
  FaceOutwards(out);
  return out;
}

Vec3 HalfExtents(engine::PrimitiveMesh mesh) {
  static const std::array<Vec3, engine::kPrimitiveMeshNames.size()> extents = [] {
    std::array<Vec3, engine::kPrimitiveMeshNames.size()> out{};
    for (size_t i = 0; i < out.size(); ++i)
      for (const MeshVertex& v : BuildPrimitive(static_cast<engine::PrimitiveMesh>(i)))
        out[i] = {std::max(out[i].x, std::abs(v.position.x)), std::max(out[i].y, std::abs(v.position.y)),
                  std::max(out[i].z, std::abs(v.position.z))};
    return out;
  }();
  const auto index = static_cast<size_t>(mesh);
  return index < extents.size() ? extents[index] : Vec3{};
}

}  // namespace frontend
