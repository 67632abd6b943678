// Sphere casts and overlap queries against one body whose colliders sit on
// different layers: each collider answers to its own layer, not the body's.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "tests/engine/CaseName.h"
#include "tests/engine/PhysicsFixture.h"

namespace engine {
namespace {

constexpr std::uint32_t kFrontLayer = 1, kBackLayer = 4;

struct LayerCase {
  const char* name;
  std::uint32_t mask;
  const char* castFromBefore;  // collider a sphere cast from z = 0 toward +Z meets, or "none"
  const char* castFromBehind;  // the same from z = 20 toward -Z
  std::vector<const char*> overlapped;
  friend void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }
};

// A kinematic body 10 m ahead along +Z: a unit box on the front layer at
// z = 8 and a half-metre ball on the back layer at z = 12.
class BodyLayerMaskTest : public PhysicsFixture, public ::testing::WithParamInterface<LayerCase> {
 protected:
  void SetUp() override {
    BodyId body = Body({0, 0, 10}, Kinematic());
    front = Attach(body, ColliderShape::Box({}, Vec3::One()), {0, 0, -2}, false, kFrontLayer);
    back = Attach(body, ColliderShape::Sphere({}, 0.5f), {0, 0, 2}, false, kBackLayer);
  }
  ColliderId Named(const char* which) const {
    return which == std::string("front") ? front : which == std::string("back") ? back : ColliderId{};
  }
  ColliderId front, back;
};

TEST_P(BodyLayerMaskTest, SphereCastAndOverlapHonourEachColliderLayer) {
  const LayerCase& c = GetParam();
  for (auto [origin, direction, expected] : {std::tuple{Vec3{0, 0, 0}, Vec3{0, 0, 1}, c.castFromBefore},
                                             std::tuple{Vec3{0, 0, 20}, Vec3{0, 0, -1}, c.castFromBehind}}) {
    SCOPED_TRACE(origin.z);
    auto hit = world.SphereCast(origin, 0.2f, direction, kInfiniteDistance, c.mask);
    EXPECT_EQ(hit ? hit->collider : ColliderId{}, Named(expected));
  }
  std::vector<ColliderId> expected;
  for (const char* which : c.overlapped) expected.push_back(Named(which));
  std::sort(expected.begin(), expected.end());
  // Reaches the box's back face (1.5 m away) and the ball's near side (1.5 m).
  EXPECT_EQ(world.OverlapSphere({0, 0, 10}, 1.6f, c.mask), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Masks, BodyLayerMaskTest,
    ::testing::Values(LayerCase{"AllLayers", kAllLayers, "front", "back", {"front", "back"}},
                      LayerCase{"FrontLayerOnly", 1u << kFrontLayer, "front", "front", {"front"}},
                      LayerCase{"BackLayerOnly", 1u << kBackLayer, "back", "back", {"back"}},
                      LayerCase{"NeitherLayer", 1u << 7, "none", "none", {}}),
    enginetest::CaseName());

}  // namespace
}  // namespace engine
