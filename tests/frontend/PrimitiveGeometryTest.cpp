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
