/*
 * Puts rays, lines, sphere casts and overlap checks straight to a physics world, using collider
 * and body handles and no game objects. The fixture places shapes with known faces, so an expected
 * distance follows from the gap between the start and the nearest surface. Queries must reflect
 * added, moved, disabled and removed colliders without a step in between. The later tests hand the
 * world removed handles and unusable numbers and check that what is already there stays intact.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "tests/engine/PhysicsFixture.h"

namespace engine {
namespace {

// Allows 2 mm of error where a query's answer is compared with exact geometry.
constexpr float kTol = 2e-3f;

bool AllFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Compares each axis on its own, so a failure names the one that is off.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = kTol) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Unit boxes straight ahead along +Z: a layer-3 box at 5, layer-0 boxes at 10
// and 15, and an Ignore Raycast box at 2 in front of them all.
class PhysicsRayLineTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    ignored = StaticBox({0, 0, 2}, Vec3::One(), kIgnoreRaycastLayer);
    layer3 = StaticBox({0, 0, 5}, Vec3::One(), 3);
    near0 = StaticBox({0, 0, 10});
    far0 = StaticBox({0, 0, 15});
  }
  ColliderId ignored, layer3, near0, far0;
};

TEST_F(PhysicsRayLineTest, RayStopsAtFirstColliderOnTheMask) {
  struct Case {
    std::uint32_t mask;
    ColliderId expected;
    float distance;
  };
  // Unit boxes have their near face half a metre before the centre: 5 - 0.5 = 4.5, 2 - 0.5 = 1.5
  // and 10 - 0.5 = 9.5. The default mask passes over the ignored box in front, while the mask of
  // all layers meets it first.
  const Case cases[] = {
      {kDefaultRaycastLayers, layer3, 4.5f},
      {kAllLayers, ignored, 1.5f},
      {kDefaultRaycastLayers & ~(1u << 3), near0, 9.5f},
      {1u << 3, layer3, 4.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    auto hit = world.Raycast({0, 0, 0}, {0, 0, 1}, kInfiniteDistance, c.mask);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, c.expected);
    EXPECT_NEAR(hit->distance, c.distance, kTol);
    ExpectNear(hit->point, {0, 0, c.distance});
    ExpectNear(hit->normal, {0, 0, -1});
    // These boxes were added without a body, so the hit must not name one.
    EXPECT_FALSE(hit->body);
  }
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, kInfiniteDistance, 1u << 7));
}

TEST_F(PhysicsRayLineTest, RayRespectsDistanceDirectionAndOrigin) {
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, 4.4f)) << "stops short of the first box";
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0})) << "zero direction";
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, -1})) << "pointing away";
  // A direction of length 7 gives the same 4.5, so distance is in metres and not in multiples of
  // the direction.
  auto unnormalised = world.Raycast({0, 0, 0}, {0, 0, 7});
  ASSERT_TRUE(unnormalised);
  EXPECT_NEAR(unnormalised->distance, 4.5f, kTol);
  // Starts at the centre of the layer-3 box, which is not reported; the next box along is.
  auto fromInside = world.Raycast({0, 0, 5}, {0, 0, 1});
  ASSERT_TRUE(fromInside) << "a ray starting inside a box passes out of it";
  EXPECT_EQ(fromInside->collider, near0);
}

// Each change builds on the one before: disabling the first box uncovers the one at 10, the far
// box then moves in front at 3, and a new one at 1 hides both. Removing those two leaves the box
// at 10 as the first again.
TEST_F(PhysicsRayLineTest, RaySeesChangesWithoutAStep) {
  world.SetColliderEnabled(layer3, false);
  auto hit = world.Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, near0) << "disabled colliders are invisible";

  world.SetColliderPose(far0, {{0, 0, 3}, {}, Vec3::One()});
  hit = world.Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, far0) << "moved collider is found at its new place";

  ColliderId added = StaticBox({0, 0, 1});
  hit = world.Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, added);

  world.RemoveCollider(added);
  world.RemoveCollider(far0);
  hit = world.Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, near0);
}

// Three hits and not four, because the default mask leaves out the ignored box. The farthest face
// is at 15 - 0.5 = 14.5.
TEST_F(PhysicsRayLineTest, RaycastAllListsEveryColliderNearestFirst) {
  auto hits = world.RaycastAll({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider, layer3);
  EXPECT_EQ(hits[1].collider, near0);
  EXPECT_EQ(hits[2].collider, far0);
  EXPECT_NEAR(hits[2].distance, 14.5f, kTol);
}

TEST_F(PhysicsFixture, LinecastIsBlockedOnlyByWhatLiesBetween) {
  // The wall is 0.2 thick, so its near face is at 5 - 0.1 = 4.9, and it ends at x = 2, which is
  // why the line at x = 3 passes it.
  ColliderId wall = StaticBox({0, 1, 5}, {4, 4, 0.2f});
  auto blocked = world.Linecast({0, 1, 0}, {0, 1, 10});
  ASSERT_TRUE(blocked);
  EXPECT_EQ(blocked->collider, wall);
  EXPECT_NEAR(blocked->distance, 4.9f, kTol);
  EXPECT_FALSE(world.Linecast({0, 1, 0}, {0, 1, 4.8f})) << "ends before the wall";
  EXPECT_FALSE(world.Linecast({3, 1, 0}, {3, 1, 10})) << "passes beside the wall";
  EXPECT_FALSE(world.Linecast({0, 1, 0}, {0, 1, 0})) << "zero length";
}

TEST_F(PhysicsFixture, SphereCastFindsABoxTheRayMisses) {
  // The box's nearest edge is 0.3 m beside the ray line.
  ColliderId box = StaticBox({0.8f, 0, 10});
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}));
  EXPECT_FALSE(world.SphereCast({0, 0, 0}, 0.25f, {0, 0, 1}));
  // With the edge 0.3 to the side and a radius of 0.5, the centre is √(0.5² - 0.3²) = 0.4 short of
  // the edge at contact, so 9.5 - 0.4 = 9.1. A radius of 0.25 is less than 0.3 and misses.
  auto hit = world.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, box);
  // The sphere meets the edge x = 0.3, z = 9.5 when its centre is at z = 9.1
  // (Bullet rounds box edges by a few centimetres).
  EXPECT_NEAR(hit->distance, 9.1f, 0.03f);
  ExpectNear(hit->point, {0.3f, 0, 9.5f}, 0.03f);
  EXPECT_FALSE(world.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 9.0f)) << "not far enough";
  EXPECT_FALSE(world.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, kInfiniteDistance, 1u << 4)) << "masked out";
}

TEST_F(PhysicsFixture, SphereCastDistanceIsTravelOfTheCentreAndSkipsStartOverlaps) {
  ColliderId floor = StaticBox({0, -0.5f, 0}, {20, 1, 20});
  ColliderId wall = StaticBox({0, 1, 6}, {20, 2, 1});
  // The sphere's lowest point is at 0.4 - 0.5 = -0.1, already inside the floor, whose top is at 0.
  // The wall's face is at 5.5, so the centre travels 5.5 - 0.5 = 5.0 before contact.
  auto hit = world.SphereCast({0, 0.4f, 0}, 0.5f, {0, 0, 2});
  ASSERT_TRUE(hit) << "the floor the sphere starts on is not reported";
  EXPECT_EQ(hit->collider, wall);
  EXPECT_NEAR(hit->distance, 5.0f, kTol);
  ExpectNear(hit->normal, {0, 0, -1});
  // Starts clear of the floor this time, so the floor is reported: the centre goes from 3 down to
  // 0.5.
  auto down = world.SphereCast({0, 3, 0}, 0.5f, {0, -1, 0});
  ASSERT_TRUE(down);
  EXPECT_EQ(down->collider, floor);
  EXPECT_NEAR(down->distance, 2.5f, kTol);
}

TEST_F(PhysicsFixture, OverlapSphereListsExactlyTheShapesWithinTheRadius) {
  // The corner case works out as 1.6 - 0.25 = 1.35 on each axis, and 1.35 * √2 ≈ 1.91 is within 2.
  // The box placed at 1.8 gives 1.55 * √2 ≈ 2.19 and stays out, though its faces are nearer than 2
  // along each axis.
  std::vector<ColliderId> inside{
      StaticBox({0, 0, 0}, {10, 0.2f, 10}),                             // holds the centre
      StaticBox({2.4f, 0, 0}),                                          // face at 1.9
      Static(ColliderShape::Capsule({}, 0.5f, 4.0f, 0), {0, 0, 2.4f}),  // side at 1.9
      StaticBox({1.6f, 1.6f, 0}, {0.5f, 0.5f, 0.5f}),                   // corner at 1.91
  };
  StaticBox({1.8f, 1.8f, 0}, {0.5f, 0.5f, 0.5f});         // corner at 2.19
  Static(ColliderShape::Sphere({}, 1.0f), {0, 3.1f, 0});  // surface at 2.1
  // Close enough to be listed, so only its disabled state keeps it out.
  ColliderId disabled = Static(ColliderShape::Sphere({}, 1.0f), {0, -1, 0});
  world.SetColliderEnabled(disabled, false);
  ColliderId otherLayer = StaticBox({0, 0, -1}, Vec3::One(), 5);

  // The results are expected in id order, so the list is sorted the same way before the two are
  // compared.
  std::sort(inside.begin(), inside.end());
  EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 2.0f, kAllLayers & ~(1u << 5)), inside);
  EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 2.0f, 1u << 5), std::vector<ColliderId>{otherLayer});
  // A negative radius matches nothing, even with a box around the centre.
  EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, -1.0f).empty());
}

TEST_F(PhysicsFixture, QueriesHitTriggers) {
  ColliderId zone = Static(ColliderShape::Box({}, {2, 2, 2}), {0, 0, 5}, 0, true);
  auto ray = world.Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(ray);
  EXPECT_EQ(ray->collider, zone);
  auto swept = world.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1});
  ASSERT_TRUE(swept);
  EXPECT_EQ(swept->collider, zone);
  EXPECT_EQ(world.OverlapSphere({0, 0, 5}, 0.1f), std::vector<ColliderId>{zone});
}

TEST_F(PhysicsFixture, QueriesNameTheHitColliderOfABody) {
  BodyId body = Body({0, 0, 10}, Kinematic());
  int frontTag = 0, backTag = 0;
  // Offsets are relative to the body at z = 10: the front box is centred at 8 with its face at
  // 7.5, and the ball at 12 with its surface at 11.5.
  ColliderId front = Attach(body, ColliderShape::Box({}, Vec3::One()), {0, 0, -2}, false, 1);
  ColliderId back = Attach(body, ColliderShape::Sphere({}, 0.5f), {0, 0, 2}, false, 4);
  // Attach takes no user pointer, so each description is read back, given its tag and stored
  // again. Only the addresses of the tags matter.
  for (auto [id, tag] : {std::pair{front, &frontTag}, std::pair{back, &backTag}}) {
    ColliderDesc desc = *world.GetCollider(id);
    desc.user = tag;
    world.UpdateCollider(id, desc);
  }

  auto hit = world.Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, front);
  EXPECT_EQ(hit->body, body);
  EXPECT_EQ(hit->user, &frontTag);
  EXPECT_NEAR(hit->distance, 7.5f, kTol);

  hit = world.Raycast({0, 0, 0}, {0, 0, 1}, kInfiniteDistance, 1u << 4);
  ASSERT_TRUE(hit) << "layers are per collider, even on one body";
  EXPECT_EQ(hit->collider, back);
  EXPECT_EQ(hit->user, &backTag);
  EXPECT_NEAR(hit->distance, 11.5f, kTol);

  // Comes from the far side, where the ball is met before the box.
  auto swept = world.SphereCast({0, 0, 20}, 0.2f, {0, 0, -1});
  ASSERT_TRUE(swept);
  EXPECT_EQ(swept->collider, back);

  EXPECT_EQ(world.OverlapSphere({0, 0, 12.2f}, 0.3f), std::vector<ColliderId>{back});

  world.SetBodyPose(body, {5, 0, 10}, {});
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1})) << "the body's colliders moved with it";
  EXPECT_TRUE(world.Raycast({5, 0, 0}, {0, 0, 1}));
}

TEST_F(PhysicsFixture, StaleHandlesAreHarmless) {
  ColliderId gone = StaticBox({0, 0, 5});
  world.RemoveCollider(gone);
  ColliderId reused = StaticBox({0, 0, 5});
  // The same index comes back, so the old handle has to be told apart by something other than its
  // slot.
  ASSERT_EQ(reused.index, gone.index) << "the slot is reused";
  EXPECT_FALSE(world.IsAlive(gone));
  EXPECT_FALSE(world.RemoveCollider(gone));
  // If either call reached the reused slot, the new box would vanish or move to z = 50. The ray
  // below proves that the calls had no effect.
  world.SetColliderEnabled(gone, false);
  world.SetColliderPose(gone, {{0, 0, 50}, {}, Vec3::One()});
  EXPECT_FALSE(world.GetCollider(gone));
  auto hit = world.Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, reused);

  BodyId body = Body({0, 0, 0});
  world.RemoveBody(body);
  world.AddForce(body, {0, 100, 0});
  world.SetBodyPose(body, {1, 1, 1}, {});
  EXPECT_FALSE(world.IsAlive(body));
  // A removed body reads as standing still, whatever was asked of it after its removal.
  EXPECT_EQ(world.Velocity(body), Vec3::Zero());
  ColliderId orphan = Attach(body, ColliderShape::Sphere({}, 0.5f), {0, 0, 20});
  EXPECT_FALSE(world.GetCollider(orphan)->body) << "a dead body makes a static collider";
  Steps(1);
}

TEST_F(PhysicsFixture, BadNumbersAreRefusedOrReplaced) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  ColliderDesc desc;
  // One bad number of each kind: not a number, negative and zero. The ray below finds the top at 5
  // - 4 = 1, so the height of -2 was taken as 2.
  desc.shape = ColliderShape::Box({}, {nan, -2, 0});
  // Every part of the pose is unusable: the position and scale contain NaN, and a quaternion of
  // all zeros is no rotation. Each is replaced by its neutral value.
  desc.pose = {{nan, 0, 0}, {0, 0, 0, 0}, {1, nan, 1}};
  // Layers are bits of a 32-bit mask, so 40 cannot be one. The collider goes to layer 0 and the
  // log says so.
  desc.layer = 40;
  ColliderId odd = world.AddCollider(desc);
  ColliderDesc stored = *world.GetCollider(odd);
  EXPECT_EQ(stored.pose, Pose{}) << "origin, identity, unit scale";
  EXPECT_EQ(stored.layer, 0u);
  EXPECT_TRUE(Log::Contains("layer 40"));
  auto hit = world.Raycast({0, 5, 0}, {0, -1, 0});
  ASSERT_TRUE(hit) << "the box keeps a usable size";
  EXPECT_NEAR(hit->distance, 4.0f, kTol);

  BodyId body = Ball({0, 10, 0});
  world.SetBodyPose(body, {nan, 0, 0}, {});
  world.AddForce(body, {nan, 0, 0});
  world.SetVelocity(body, {0, nan, 0});
  world.AddExplosionForce(body, nan, {}, 5);
  Steps(1);
  EXPECT_TRUE(AllFinite(world.BodyPosition(body)));
  // One step of gravity lowers the ball by only 9.81 * 0.02² ≈ 0.004, within the tolerance, so
  // none of the bad calls moved it.
  EXPECT_NEAR(world.BodyPosition(body).y, 10.0f, 0.01f);

  EXPECT_FALSE(world.Raycast({nan, 0, 0}, {0, -1, 0}));
  EXPECT_FALSE(world.Raycast({0, 5, 0}, {0, -1, 0}, nan));
  // An infinite radius is refused just like NaN, and the query finds nothing.
  EXPECT_FALSE(world.SphereCast({0, 5, 0}, kInfiniteDistance, {0, -1, 0}));
  EXPECT_TRUE(world.OverlapSphere({0, nan, 0}, 1.0f).empty());
}

TEST_F(PhysicsFixture, RemovingABodyLeavesItsCollidersWhereTheyWere) {
  BodyId body = Body({0, 0, 10}, Kinematic());
  ColliderId box = Attach(body, ColliderShape::Box({}, Vec3::One()), {0, 0, 2});
  world.SetBodyPose(body, {3, 0, 10}, Quat::AngleAxis(90, Vec3::Up()));
  // The box was stored as an offset from the body, so its place has to be turned into a world pose
  // as the body goes.
  world.RemoveBody(body);
  // The offset (0, 0, 2) turned a quarter about Y is (2, 0, 0): the box sits at x = 5.
  auto hit = world.Raycast({10, 0, 10}, {-1, 0, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, box);
  EXPECT_FALSE(hit->body);
  // The box at x = 5 has its near face at 5.5, and 10 - 5.5 = 4.5.
  EXPECT_NEAR(hit->distance, 4.5f, kTol);
}

}  // namespace
}  // namespace engine
