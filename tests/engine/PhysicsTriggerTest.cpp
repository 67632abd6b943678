/*
 * Moves a ball in and out of a trigger box and checks which Enter, Stay and Exit events the
 * physics world reports. A test sets a pose, runs one step and compares the phases of the events
 * that step left in the world, which the next step replaces. Other cases disable, remove or ignore
 * colliders, pair statics with moving bodies, and drop a crate that carries a sensor.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/PhysicsFixture.h"

namespace engine {
namespace {

using Phases = std::vector<TriggerPhase>;
constexpr TriggerPhase kEnter = TriggerPhase::Enter;
constexpr TriggerPhase kStay = TriggerPhase::Stay;
constexpr TriggerPhase kExit = TriggerPhase::Exit;

// A static 2 m trigger box at the origin and a kinematic ball the test moves.
class PhysicsTriggerTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    ColliderDesc desc;
    desc.shape = ColliderShape::Box({}, {2, 2, 2});
    desc.isTrigger = true;
    desc.user = &triggerTag;
    zone = world.AddCollider(desc);
    mover = Body({-3, 0, 0}, Kinematic());
    ball = Attach(mover, ColliderShape::Sphere({}, 0.5f));
    // The description is read back and written again so that the tag is added while the shape and
    // other settings stay.
    ColliderDesc ballDesc = *world.GetCollider(ball);
    ballDesc.user = &ballTag;
    world.UpdateCollider(ball, ballDesc);
  }
  Phases StepPhases() {
    world.Step(kStep);
    Phases phases;
    for (const TriggerEvent& e : world.TriggerEvents()) phases.push_back(e.phase);
    return phases;
  }

  int triggerTag = 0, ballTag = 0;
  ColliderId zone, ball;
  BodyId mover;
};

TEST_F(PhysicsTriggerTest, EnterStayExitFollowAMovingBody) {
  // With box faces at -1 and 1 and a radius of 0.5, the two overlap while the ball's centre is
  // within 1.5 of the origin: -2 is still outside, -1 to 1 are inside, and 2 is out again, which
  // gives the one Exit.
  const float xs[] = {-2, -1, 0, 1, 2, 3};
  const Phases expected[] = {{}, {kEnter}, {kStay}, {kStay}, {kExit}, {}};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(xs[i]);
    world.SetBodyPose(mover, {xs[i], 0, 0}, {});
    EXPECT_EQ(StepPhases(), expected[i]);
    for (const TriggerEvent& e : world.TriggerEvents()) {
      EXPECT_EQ(e.trigger, zone);
      EXPECT_EQ(e.other, ball);
      EXPECT_EQ(e.triggerUser, &triggerTag);
      EXPECT_EQ(e.otherUser, &ballTag);
    }
  }
}

TEST_F(PhysicsTriggerTest, NoStepMeansNoEvents) {
  world.SetBodyPose(mover, {0, 0, 0}, {});
  EXPECT_TRUE(world.TriggerEvents().empty());
  world.Step(0.0f);
  world.Step(-kStep);
  EXPECT_TRUE(world.TriggerEvents().empty()) << "refused steps run nothing";
  EXPECT_TRUE(Log::Contains("Step needs a positive finite dt"));
  // Enter rather than Stay shows that the refused steps recorded no pair.
  EXPECT_EQ(StepPhases(), Phases{kEnter});
  EXPECT_EQ(world.TriggerEvents().size(), 1u) << "events stay until the next step";
}

TEST_F(PhysicsTriggerTest, DisablingEitherSideEndsTheContactWithAnExit) {
  for (ColliderId disabled : {ball, zone}) {
    SCOPED_TRACE(disabled == ball ? "ball" : "zone");
    world.SetBodyPose(mover, {0, 0, 0}, {});
    EXPECT_EQ(StepPhases(), Phases{kEnter});
    world.SetColliderEnabled(disabled, false);
    Phases exit = StepPhases();
    EXPECT_EQ(exit, Phases{kExit});
    if (!exit.empty()) {
      EXPECT_EQ(world.TriggerEvents()[0].other, ball);
    }
    EXPECT_EQ(StepPhases(), Phases{});
    world.SetColliderEnabled(disabled, true);
    // The ball leaves and one step runs so that the next pass starts without a contact; otherwise
    // its first step could not report Enter.
    world.SetBodyPose(mover, {-3, 0, 0}, {});
    Steps(1);
  }
}

TEST_F(PhysicsTriggerTest, RemovingAColliderDropsItsPairsSilently) {
  world.SetBodyPose(mover, {0, 0, 0}, {});
  EXPECT_EQ(StepPhases(), Phases{kEnter});
  world.RemoveCollider(ball);
  EXPECT_TRUE(world.TriggerEvents().empty()) << "this step's events no longer name it";
  EXPECT_EQ(StepPhases(), Phases{});
  // A newcomer in the same slot starts afresh.
  ColliderId newcomer = Attach(mover, ColliderShape::Sphere({}, 0.5f));
  // A pair still remembered from the removed ball would show up here as Stay.
  EXPECT_EQ(StepPhases(), Phases{kEnter});
  EXPECT_EQ(world.TriggerEvents()[0].other, newcomer);
}

TEST_F(PhysicsTriggerTest, IgnoredPairsProduceNoEvents) {
  world.IgnoreCollision(zone, ball);
  world.SetBodyPose(mover, {0, 0, 0}, {});
  EXPECT_EQ(StepPhases(), Phases{});
  world.IgnoreCollision(zone, ball, false);
  EXPECT_EQ(StepPhases(), Phases{kEnter});
}

TEST_F(PhysicsTriggerTest, PairsNeedABodyOnOneSide) {
  Static(ColliderShape::Box({}, Vec3::One()), {0, 0, 0});          // static in static trigger
  Static(ColliderShape::Sphere({}, 0.5f), {0.5f, 0, 0}, 0, true);  // two static triggers
  EXPECT_EQ(StepPhases(), Phases{});

  // A trigger carried by a body pairs with static solids and static triggers.
  BodyId carrier = Body({0.5f, 0, 0}, Kinematic());
  Attach(carrier, ColliderShape::Sphere({}, 0.2f), {}, true);
  // The carried sphere overlaps the zone, the static box and the static trigger, one Enter for
  // each. The extra parentheses keep the commas in the braces from splitting the macro arguments.
  EXPECT_EQ(StepPhases(), (Phases{kEnter, kEnter, kEnter}));
}

TEST_F(PhysicsTriggerTest, EventsComeInPairOrder) {
  std::vector<ColliderId> others{ball};
  for (float z : {0.5f, -0.5f}) {
    BodyId body = Body({0, 0, z}, Kinematic());
    others.push_back(Attach(body, ColliderShape::Sphere({}, 0.3f)));
  }
  world.SetBodyPose(mover, {0, 0, 0}, {});
  world.Step(kStep);
  const auto& events = world.TriggerEvents();
  ASSERT_EQ(events.size(), 3u);
  // The order follows when the colliders were added, ball first, and not their z positions 0, 0.5
  // and -0.5.
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(events[i].other, others[i]);
}

TEST_F(PhysicsFixture, TriggerOnAFallingBodyEntersAStaticCollider) {
  StaticBox({0, -0.5f, 0}, {10, 1, 10});
  BodyId crate = Body({0, 3, 0});
  Attach(crate, ColliderShape::Box({}, Vec3::One()));
  // The sensor reaches 0.3 below the crate's bottom face, so it meets the floor, whose top is at y
  // = 0, before the crate does.
  ColliderId sensor = Attach(crate, ColliderShape::Sphere({0, -0.5f, 0}, 0.3f), {}, true);
  int entered = 0;
  for (int i = 0; i < 100; ++i) {
    world.Step(kStep);
    for (const TriggerEvent& e : world.TriggerEvents()) {
      EXPECT_EQ(e.trigger, sensor);
      entered += e.phase == TriggerPhase::Enter;
    }
  }
  EXPECT_EQ(entered, 1);
  EXPECT_NEAR(world.BodyPosition(crate).y, 0.5f, 0.05f) << "the trigger does not hold the crate up";
}

}  // namespace
}  // namespace engine
