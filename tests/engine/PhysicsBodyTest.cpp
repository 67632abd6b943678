/*
 * Checks how bodies move in the physics world: gravity, forces and torques, explosions, ignored
 * pairs, kinematic pushing, sleeping and changes of settings. Each test builds bodies through the
 * fixture, queues a change on the world and advances it with Steps, at 0.02 s a step, before
 * reading poses and velocities back. Forces act only in the next step, so a reading taken before
 * it still shows the old state. Expected values are worked out by hand, with tolerances wide
 * enough for contacts to settle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/engine/PhysicsFixture.h"

namespace engine {
namespace {

TEST_F(PhysicsFixture, GravityDropsOnlyDynamicBodiesThatUseIt) {
  BodyId falling = Ball({0, 10, 0});
  BodyId floating = Ball({5, 10, 0}, Floating());
  BodyId kinematic = Ball({10, 10, 0}, Kinematic());
  Steps(50);
  // One second of semi-implicit Euler steps: v = g t, drop = g dt² n(n+1)/2.
  EXPECT_NEAR(world.Velocity(falling).y, -9.81f, 1e-3f);
  // About 5.003 m rather than the 4.905 m of the exact formula, since each step moves the ball
  // with the speed it has just gained.
  EXPECT_NEAR(world.BodyPosition(falling).y, 10 - 9.81f * kStep * kStep * 50 * 51 / 2, 1e-3f);
  EXPECT_EQ(world.BodyPosition(floating), (Vec3{5, 10, 0}));
  EXPECT_EQ(world.BodyPosition(kinematic), (Vec3{10, 10, 0}));
  // The last step moved the ball 0.2 m: queries must see it where it is now.
  float underside = world.BodyPosition(falling).y - 0.45f;
  // The ray passes 0.45 m below the centre of a ball of radius 0.5. One step earlier the ball was
  // about 0.2 m higher and its lowest point was above this line, so an outdated position would
  // give a miss.
  auto hit = world.Raycast({-5, underside, 0}, {1, 0, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, falling);
}

TEST_F(PhysicsFixture, ForceModesChangeVelocityAsDocumented) {
  struct Case {
    ForceMode mode;
    float amount;  // along +X, on a 2 kg body, for one 0.02 s step
    float speed;
  };
  // Impulse divides by mass: 2 / 2 = 1 m/s. VelocityChange ignores mass: 2 m/s. Force uses mass
  // and time: 100 * 0.02 / 2 = 1 m/s. Acceleration uses time alone: 50 * 0.02 = 1 m/s.
  const Case cases[] = {
      {ForceMode::Impulse, 2.0f, 1.0f},
      {ForceMode::VelocityChange, 2.0f, 2.0f},
      {ForceMode::Force, 100.0f, 1.0f},
      {ForceMode::Acceleration, 50.0f, 1.0f},
  };
  BodySettings settings = Floating();
  settings.mass = 2.0f;
  float z = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // Each case gets a fresh ball 5 m further along, so the earlier ones, still drifting, do not
    // touch it.
    BodyId body = Ball({0, 0, z += 5}, settings);
    world.AddForce(body, {c.amount, 0, 0}, c.mode);
    EXPECT_EQ(world.Velocity(body), Vec3::Zero()) << "applied by the next step";
    Steps(1);
    EXPECT_NEAR(world.Velocity(body).x, c.speed, 1e-4f);
    Steps(1);
    EXPECT_NEAR(world.Velocity(body).x, c.speed, 1e-4f) << "applied once";
  }
}

TEST_F(PhysicsFixture, TorquesSpinAboutTheRightAxisUpToTheCap) {
  BodyId body = Ball({0, 0, 0}, Floating());
  Quat turned = Quat::AngleAxis(90, Vec3::Up());
  // With the body turned, its own X axis no longer matches the world's, so a torque wrongly taken
  // in world space would fail the checks below.
  world.SetBodyPose(body, {}, turned);
  world.AddRelativeTorque(body, {2, 0, 0}, ForceMode::VelocityChange);
  Steps(1);
  Vec3 spin = world.AngularVelocity(body);
  Vec3 axis = turned * Vec3{1, 0, 0};
  // The dot product measures the spin about the expected axis, and the cross product whatever spin
  // is left about others.
  EXPECT_NEAR(Vec3::Dot(spin, axis), 2.0f, 1e-3f);
  EXPECT_NEAR(Vec3::Cross(spin, axis).Magnitude(), 0.0f, 1e-3f);

  // Far above the cap, and added to the 2 rad/s already there. The cap holds for the length of the
  // combined spin, not for each axis.
  world.AddTorque(body, {0, 100, 0}, ForceMode::VelocityChange);
  Steps(1);
  EXPECT_NEAR(world.AngularVelocity(body).Magnitude(), 7.0f, 1e-3f) << "default cap of 7 rad/s";

  BodyId pushed = Ball({10, 0, 0}, Floating());
  // The push acts 0.5 m to the +X side of the centre, so its torque is (0.5, 0, 0) x (0, 0, 1) =
  // (0, -0.5, 0). The offset adds spin without taking anything from the linear speed.
  world.AddForceAtPosition(pushed, {0, 0, 1}, {10.5f, 0, 0}, ForceMode::Impulse);
  Steps(1);
  EXPECT_NEAR(world.Velocity(pushed).z, 1.0f, 1e-4f);
  EXPECT_LT(world.AngularVelocity(pushed).y, -0.1f) << "offset push along +Z at +X spins about -Y";
}

TEST_F(PhysicsFixture, ExplosionPushesNearerBodiesHarderAndNothingBeyondItsRadius) {
  // Balls of radius 0.5 at 2, 4 and 8 m: nearest points 1.5, 3.5 and 7.5 m
  // from a blast of radius 6, so strengths 0.75, 0.4167 and none.
  BodyId near = Ball({2, 0, 0}, Floating());
  BodyId mid = Ball({0, 0, -4}, Floating());
  BodyId far = Ball({-8, 0, 0}, Floating());
  for (BodyId body : {near, mid, far})
    world.AddExplosionForce(body, 10.0f, {0, 0, 0}, 6.0f, 0.0f, ForceMode::Impulse);
  Steps(1);
  EXPECT_NEAR(world.Velocity(near).x, 7.5f, 1e-3f);
  EXPECT_NEAR(world.Velocity(mid).z, -10.0f * (1 - 3.5f / 6), 1e-3f);
  EXPECT_EQ(world.Velocity(far), Vec3::Zero());

  world.AddExplosionForce(far, 10.0f, {0, 0, 0}, 0.0f, 0.0f, ForceMode::Impulse);
  Steps(1);
  EXPECT_NEAR(world.Velocity(far).x, -10.0f, 1e-3f) << "radius 0: full force at any distance";

  BodyId lifted = Ball({0, 0, 20}, Floating());
  // Strength is measured from the real blast point: the ball's near side is 1.5 m away, so 10 * (1
  // - 1.5 / 5) = 7 m/s. The 2 m only changes the direction, which runs from (0, -2, 18) to (0, 0,
  // 20), with equal parts up and forward.
  world.AddExplosionForce(lifted, 10.0f, {0, 0, 18}, 5.0f, 2.0f, ForceMode::Impulse);
  Steps(1);
  Vec3 v = world.Velocity(lifted);
  EXPECT_NEAR(v.Magnitude(), 10.0f * (1 - 1.5f / 5), 1e-3f);
  EXPECT_NEAR(v.y, v.z, 1e-3f) << "the blast point is lowered by 2 m, so the push is 45° up";
}

TEST_F(PhysicsFixture, IgnoredCollidersPassThroughEachOther) {
  ColliderId floor = StaticBox({0, -0.5f, 0}, {20, 1, 20});
  BodyId resting = Body({0, 1, 0});
  ColliderId restingBox = Attach(resting, ColliderShape::Box({}, Vec3::One()));
  BodyId ghost = Body({3, 1, 0});
  ColliderId ghostBox = Attach(ghost, ColliderShape::Box({}, Vec3::One()));
  world.IgnoreCollision(floor, ghostBox);
  // Asked with the two colliders swapped, since the pair has no order.
  EXPECT_TRUE(world.IsIgnoringCollision(ghostBox, floor));
  Steps(60);
  EXPECT_NEAR(world.BodyPosition(resting).y, 0.5f, 0.05f);
  EXPECT_LT(world.BodyPosition(ghost).y, -2.0f);
  // By now the box rests on the floor, so this has to break a contact that already exists, not
  // just prevent a new one.
  world.IgnoreCollision(restingBox, floor);
  Steps(30);
  EXPECT_LT(world.BodyPosition(resting).y, -0.5f) << "an existing contact ends too";

  // Bodies ignoring each other stack into one another; undoing restores contact.
  BodyId lower = Body({5, 0.5f, 0});
  ColliderId lowerBox = Attach(lower, ColliderShape::Box({}, Vec3::One()));
  BodyId upper = Body({5, 2.0f, 0});
  ColliderId upperBox = Attach(upper, ColliderShape::Box({}, Vec3::One()));
  // Ignoring applies to this pair only. Both boxes still meet the floor, so the upper one sinks
  // through the lower and ends at the same height, 0.5.
  world.IgnoreCollision(lowerBox, upperBox);
  Steps(60);
  EXPECT_NEAR(world.BodyPosition(upper).y, 0.5f, 0.05f);
  world.IgnoreCollision(lowerBox, upperBox, false);
  EXPECT_FALSE(world.IsIgnoringCollision(lowerBox, upperBox));
  // The boxes overlap at this point, so the upper one is lifted clear first. It then lands on top
  // of the lower, at 1 + 0.5 = 1.5 m.
  world.SetBodyPose(upper, {5, 2.0f, 0}, {});
  Steps(60);
  EXPECT_NEAR(world.BodyPosition(upper).y, 1.5f, 0.05f);
}

TEST_F(PhysicsFixture, KinematicBodiesPushDynamicOnesAndIgnoreForces) {
  BodyId crate = Body({0, 0, 0}, Floating());
  Attach(crate, ColliderShape::Box({}, Vec3::One()));
  BodyId pusher = Body({-1.2f, 0, 0}, Kinematic());
  Attach(pusher, ColliderShape::Box({}, Vec3::One()));
  // Neither this push nor the velocity set next may move a kinematic body, which the unchanged
  // height confirms at the end.
  world.AddForce(pusher, {0, 1000, 0}, ForceMode::VelocityChange);
  world.SetVelocity(pusher, {0, 50, 0});
  // Moving 0.04 m in each 0.02 s step gives 2 m/s. The pusher closes a 0.2 m gap and stops at x =
  // -0.2 with its front face at 0.3, so the crate's centre is driven to about 0.8.
  for (int i = 1; i <= 25; ++i) {
    world.SetBodyPose(pusher, {-1.2f + 0.04f * i, 0, 0}, {});  // 2 m/s
    Steps(1);
  }
  EXPECT_NEAR(world.BodyPosition(pusher).y, 0.0f, 1e-6f);
  EXPECT_NEAR(world.Velocity(pusher).x, 2.0f, 1e-3f) << "derived from its motion";
  EXPECT_GT(world.BodyPosition(crate).x, 0.5f);
  EXPECT_GT(world.Velocity(crate).x, 1.0f);
}

TEST_F(PhysicsFixture, SleepingBodiesWakeForForcesAndVelocities) {
  ColliderId floor = StaticBox({0, -0.5f, 0}, {20, 1, 20});
  BodyId crate = Body({0, 0.5f, 0});
  Attach(crate, ColliderShape::Box({}, Vec3::One()));
  // Stops as soon as the crate sleeps and gives up after 500 steps, or 10 s. Each check below
  // needs a sleeping crate to start from, or it would prove nothing about waking.
  auto sleepSoon = [&] {
    for (int i = 0; i < 500 && !world.IsSleeping(crate); ++i) Steps(1);
    return world.IsSleeping(crate);
  };
  ASSERT_TRUE(sleepSoon());
  world.AddForce(crate, {0, 5, 0}, ForceMode::VelocityChange);
  Steps(1);
  EXPECT_GT(world.Velocity(crate).y, 4.0f);

  ASSERT_TRUE(sleepSoon());
  world.SetVelocity(crate, {3, 0, 0});
  Steps(1);
  // At 3 m/s one step covers 0.06 m. Asking for half of that leaves room for friction but still
  // needs movement in the very first step.
  EXPECT_GT(world.BodyPosition(crate).x, 0.03f);

  ASSERT_TRUE(sleepSoon());
  // Nothing touches the crate itself here: the wake-up has to come from the removal of what it
  // rests on.
  world.RemoveCollider(floor);
  Steps(20);
  EXPECT_LT(world.BodyPosition(crate).y, 0.0f) << "losing its support wakes it";
}

// Waking what a moved object touches takes one path with a few dynamic
// bodies and another with many: both, with far-off floating balls added and
// one of them removed again before the moves.
class SleeperWakeTest : public PhysicsFixture, public ::testing::WithParamInterface<int> {};

TEST_P(SleeperWakeTest, SleepersWakeWhenWhatHoldsThemMovesOrGoes) {
  std::vector<BodyId> farOff;
  // The balls hang 2 m apart and far from the stacks, so they never touch anything and serve only
  // to raise the number of dynamic bodies.
  for (int i = 0; i < GetParam(); ++i) farOff.push_back(Ball({100.0f + 2.0f * i, 0, 100}, Floating()));
  ColliderId floor = StaticBox({0, -0.5f, 0}, {20, 1, 20});
  auto crate = [&](Vec3 position) {
    BodyId body = Body(position);
    Attach(body, ColliderShape::Box({}, Vec3::One()));
    return body;
  };
  // Built without the helper because the collider's id is needed later to remove it while the body
  // stays.
  BodyId removedBase = Body({-3, 0.5f, 0});
  ColliderId removedBox = Attach(removedBase, ColliderShape::Box({}, Vec3::One()));
  BodyId topA = crate({-3, 1.5f, 0});
  BodyId movedBase = crate({3, 0.5f, 0}), topB = crate({3, 1.5f, 0});
  // Only the top boxes are watched, since they are the ones that must be woken by a change to
  // something else.
  auto allAsleep = [&] {
    for (int i = 0; i < 500 && !(world.IsSleeping(topA) && world.IsSleeping(topB)); ++i) Steps(1);
    return world.IsSleeping(topA) && world.IsSleeping(topB);
  };
  ASSERT_TRUE(allAsleep());

  if (!farOff.empty()) world.RemoveBody(farOff.front());
  world.RemoveCollider(removedBox);
  // The base jumps 5 m aside but stays on the floor, leaving topB with nothing under it.
  world.SetBodyPose(movedBase, {8, 0.5f, 0}, {});
  Steps(50);
  EXPECT_NEAR(world.BodyPosition(topA).y, 0.5f, 0.05f) << "fell once its base lost its collider";
  EXPECT_NEAR(world.BodyPosition(topB).y, 0.5f, 0.05f) << "fell once its base was moved away";

  ASSERT_TRUE(allAsleep());
  // The floor's top drops from 0 to -2, so a box resting on it settles with its centre at -1.5.
  world.SetColliderPose(floor, {{0, -2.5f, 0}, {}, Vec3::One()});
  Steps(50);
  EXPECT_NEAR(world.BodyPosition(topA).y, -1.5f, 0.05f) << "followed the floor down";
  // Starts at 1 because the first ball was removed above and its id no longer names a body. The
  // rest must not have been disturbed.
  for (size_t i = 1; i < farOff.size(); ++i) EXPECT_EQ(world.BodyPosition(farOff[i]).y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(FewOrManyDynamicBodies, SleeperWakeTest, ::testing::Values(0, 80));

TEST_F(PhysicsFixture, SettingsSwitchBetweenKinematicAndDynamic) {
  BodyId body = Ball({0, 5, 0}, Kinematic());
  Steps(10);
  EXPECT_EQ(world.BodyPosition(body).y, 5.0f);
  BodySettings settings = world.GetBodySettings(body);
  settings.isKinematic = false;
  settings.mass = -3;  // falls back to 1 kg
  world.SetBodySettings(body, settings);
  EXPECT_EQ(world.GetBodySettings(body).mass, 1.0f);
  EXPECT_TRUE(Log::Contains("mass"));
  Steps(10);
  // Ten steps of free fall drop the ball about 0.22 m, to roughly 4.78.
  EXPECT_LT(world.BodyPosition(body).y, 4.9f);
  settings.isKinematic = true;
  // The ball is falling at nearly 2 m/s here. Turning kinematic has to discard that speed, or it
  // would drift on from the held height.
  world.SetBodySettings(body, settings);
  float held = world.BodyPosition(body).y;
  Steps(10);
  EXPECT_EQ(world.BodyPosition(body).y, held);
  EXPECT_EQ(world.Velocity(body), Vec3::Zero());
}

}  // namespace
}  // namespace engine
