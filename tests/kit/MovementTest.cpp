#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "kit/camera/AimController.h"
#include "kit/inventory/WeaponSlot.h"
#include "tests/kit/PlayerFixture.h"

using namespace kit;
using engine::Vec3;

namespace {

class MovementTest : public kittest::PlayerFixture {
 protected:
  // A failed spawn is fatal here, so the test body, which uses body() and player() unchecked, does
  // not run. The short run lets the player settle on the floor first.
  void SetUp() override {
    Floor();
    ASSERT_TRUE(SpawnPlayer({0, 0, 0}));
    RunSeconds(0.2f);
  }
  // Leaves y out, so that falling does not count as walking speed: a velocity of (3, -5, 4) gives
  // 5.
  float PlanarSpeed() {
    Vec3 v = body()->velocity();
    return std::sqrt(v.x * v.x + v.z * v.z);
  }
};

TEST_F(MovementTest, StandsOnTheFloorAtRest) {
  EXPECT_TRUE(body()->grounded);
  EXPECT_FALSE(body()->moving);
  EXPECT_NEAR(Feet().y, 0, 0.03);
  EXPECT_EQ(body()->fallingDistance, 0);
}

TEST_F(MovementTest, WalksForwardAtWalkingSpeed) {
  script().SetAxis(InputAxis::Vertical, 1);
  RunSeconds(1);
  EXPECT_TRUE(body()->moving);
  EXPECT_FALSE(body()->sprint);
  EXPECT_FLOAT_EQ(body()->inputY, 1);
  EXPECT_NEAR(PlanarSpeed(), body()->walkSpeed, 0.05);
  EXPECT_GT(Feet().z, 3.5f);
  EXPECT_NEAR(Feet().x, 0, 1e-3);
}

TEST_F(MovementTest, SprintsForwardOnlyWhileTheSprintInputIsHeld) {
  script().SetAxis(InputAxis::Vertical, 1);
  script().Hold(InputAction::Sprint);
  const float start = engine::Time::time();
  RunSeconds(1);
  EXPECT_TRUE(body()->sprint);
  EXPECT_NEAR(PlanarSpeed(), body()->sprintSpeed, 0.05);
  // sprintSwitchTime is stamped at both ends of a sprint. The first stamp lies below start + 0.1
  // and the release comes at about start + 1, so the second must be more than 0.9 later.
  const float into = player()->inventory()->sprintSwitchTime;
  EXPECT_GE(into, start);
  EXPECT_LT(into, start + 0.1f) << "the sprint pose began with the sprint";
  script().Release(InputAction::Sprint);
  Run(2);
  EXPECT_FALSE(body()->sprint);
  EXPECT_GT(player()->inventory()->sprintSwitchTime, into + 0.9f) << "and ended with it";
}

TEST_F(MovementTest, ForwardSprintOnlyRefusesASidewaysSprint) {
  script().SetAxis(InputAxis::Horizontal, 1);
  script().Hold(InputAction::Sprint);
  RunSeconds(0.5f);
  EXPECT_TRUE(body()->moving);
  EXPECT_FALSE(body()->sprint);
  body()->forwardSprintOnly = false;
  RunSeconds(0.2f);
  EXPECT_TRUE(body()->sprint);
}

TEST_F(MovementTest, FiringCancelsTheSprintUntilSprintIsPressedAgain) {
  script().SetAxis(InputAxis::Vertical, 1);
  script().Hold(InputAction::Sprint);
  RunSeconds(0.3f);
  ASSERT_TRUE(body()->sprint);
  script().Hold(InputAction::Fire, 0.1);
  RunSeconds(0.3f);
  // The sprint input is still held here, so it is this flag that keeps the sprint off. The release
  // below clears it and gets frames of its own, as a release and a new hold within one frame could
  // pass unseen.
  EXPECT_TRUE(body()->cancelSprint);
  EXPECT_FALSE(body()->sprint);
  script().Release(InputAction::Sprint);
  Run(2);
  EXPECT_FALSE(body()->cancelSprint);
  script().Hold(InputAction::Sprint);
  Run(3);
  EXPECT_TRUE(body()->sprint);
}

TEST_F(MovementTest, CrouchLowersTheBodyAndTheEyeAndNeedsRoomToStand) {
  script().Press(InputAction::Crouch);
  RunSeconds(0.5f);
  EXPECT_TRUE(body()->crouched);
  EXPECT_FLOAT_EQ(body()->capsule()->height, body()->crouchingHeight);
  EXPECT_NEAR(body()->camMidHeight, body()->crouchingCamHeight, 1e-4);
  // The underside is at 1.55 - 0.1 = 1.45 m, above the crouched capsule but too low for a standing
  // one. It goes in after the crouch, or it would overlap the standing player.
  Box({0, 1.55f, 0}, {4, 0.2f, 4});  // a low ceiling over the crouched player
  script().Press(InputAction::Crouch);
  RunSeconds(0.2f);
  EXPECT_TRUE(body()->crouched);
  script().SetAxis(InputAxis::Vertical, 1);
  RunSeconds(0.2f);
  EXPECT_NEAR(PlanarSpeed(), body()->crouchSpeed, 0.05);
  RunSeconds(1.5f);  // out from under it
  script().Press(InputAction::Crouch);
  RunSeconds(0.2f);
  EXPECT_FALSE(body()->crouched);
  EXPECT_FLOAT_EQ(body()->capsule()->height, body()->standingHeight);
}

// Crouched, the sprint input does nothing: the player keeps the crouch and its speed.
TEST_F(MovementTest, NoSprintWhileCrouched) {
  script().Press(InputAction::Crouch);
  RunSeconds(0.5f);
  ASSERT_TRUE(body()->crouched);
  script().SetAxis(InputAxis::Vertical, 1);
  script().Hold(InputAction::Sprint);
  RunSeconds(0.5f);
  EXPECT_FALSE(body()->sprint);
  EXPECT_TRUE(body()->crouched);
  EXPECT_NEAR(PlanarSpeed(), body()->crouchSpeed, 0.05);
}

TEST_F(MovementTest, RisingFromProneLastsUntilTheEyeIsBackUp) {
  script().Press(InputAction::Prone);
  RunSeconds(1);
  EXPECT_TRUE(body()->prone);
  EXPECT_NEAR(body()->camMidHeight, body()->proneCamHeight, 1e-4);
  script().Press(InputAction::Jump);  // stands up instead of jumping
  // Three frames are enough to clear prone but too few for the eye to travel back up, which
  // exposes the state in between.
  Run(3);
  EXPECT_FALSE(body()->prone);
  EXPECT_TRUE(body()->risingFromProne);
  EXPECT_LT(body()->camMidHeight, body()->standingCamHeight);
  RunSeconds(1);
  EXPECT_FALSE(body()->risingFromProne);
  EXPECT_FLOAT_EQ(body()->camMidHeight, body()->standingCamHeight);
  EXPECT_TRUE(body()->grounded);
}

TEST_F(MovementTest, AJumpLeavesTheGroundAndLands) {
  script().Press(InputAction::Jump);
  RunSeconds(0.2f);
  EXPECT_TRUE(body()->jumping);
  EXPECT_FALSE(body()->grounded);
  EXPECT_GT(Feet().y, 0.5f);
  RunSeconds(1.5f);
  EXPECT_TRUE(body()->grounded);
  EXPECT_FALSE(body()->jumping);
  EXPECT_NEAR(Feet().y, 0, 0.03);
  EXPECT_EQ(player()->hitPoints, 100);
}

// A jump leaves the ground in the first fixed step after the key went down:
// within the very frame it was pressed in whenever that frame runs a fixed
// step, at 30, 60 and 144 frames a second alike, whatever the phase of the
// frames against the steps. A press that waited for a later step would lift
// the player a frame late at 60 and 144, and at 30 whenever a frame runs one
// step.
TEST_F(MovementTest, AJumpLeavesTheGroundInTheFirstFixedStepAfterThePress) {
  for (const float fps : {30.0f, 60.0f, 144.0f}) {
    int late = 0, presses = 0;
    for (int phase = 0; phase < 7; ++phase) {
      for (int i = 0; i < phase; ++i) engine_.Tick(1.0f / fps);  // a new phase against the steps
      ASSERT_TRUE(body()->grounded);
      const float rest = Feet().y;
      script().Press(InputAction::Jump);
      bool stepped = false;
      while (!stepped) {
        const double step = engine::Time::fixedTimeAsDouble();
        engine_.Tick(1.0f / fps);
        stepped = engine::Time::fixedTimeAsDouble() != step;
        if (!stepped) {
          EXPECT_EQ(Feet().y, rest) << "no step, no jump yet";
        }
      }
      ++presses;
      late += Feet().y < rest + 0.01f;
      for (int i = 0; i < static_cast<int>(1.5f * fps); ++i) engine_.Tick(1.0f / fps);  // land again
    }
    EXPECT_EQ(late, 0) << "jumps that left a step late at " << fps << " fps, of " << presses;
  }
}

// A player walking along a wall, touching it, rounds its end: wherever along
// the last few centimetres the walk starts, the contact with the wall's end
// never holds the player on the spot.
class WallEndTest : public kittest::PlayerFixture, public ::testing::WithParamInterface<float> {};

TEST_P(WallEndTest, AWalkAlongAWallRoundsItsEnd) {
  Floor();
  // A wall of Headquarters, where a walk to the hall's door once stood stuck:
  // its face at z = 16.8, its end at x = -4.8.
  Box({0, 2, 17}, {9.6f, 4, 0.4f});
  ASSERT_TRUE(SpawnPlayer({GetParam(), 0, 16.4f}, -64.7f));  // the body's 0.4 m radius on the face
  RunSeconds(0.3f);
  script().SetAxis(InputAxis::Vertical, 1);
  RunSeconds(0.5f);
  EXPECT_LT(Feet().x, -5.5f) << "past the end of the wall";
  EXPECT_GT(Feet().z, 16.8f) << "round it";
}

INSTANTIATE_TEST_SUITE_P(StartsAlongTheFace, WallEndTest,
                         ::testing::Values(-4.5f, -4.7f, -4.75f, -4.78f, -4.8f), [](const auto& info) {
                           return "X" + std::to_string(std::lround(-info.param * 100));
                         });

struct FallCase {
  const char* name;
  float height;
  float damage;
};

class FallDamageTest : public kittest::PlayerFixture, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallDamageTest, FallsHurtOnlyBeyondTheThreshold) {
  Floor();
  SpawnPlayer({0, GetParam().height, 0});
  Run(5);
  EXPECT_FALSE(body()->grounded);
  // fallingDistance is back at 0 after the landing, so its peak is gathered frame by frame. The
  // cap of 240 frames ends the loop for a player that finds no floor.
  float deepest = 0;
  for (int i = 0; i < 240 && !body()->grounded; ++i) {
    Run(1);
    deepest = std::max(deepest, body()->fallingDistance);
  }
  ASSERT_TRUE(body()->grounded);
  // The last reading in the air can fall short by almost a frame's travel: at 14 m/s a sixtieth of
  // a second covers 0.23 m, which the tolerance takes in.
  EXPECT_NEAR(deepest, GetParam().height, 0.35);  // the last frame before landing
  EXPECT_NEAR(100 - player()->hitPoints, GetParam().damage, 2);
  EXPECT_EQ(body()->fallingDistance, 0);
}

// From 6 m to 10 m the damage grows by 48, or 12 a metre; carried downwards, that line reaches
// zero at 4.5 m, well above the harmless 3 m drop. The last case leaves 34 hit points, so death
// does not cut the figure short.
INSTANTIATE_TEST_SUITE_P(Heights, FallDamageTest,
                         ::testing::Values(FallCase{"ThreeMetres", 3, 0}, FallCase{"SixMetres", 6, 18},
                                           FallCase{"TenMetres", 10, 66}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pit floor's top is at -10.5 + 0.5 = -10, so the real fall from -7 is a harmless 3 m.
// Measured from where the player stood before the move it would be 10 m and cost about 66 hit
// points.
TEST_F(MovementTest, BeingMovedByOtherCodeIsNoFall) {
  Box({20, -10.5f, 0}, {6, 1, 6});                 // a pit floor ten metres down
  player()->transform().SetPosition({20, -7, 0});  // three metres above it
  RunSeconds(1.5f);
  EXPECT_TRUE(body()->grounded);
  EXPECT_EQ(player()->hitPoints, 100);
}

TEST_F(MovementTest, ClimbsStairsOfAUsualRiser) {
  // Each step is a block standing on the floor, with tops from 0.3 to 2.4 m. The last one ends at
  // z = 6, where the landing begins, so feet beyond 6 have climbed the whole flight.
  for (int i = 0; i < 8; ++i) {
    float top = 0.3f * (i + 1);
    Box({0, top * 0.5f, 3 + 0.4f * i}, {3, top, 0.4f});
  }
  Box({0, 1.2f, 12}, {3, 2.4f, 12});  // the landing at the top
  script().SetAxis(InputAxis::Vertical, 1);
  RunSeconds(3);
  EXPECT_NEAR(Feet().y, 2.4f, 0.05);
  EXPECT_TRUE(body()->grounded);
  EXPECT_GT(Feet().z, 6);
}

// One riser 3 m ahead, walked into for two seconds: the configured 0.4 m
// step is the highest the player walks up.
TEST_F(MovementTest, StepsUpARiserNoHigherThanTheStepOffset) {
  struct Case {
    float riser;
    bool climbs;
  };
  const Case cases[] = {{0.2f, true},   {0.35f, true}, {0.39f, true},
                        {0.45f, false}, {0.5f, false}, {0.6f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.riser);
    engine::GameObject* riser = Box({0, c.riser * 0.5f, 6}, {4, c.riser, 6});
    body()->Teleport({0, 0, 0});
    script().SetAxis(InputAxis::Vertical, 1);
    RunSeconds(2);
    script().SetAxis(InputAxis::Vertical, 0);
    RunSeconds(0.2f);
    // Height and distance must both agree with the case. The block's front is at 6 - 3 = 3: a
    // climbed 0.35 m riser puts the feet above 0.30 m and past z = 3.5, a refused 0.45 m one
    // leaves them at 0.40 m or less.
    EXPECT_EQ(Feet().y > c.riser - 0.05f, c.climbs) << "feet at " << Feet().y;
    EXPECT_EQ(Feet().z > 3.5f, c.climbs) << "feet at z " << Feet().z;
    engine::GameObject::Destroy(riser);
    Run(1);
  }
}

// Put down overlapping a body (a teleport into a crate or a soldier), the
// player is moved out of it and stays about there: the push is no speed.
TEST_F(MovementTest, APlayerPutIntoABodyIsPushedOutNotFlung) {
  struct Case {
    const char* name;
    Vec3 center, size;
  };
  const Case cases[] = {{"a crate", {0.3f, 0.5f, 10.2f}, {1, 1, 1}},
                        {"a wall", {0, 1.5f, 10.3f}, {6, 3, 0.4f}},
                        {"a soldier's size", {0.2f, 0.9f, 10}, {0.6f, 1.8f, 0.6f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* body = Box(c.center, c.size);
    const Vec3 start{0, 0, 10};
    player()->transform().SetPosition(start);
    RunSeconds(0.5f);
    const Vec3 moved = Feet() - start;
    EXPECT_LT(std::hypot(moved.x, moved.z), 1.5f) << "feet at " << Feet().x << ", " << Feet().z;
    EXPECT_LT(PlanarSpeed(), 0.1f);
    engine::GameObject::Destroy(body);
    Run(1);
  }
}

struct SlopeCase {
  const char* name;
  float degrees;
  bool climbs;
};

class SlopeTest : public kittest::PlayerFixture, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(SlopeTest, WalksUpSlopesUpToTheLimit) {
  Floor();
  float angle = GetParam().degrees;
  // A long ramp rising along +z from z = 2, its top surface through (0, 0, 2).
  float length = 10;
  // The box centre is half the length up the slope from the ramp's foot, then half the 1 m
  // thickness at right angles into it. At 20 degrees that gives y = 0.342 * 5 - 0.940 * 0.5 = 1.24
  // and z = 2 + 4.70 + 0.17 = 6.87.
  float rad = angle * engine::Mathf::Deg2Rad;
  Vec3 center(0, std::sin(rad) * length * 0.5f - std::cos(rad) * 0.5f,
              2 + std::cos(rad) * length * 0.5f + std::sin(rad) * 0.5f);
  Box(center, {4, 1, length}, {-angle, 0, 0});
  SpawnPlayer({0, 0, 0});
  script().SetAxis(InputAxis::Vertical, 1);
  RunSeconds(3);
  if (GetParam().climbs) {
    EXPECT_GT(Feet().y, 1.5f);
  } else {
    EXPECT_LT(Feet().y, 0.6f);
  }
}

INSTANTIATE_TEST_SUITE_P(Angles, SlopeTest,
                         ::testing::Values(SlopeCase{"Gentle20", 20, true}, SlopeCase{"Steep44", 44, true},
                                           SlopeCase{"TooSteep55", 55, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MovementTest, SprintingIntoAThinWallNeverPassesIt) {
  Box({0, 1.5f, 3}, {6, 3, 0.02f});
  script().SetAxis(InputAxis::Vertical, 1);
  script().Hold(InputAction::Sprint);
  for (int i = 0; i < 120; ++i) {
    Run(1);
    // The near face is at 2.99, so a capsule touching it is centred at 2.99 - radius and the bound
    // leaves 2 cm to spare. Checking after each frame matters with so thin a wall: 3.5 m/s is
    // already 5.8 cm in a sixtieth of a second.
    ASSERT_LT(Feet().z, 3 - body()->capsule()->radius + 0.01f);
  }
  EXPECT_FALSE(body()->moving);  // pressing into the wall is not moving
}

TEST_F(MovementTest, WaterMakesThePlayerHoldBreathAndLowerTheGun) {
  // The volume starts at z = 3 and its surface is at 0.5 + 2.5 = 3 m, over the player's head. The
  // walk has not reached it after 0.5 s but is inside after 1.5 s.
  Box({0, 0.5f, 6}, {6, 5, 6}, {}, "Water", true);
  script().SetAxis(InputAxis::Vertical, 1);
  RunSeconds(0.5f);
  EXPECT_FALSE(body()->inWater);
  RunSeconds(1.0f);
  EXPECT_TRUE(body()->inWater);
  EXPECT_TRUE(body()->holdingBreath);
  Box({0, 3.5f, 6}, {6, 1, 6}, {}, "Water", true);  // deeper: the swimmer floats off the floor
  script().SetAxis(InputAxis::Vertical, 0);
  script().Hold(InputAction::Jump);
  RunSeconds(0.5f);
  EXPECT_FALSE(body()->grounded);
  EXPECT_TRUE(body()->lowerGunForSwim);
  float breath = body()->breathLeft();
  EXPECT_LT(breath, body()->holdBreathTime);
}

TEST_F(MovementTest, ALadderIsClimbedWithTheGunLowered) {
  Box({0, 3, 1}, {1, 6, 1.2f}, {}, "Ladder", true);
  Box({0, 3, 1.8f}, {2, 6, 0.2f});  // the wall it stands against
  script().SetAxis(InputAxis::Vertical, 1);
  RunSeconds(1.5f);
  EXPECT_TRUE(body()->climbing);
  EXPECT_TRUE(body()->lowerGunForClimb);
  EXPECT_TRUE(body()->hideWeapon) << "the weapon is put away on the ladder";
  EXPECT_FLOAT_EQ(player()->aim()->climbOffset, -0.4f);
  EXPECT_GT(Feet().y, 1.5f);
  script().SetAxis(InputAxis::Vertical, 0);
  Run(3);
  EXPECT_FALSE(body()->hideWeapon) << "and back when the climb stops";
  EXPECT_FLOAT_EQ(player()->aim()->climbOffset, 0);
  body()->hideWeapon = true;  // a weapon that cannot be used hides itself
  Run(3);
  EXPECT_TRUE(body()->hideWeapon) << "the body leaves a weapon's own hide alone";
}

// A weapon slot that records what the movement asks of it.
class RecordingWeapon : public engine::Component, public WeaponSlot {
  ENGINE_TYPE(RecordingWeapon, engine::Component)
 public:
  int pulls = 0, reloadChecks = 0;
  void InitializeWeapon() override {}
  void CancelWeaponPull(bool) override { ++pulls; }
  bool CheckForReload() override { return ++reloadChecks > 0; }
  void RefillAmmunition() override {}
  static void Describe(engine::TypeBuilder<RecordingWeapon>&) {}
};

TEST_F(MovementTest, SprintingLetsThePullDownAndMayReloadFromThePhysicsStep) {
  // The template's own weapon in the held slot steps aside for the recorder.
  engine::GameObject* held = player()->inventory()->SlotObject(player()->inventory()->currentWeapon);
  // WeaponSlot is not a component itself, so Destroy needs the cast across to the component that
  // implements it. The frame that follows lets the old weapon go before the recorder is added.
  engine::GameObject::Destroy(dynamic_cast<engine::Component*>(held->GetComponent<WeaponSlot>()));
  Run(1);
  auto* weapon = held->AddComponent<RecordingWeapon>();
  body()->sprintReload = true;
  script().SetAxis(InputAxis::Vertical, 1);
  script().Hold(InputAction::Sprint);
  RunSeconds(0.3f);
  // The sprint lasts many frames, yet the pull is let down once. The single reload press below
  // must likewise count once.
  EXPECT_EQ(weapon->pulls, 1);
  script().Press(InputAction::Reload);
  RunSeconds(0.1f);
  EXPECT_EQ(weapon->reloadChecks, 1);
}

TEST_F(MovementTest, UseCarriesALightBodyAndDropsIt) {
  engine::GameObject* crate = Box({0, 1.6f, 1.5f}, {0.4f, 0.4f, 0.4f});
  crate->AddComponent<engine::Rigidbody>()->mass = 5;
  // Use is pressed before a frame has run, since the crate hangs in the air with nothing to hold
  // it up.
  script().Press(InputAction::Use);
  RunSeconds(0.5f);
  EXPECT_TRUE(body()->holdingObject);
  script().SetAxis(InputAxis::Horizontal, 1);
  RunSeconds(1);
  EXPECT_NEAR(crate->transform().position().x, Feet().x, 0.5f);
  script().Press(InputAction::Use);
  RunSeconds(0.2f);
  EXPECT_FALSE(body()->holdingObject);
}

}  // namespace
