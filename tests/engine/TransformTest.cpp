/*
 * Checks rotations, conversion between local and world space, cached world values and the report
 * of moved transforms. The cache tests read a value, write somewhere above it and read again,
 * because a stale value can only show if it was cached before the write. The watcher test clears
 * its list between writes, so each check sees just the writes that follow.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/MovedTransforms.h"
#include "engine/core/Scene.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;

namespace {

// Rotations leave small rounding errors, hence a tolerance instead of equality.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(QuatTest, EulerAnglesRoundTrip) {
  const Vec3 cases[] = {{0, 0, 0},     {30, 0, 0},   {0, 45, 0},  {0, 0, 60},
                        {10, 200, 30}, {350, 90, 5}, {80, 10, 20}};
  for (Vec3 e : cases) {
    Quat q = Quat::Euler(e);
    Quat back = Quat::Euler(q.EulerAngles());
    // Compares the rotations, not the angles, because different angles can describe the same
    // rotation: 350 and -10 degrees, for one.
    EXPECT_NEAR(Quat::Angle(q, back), 0, 0.05f) << e.x << "," << e.y << "," << e.z;
  }
}

TEST(QuatTest, AxesFollowTheLeftHandedYUpConvention) {
  ExpectNear(Quat::Euler(0, 90, 0) * Vec3::Forward(), Vec3::Right());
  ExpectNear(Quat::Euler(90, 0, 0) * Vec3::Forward(), {0, -1, 0});  // pitching down looks down
  ExpectNear(Quat::LookRotation({1, 0, 1}) * Vec3::Forward(), Vec3{1, 0, 1}.Normalized());
  ExpectNear(Quat::LookRotation({0, 1, 0}) * Vec3::Forward(), Vec3::Up());  // up parallel to forward
  // A zero vector has no direction, so the result is exactly the identity.
  EXPECT_EQ(Quat::LookRotation(Vec3::Zero()), Quat::Identity());
}

class TransformTest : public enginetest::EngineFixture {};

TEST_F(TransformTest, WorldAndLocalSpacesConvertBothWays) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = ActiveScene().CreateObject("C", parent);
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetRotation(Quat::Euler(0, 90, 0));
  parent->transform().SetLocalScale({2, 2, 2});
  child->transform().SetLocalPosition({0, 0, 1});
  // The local (0, 0, 1) is scaled to (0, 0, 2), turned by 90 degrees to (2, 0, 0) and moved by 10,
  // giving x = 12.
  ExpectNear(child->transform().position(), {12, 0, 0});
  ExpectNear(child->transform().forward(), Vec3::Right());
  ExpectNear(parent->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
  child->transform().SetPosition({10, 4, 0});
  // The world offset from the parent is (0, 4, 0), and the parent's scale of 2 halves it.
  ExpectNear(child->transform().localPosition(), {0, 2, 0});
  ExpectNear(child->transform().lossyScale(), {2, 2, 2});
}

// World values are cached: every write above a part, at any depth, and every
// change of parent must show in the part's next read.
TEST_F(TransformTest, CachedWorldValuesFollowWritesAboveAndReparenting) {
  GameObject* root = GameObject::Create("Root");
  GameObject* middle = ActiveScene().CreateObject("M", root);
  GameObject* leaf = ActiveScene().CreateObject("L", middle);
  leaf->transform().SetLocalPosition({0, 0, 1});
  ExpectNear(leaf->transform().position(), {0, 0, 1});
  root->transform().SetPosition({5, 0, 0});
  ExpectNear(leaf->transform().position(), {5, 0, 1});
  middle->transform().SetLocalRotation(Quat::Euler(0, 90, 0));
  root->transform().SetLocalScale({3, 3, 3});  // two writes before one read
  // The leaf's (0, 0, 1) turns to (1, 0, 0) under the middle, triples under the root and moves by
  // 5: 3 + 5 = 8. One more local unit adds 3, which gives the 11 below.
  ExpectNear(leaf->transform().position(), {8, 0, 0});
  ExpectNear(leaf->transform().TransformPoint({0, 0, 1}), {11, 0, 0});
  ExpectNear(leaf->transform().lossyScale(), {3, 3, 3});

  GameObject* other = GameObject::Create("Other");
  other->transform().SetPosition({0, 10, 0});
  leaf->SetParent(other, false);  // keeps its local pose under the new parent
  ExpectNear(leaf->transform().position(), {0, 10, 1});
  ExpectNear(leaf->transform().lossyScale(), Vec3::One());
  // Without the second argument the world position is kept. The middle's local position was zero,
  // so keeping that would have put it at the origin.
  middle->SetParent(nullptr);
  ExpectNear(middle->transform().position(), {5, 0, 0});
  root->transform().SetPosition({-5, 0, 0});  // no longer its parent
  ExpectNear(middle->transform().position(), {5, 0, 0});
}

// A write of the bits a transform holds already changes nothing, so the
// physics watcher is not told of it; any other bits are a change.
TEST_F(TransformTest, OnlyAWriteOfNewBitsTellsTheWatcher) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = ActiveScene().CreateObject("C", parent);
  MovedTransforms moved;
  child->transform().Watch(moved);
  ExpectNear(child->transform().position(), {0, 0, 0});  // as a watcher reads it first
  // The write goes to the parent, yet the watched child must be reported, as its world pose
  // changes too.
  parent->transform().SetPositionAndRotation({0, 2, 3}, Quat::Euler(0, 30, 0));
  ExpectNear(child->transform().position(), {0, 2, 3});
  EXPECT_FALSE(moved.empty());
  moved.Clear();

  parent->transform().SetPositionAndRotation({0, 2, 3}, Quat::Euler(0, 30, 0));
  parent->transform().SetLocalScale(Vec3::One());
  EXPECT_TRUE(moved.empty()) << "the pose it has";

  // -0 and 0 compare equal as floats, so only a comparison of bits notices this write.
  parent->transform().SetPosition({-0.0f, 2, 3});
  EXPECT_FALSE(moved.empty()) << "-0 is other bits than 0";
  EXPECT_TRUE(std::signbit(parent->transform().position().x));
  // The list is a local variable and the child outlives it, so the watch ends first.
  child->transform().Unwatch();
}

TEST_F(TransformTest, ZeroScaleDoesNotProduceNaN) {
  GameObject* o = GameObject::Create("Z");
  o->transform().SetLocalScale({0, 1, 1});
  // Undoing a scale of zero means dividing by zero, and infinity times zero is NaN. x is the axis
  // at risk.
  Vec3 p = o->transform().InverseTransformPoint({3, 3, 3});
  EXPECT_FALSE(std::isnan(p.x));
}
}  // namespace
