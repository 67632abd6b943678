/*
 * Checks the arithmetic behind shooting with plain numbers and no engine fixture: spread, recoil,
 * reload transfers, fire modes, shell throws and angle smoothing. Most cases are independent table
 * rows. The fire mode and smoothing tests instead feed each result into the next call, so the
 * order of their steps matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/weapons/WeaponRules.h"

namespace wr = weapon_rules;

namespace {

struct SpreadCase {
  const char* name;
  bool zoomedGun, selectableSemi, crouched;
  float expected;  // for a shotSpread of 0.3
};
class SpreadTest : public ::testing::TestWithParam<SpreadCase> {};

TEST_P(SpreadTest, StanceAimAndModeScaleTheSpread) {
  const SpreadCase& c = GetParam();
  EXPECT_NEAR(wr::SpreadAmount(0.3f, c.zoomedGun, c.selectableSemi, c.crouched), c.expected, 1e-6f);
}
// Semi fire halves the hip spread, 0.3 to 0.15. Zoom cuts it to a third, 0.1, or to a fifth, 0.06,
// when combined with semi. Crouching then takes a quarter off: 0.06 * 0.75 = 0.045.
INSTANTIATE_TEST_SUITE_P(Stances, SpreadTest,
                         ::testing::Values(SpreadCase{"Hip", false, false, false, 0.3f},
                                           SpreadCase{"HipSemi", false, true, false, 0.15f},
                                           SpreadCase{"Zoomed", true, false, false, 0.1f},
                                           SpreadCase{"ZoomedSemi", true, true, false, 0.06f},
                                           SpreadCase{"CrouchedHip", false, false, true, 0.225f},
                                           SpreadCase{"CrouchedZoomedSemi", true, true, true, 0.045f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GrowthCase {
  const char* name;
  bool increase;
  int shots;
  float expected;  // shotsBeforeRecoil 4, aimDirRecoilIncrease 2
};
class RecoilGrowthTest : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(RecoilGrowthTest, SpreadGrowsOnlyPastTheFreeShots) {
  const GrowthCase& c = GetParam();
  EXPECT_NEAR(wr::SpreadGrowth(c.increase, c.shots, 4, 2), c.expected, 1e-4f);
}
// Through the four free shots the factor is a flat 1.2. After that it is (shots - 4 + 1) raised to
// 1.2 / increase, so shot five gives 2^0.6 and shot ten 7^0.6. With growth off it stays 1 even at
// 20 shots.
INSTANTIATE_TEST_SUITE_P(Strings, RecoilGrowthTest,
                         ::testing::Values(GrowthCase{"Off", false, 20, 1.0f},
                                           GrowthCase{"FirstShot", true, 1, 1.2f},
                                           GrowthCase{"LastFreeShot", true, 4, 1.2f},
                                           GrowthCase{"FifthShot", true, 5, std::pow(2.0f, 0.6f)},
                                           GrowthCase{"TenthShot", true, 10, std::pow(7.0f, 0.6f)}),
                         [](const auto& info) { return std::string(info.param.name); });

// With growth off the factor is 1 even when prone. With it on, prone gives a flat 0.5 at nine
// shots, not half of the curve's value. Standing, shot six gives a base of 6 - 4 + 1 = 3.
TEST(RecoilGrowthTest, ViewClimbFollowsItsOwnCurveAndHalvesProne) {
  EXPECT_FLOAT_EQ(wr::ViewClimbFactor(false, true, 9, 4, 1.75f), 1);
  EXPECT_FLOAT_EQ(wr::ViewClimbFactor(true, true, 9, 4, 1.75f), 0.5f);
  EXPECT_FLOAT_EQ(wr::ViewClimbFactor(true, false, 4, 4, 1.75f), 1.2f);
  EXPECT_NEAR(wr::ViewClimbFactor(true, false, 6, 4, 1.75f), std::pow(3.0f, 1.2f / 1.75f), 1e-5f);
}

// An increase of 0 or -1 acts as 1, so shot eight gives 5^1.2 instead of dividing by zero. An
// increase of 0.001 makes the exponent 1200, which would overflow a float, so the result is capped
// at 100.
TEST(RecoilGrowthTest, ANonPositiveOrTinyIncreaseStaysFinite) {
  EXPECT_NEAR(wr::SpreadGrowth(true, 8, 4, 0), std::pow(5.0f, 1.2f), 1e-4f);
  EXPECT_NEAR(wr::ViewClimbFactor(true, false, 8, 4, -1), std::pow(5.0f, 1.2f), 1e-4f);
  EXPECT_FLOAT_EQ(wr::SpreadGrowth(true, 500, 4, 0.001f), 100);
}

// Zoomed or prone overrides the other two flags. Otherwise crouching and moving must both hold to
// reach 2.75; either one alone stays at 1.75.
TEST(KickTest, MultipliersByStance) {
  const struct {
    bool zoomedOrProne, crouched, moving;
    float upSide, roll;
  } cases[] = {
      {true, false, false, 1, 1},         {true, true, true, 1, 1},
      {false, false, false, 1.75f, 0.5f}, {false, true, false, 1.75f, 0.5f},
      {false, false, true, 1.75f, 0.5f},  {false, true, true, 2.75f, 0.5f},
  };
  for (const auto& c : cases) {
    const wr::KickScale k = wr::KickMultiplier(c.zoomedOrProne, c.crouched, c.moving);
    // The three flags print as digits, so a failure marked 011 names the crouched, moving row.
    EXPECT_FLOAT_EQ(k.upSide, c.upSide) << c.zoomedOrProne << c.crouched << c.moving;
    EXPECT_FLOAT_EQ(k.roll, c.roll) << c.zoomedOrProne << c.crouched << c.moving;
  }
}

TEST(ReloadTransferTest, MagazineTakesWhatTheReserveHas) {
  const struct {
    int left, ammo, perClip, expectLeft, expectAmmo;
  } cases[] = {
      {12, 10, 30, 22, 0},     // short reserve: all of it goes in
      {12, 150, 30, 30, 132},  // enough: only what is missing
      {0, 150, 30, 30, 120},   // an empty magazine
      {30, 20, 30, 30, 20},    // already full
      {5, 0, 30, 5, 0},        // nothing to take
  };
  for (const auto& c : cases) {
    // Moves the smaller of the missing rounds and the reserve, so the total is kept: 12 + 150
    // becomes 30 + 132.
    const wr::Rounds r = wr::MagazineTransfer({c.left, c.ammo}, c.perClip);
    EXPECT_EQ(r.bulletsLeft, c.expectLeft) << c.left << "/" << c.ammo;
    EXPECT_EQ(r.ammo, c.expectAmmo) << c.left << "/" << c.ammo;
  }
}

// The reported count is not the number of rounds moved. At 7 of 8 a pair step moves one round but
// reports 2, while at 4 of 8 with one round in reserve it moves one and reports 0.
TEST(ReloadTransferTest, SingleShellStepsLoadTheirShare) {
  const struct {
    int left, ammo, perClip, perStep, expectLeft, expectAmmo, expectReloaded;
  } cases[] = {
      {5, 10, 8, 1, 6, 9, 1},   // one shell of three missing
      {7, 10, 8, 2, 8, 9, 2},   // the last round of a pair: one taken, the pair counted
      {7, 0, 8, 2, 7, 0, 0},    // no reserve
      {4, 1, 8, 2, 5, 0, 0},    // less than a step in reserve: what there is
      {8, 10, 8, 1, 8, 10, 1},  // full: the closing step counts but moves nothing
  };
  for (const auto& c : cases) {
    const wr::ShellLoad s = wr::SingleShellTransfer({c.left, c.ammo}, c.perClip, c.perStep);
    EXPECT_EQ(s.rounds.bulletsLeft, c.expectLeft) << c.left << "/" << c.ammo;
    EXPECT_EQ(s.rounds.ammo, c.expectAmmo) << c.left << "/" << c.ammo;
    EXPECT_EQ(s.reloaded, c.expectReloaded) << c.left << "/" << c.ammo;
  }
}

TEST(FireModeTest, BurstAndAutoCyclesSemiBurstAutomatic) {
  wr::FireMode mode{true, false, 3.5f};
  mode = wr::NextFireMode(mode, true, 1);
  EXPECT_FALSE(mode.semiAuto);
  EXPECT_TRUE(mode.burstFire);
  EXPECT_FLOAT_EQ(mode.muzzleFlashReduction, 6.5f);
  mode = wr::NextFireMode(mode, true, 1);
  EXPECT_FALSE(mode.semiAuto);
  EXPECT_FALSE(mode.burstFire);
  EXPECT_FLOAT_EQ(mode.muzzleFlashReduction, 3.5f);  // burst to automatic still takes the semi fade
  mode = wr::NextFireMode(mode, true, 1);
  EXPECT_TRUE(mode.semiAuto);
  EXPECT_FLOAT_EQ(mode.muzzleFlashReduction, 3.5f);
}

// With the cycle flag false, burst is skipped and semi simply toggles. More than one pellet gives
// a reduction of 2 in either mode, so the semi value of 3.5 applies to single projectiles.
TEST(FireModeTest, OtherSelectableWeaponsToggleSemiAndPelletsFadeSlowly) {
  wr::FireMode mode{false, false, 6.5f};
  mode = wr::NextFireMode(mode, false, 8);
  EXPECT_TRUE(mode.semiAuto);
  EXPECT_FLOAT_EQ(mode.muzzleFlashReduction, 2);
  mode = wr::NextFireMode(mode, false, 8);
  EXPECT_FALSE(mode.semiAuto);
  EXPECT_FALSE(mode.burstFire);
  EXPECT_FLOAT_EQ(mode.muzzleFlashReduction, 2);
  EXPECT_FLOAT_EQ(wr::InitialFlashReduction(1, false), 6.5f);
  EXPECT_FLOAT_EQ(wr::InitialFlashReduction(1, true), 3.5f);
  EXPECT_FLOAT_EQ(wr::InitialFlashReduction(2, true), 2);
}

// First person leaves size and force alone. In third person a size of 3 still counts as small and
// grows by half, with the force raised to match, while 5 shrinks to 0.65 at unchanged force.
TEST(ShellTest, ThirdPersonShrinksLargeShellsAndGrowsSmallOnes) {
  const struct {
    float x;
    bool thirdPerson;
    float scale, force;
  } cases[] = {
      {1, false, 1, 1}, {5, false, 1, 1}, {5, true, 0.65f, 1}, {1, true, 1.5f, 1.5f}, {3, true, 1.5f, 1.5f}};
  for (const auto& c : cases) {
    const wr::ShellThrow t = wr::ShellScaling(c.x, c.thirdPerson);
    EXPECT_FLOAT_EQ(t.scale, c.scale) << c.x << c.thirdPerson;
    EXPECT_FLOAT_EQ(t.force, c.force) << c.x << c.thirdPerson;
  }
}

TEST(SmoothingTest, AnglesTakeTheShortWayAndSettle) {
  EXPECT_FLOAT_EQ(wr::DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(wr::DeltaAngle(10, 350), -20);
  // The velocity carries over between calls, so it must live outside the loop. The 120 steps cover
  // 2 s, about 14 smoothing times. The check goes through DeltaAngle because the angle may settle
  // at 370, the same direction as 10.
  float velocity = 0, angle = 350;
  for (int i = 0; i < 120; ++i) angle = wr::SmoothDampAngle(angle, 10, velocity, 0.14f, 1.0f / 60);
  EXPECT_NEAR(wr::DeltaAngle(angle, 10), 0, 0.01f);
}

}  // namespace
