// The built-in shapes the 3D view draws: sized as the engine says, closed
// where they should be, and lit from outside.
#ifdef STRIKELINE_FRONTEND
#include <gtest/gtest.h>

#include <cmath>

#include "frontend/Mat4.h"
#include "frontend/PrimitiveGeometry.h"
#include "tests/engine/CaseName.h"

namespace {

using engine::PrimitiveMesh;
using engine::Vec3;

struct ShapeCase {
  std::string name;
  PrimitiveMesh mesh;
  Vec3 halfExtent;
};

class PrimitiveGeometryTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveGeometryTest, FillsItsBoundsWithOutwardUnitNormals) {
  const std::vector<frontend::MeshVertex> vertices = frontend::BuildPrimitive(GetParam().mesh);
  ASSERT_FALSE(vertices.empty());
  ASSERT_EQ(vertices.size() % 3, 0u);
  Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  for (const auto& v : vertices) {
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
    EXPECT_NEAR(v.normal.Magnitude(), 1, 1e-4);
    // Outward: a normal never points back towards the shape's centre line.
    const Vec3 away = GetParam().mesh == PrimitiveMesh::Plane ? Vec3{0, 1, 0} : v.position;
    EXPECT_GE(Vec3::Dot(v.normal, away), -1e-4f);
  }
  const Vec3 h = GetParam().halfExtent;
  EXPECT_NEAR(hi.x, h.x, 1e-3);
  EXPECT_NEAR(lo.x, -h.x, 1e-3);
  EXPECT_NEAR(hi.y, h.y, 1e-3);
  EXPECT_NEAR(lo.y, -h.y, 1e-3);
  EXPECT_NEAR(hi.z, h.z, 2e-2);  // round shapes meet z = r only at their sampled angles
  EXPECT_NEAR(lo.z, -h.z, 2e-2);
}

// The renderer culls the faces OpenGL takes as turned away (clockwise on
// screen), so every face towards a camera outside must run counter-clockwise
// through the view and every face away from it clockwise.
TEST_P(PrimitiveGeometryTest, FacesTowardsTheCameraRunCounterClockwiseOnScreen) {
  using frontend::Mat4;
  const std::vector<frontend::MeshVertex> vertices = frontend::BuildPrimitive(GetParam().mesh);
  for (const Vec3 eye : {Vec3{3, 4, -6}, Vec3{-5, 2, 4}, Vec3{0.5f, 9, 0.2f}}) {
    const Mat4 vp = Mat4::Perspective(60, 16.0f / 9.0f, 0.1f, 100) *
                    Mat4::View(eye, engine::Quat::LookRotation(Vec3{} - eye));
    int toward = 0, away = 0;
    for (size_t i = 0; i + 2 < vertices.size(); i += 3) {
      const Vec3 a = vp.TransformPoint(vertices[i].position), b = vp.TransformPoint(vertices[i + 1].position),
                 c = vp.TransformPoint(vertices[i + 2].position);
      const float screenArea = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
      // The face's own plane, turned away from the centre of these convex shapes.
      const Vec3 p = vertices[i].position, q = vertices[i + 1].position, r = vertices[i + 2].position;
      const Vec3 centre = (p + q + r) / 3.0f;
      Vec3 plane = Vec3::Cross(q - p, r - p).Normalized();
      if (Vec3::Dot(plane, GetParam().mesh == PrimitiveMesh::Plane ? Vec3{0, 1, 0} : centre) < 0)
        plane = plane * -1;
      const float facing = Vec3::Dot(plane, (eye - centre).Normalized());
      if (std::abs(screenArea) < 1e-7f || std::abs(facing) < 0.02f) continue;  // a pole's point, edge-on
      if (facing > 0) {
        ++toward;
        EXPECT_GT(screenArea, 0) << "triangle " << i / 3 << " seen from " << eye.x << "," << eye.y << ","
                                 << eye.z;
      } else {
        ++away;
        EXPECT_LT(screenArea, 0) << "triangle " << i / 3 << " seen from " << eye.x << "," << eye.y << ","
                                 << eye.z;
      }
    }
    EXPECT_GT(toward, 0);
    if (GetParam().mesh != PrimitiveMesh::Plane) {
      EXPECT_GT(away, 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveGeometryTest,
                         ::testing::Values(ShapeCase{"Box", PrimitiveMesh::Box, {0.5f, 0.5f, 0.5f}},
                                           ShapeCase{"Sphere", PrimitiveMesh::Sphere, {0.5f, 0.5f, 0.5f}},
                                           ShapeCase{"Capsule", PrimitiveMesh::Capsule, {0.5f, 1, 0.5f}},
                                           ShapeCase{"Cylinder", PrimitiveMesh::Cylinder, {0.5f, 1, 0.5f}},
                                           ShapeCase{"Plane", PrimitiveMesh::Plane, {5, 0, 5}}),
                         enginetest::CaseName());

TEST(ViewProjectionTest, ForwardOfTheCameraIsInFrontAndNothingIsMirrored) {
  using frontend::Mat4;
  // A camera at (0, 0, -5) turned 90 degrees right looks along +x; right of it is -z.
  const engine::Quat turn = engine::Quat::Euler(0, 90, 0);
  const Mat4 vp = Mat4::Perspective(60, 16.0f / 9.0f, 0.5f, 100) * Mat4::View({0, 0, -5}, turn);
  const Vec3 ahead = vp.TransformPoint({10, 0, -5});
  EXPECT_NEAR(ahead.x, 0, 1e-4);
  EXPECT_GT(ahead.z, -1);
  EXPECT_LT(ahead.z, 1);
  EXPECT_GT(vp.TransformPoint({10, 0, -6}).x, 0);             // to the camera's right: right on screen
  EXPECT_GT(vp.TransformPoint({10, 1, -5}).y, 0);             // above: up on screen
  EXPECT_NEAR(vp.TransformPoint({0.5f, 0, -5}).z, -1, 1e-4);  // the near plane
  EXPECT_NEAR(vp.TransformPoint({100, 0, -5}).z, 1, 1e-3);    // the far plane
}

}  // namespace
#endif
