/*
 * Sweeps and overlaps an upright capsule against static boxes, and checks what it hits and how far
 * it is pushed out. Each test places its colliders in the fixture's world and then queries it
 * directly. Layer masks and triggers decide which colliders count.
 */
#include <gtest/gtest.h>

#include "tests/engine/PhysicsFixture.h"

namespace engine {
namespace {

using CapsuleQueryTest = PhysicsFixture;

constexpr float kRadius = 0.4f;
// Full height with the round ends included, so the capsule reaches 0.9 above and below its centre.
constexpr float kHeight = 1.8f;

TEST_F(CapsuleQueryTest, ACastStopsAtTheFirstSolidColliderOnTheMask) {
  StaticBox({0, 1, 5}, {4, 2, 0.1f}, 3);                          // a thin wall, layer 3
  Static(ColliderShape::Box({}, {4, 2, 1}), {0, 1, 2}, 0, true);  // a trigger in the way
  auto hit = world.CapsuleCast({0, 1, 0}, kRadius, kHeight, {0, 0, 1}, 10, kDefaultRaycastLayers);
  ASSERT_TRUE(hit);
  // The wall's near face is at 4.95 and the capsule's side leads its centre by 0.4, so it travels
  // 4.55. That is also why a limit of 4 finds nothing.
  EXPECT_NEAR(hit->distance, 5 - 0.05f - kRadius, 1e-3);
  EXPECT_NEAR(hit->normal.z, -1, 1e-3);
  EXPECT_FALSE(world.CapsuleCast({0, 1, 0}, kRadius, kHeight, {0, 0, 1}, 10, kAllLayers & ~(1u << 3)));
  EXPECT_FALSE(world.CapsuleCast({0, 1, 0}, kRadius, kHeight, {0, 0, 1}, 4, kDefaultRaycastLayers));
}

TEST_F(CapsuleQueryTest, TheCapsuleIsTallNotJustRound) {
  StaticBox({0, 1.6f, 3}, {4, 0.2f, 0.2f});  // a bar at head height
  auto hit = world.CapsuleCast({0, 0.9f, 0}, kRadius, kHeight, {0, 0, 1}, 10, kDefaultRaycastLayers);
  ASSERT_TRUE(hit);
  EXPECT_LT(hit->distance, 3);
  // A height of twice the radius leaves a sphere whose top is at 1.3, below the bar's underside at
  // 1.5.
  EXPECT_FALSE(world.CapsuleCast({0, 0.9f, 0}, kRadius, 0.8f, {0, 0, 1}, 10, kDefaultRaycastLayers));
}

TEST_F(CapsuleQueryTest, BadArgumentsFindNothing) {
  // Stands in the path, so a miss below comes from the bad argument and not from an empty world.
  StaticBox({0, 0, 2});
  EXPECT_FALSE(world.CapsuleCast({0, 0, 0}, 0, kHeight, {0, 0, 1}, 10, kAllLayers));
  EXPECT_FALSE(world.CapsuleCast({0, 0, 0}, kRadius, kHeight, {0, 0, 0}, 10, kAllLayers));
  EXPECT_FALSE(world.CapsuleCast({0, 0, 0}, kRadius, kHeight, {0, 0, 1}, -1, kAllLayers));
  EXPECT_EQ(world.CapsuleDepenetration({NAN, 0, 0}, kRadius, kHeight, kAllLayers), Vec3());
}

TEST_F(CapsuleQueryTest, DepenetrationPushesOutOfSolidsOnly) {
  StaticBox({0, -0.5f, 0}, {10, 1, 10});     // floor, top at 0
  Vec3 center(0, kHeight * 0.5f - 0.1f, 0);  // sunk 10 cm into it
  Vec3 push = world.CapsuleDepenetration(center, kRadius, kHeight, kAllLayers);
  EXPECT_NEAR(push.y, 0.1f, 0.01f);
  EXPECT_NEAR(push.x, 0, 1e-3);
  // Clears the bit of layer 0, where the floor is.
  EXPECT_EQ(world.CapsuleDepenetration(center, kRadius, kHeight, kAllLayers & ~1u), Vec3());
  Static(ColliderShape::Box({}, {4, 4, 4}), {0, 1, 0}, 5, true);
  EXPECT_EQ(world.CapsuleDepenetration({0, 2, 0}, kRadius, kHeight, kAllLayers), Vec3());
}

}  // namespace
}  // namespace engine
