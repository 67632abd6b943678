// Reloads that meet a sprint: the reload a sprint allows, and the one a
// sprint cuts short.
#include <gtest/gtest.h>

#include <string>

#include "game/weapons/WeaponBehavior.h"
#include "kit/camera/AimController.h"
#include "kit/input/InputMapper.h"
#include "tests/weapons/WeaponFixture.h"

namespace {

using kit::InputAction;
using kit::InputAxis;

class WeaponReloadTest : public weapontest::WeaponFixture {
 protected:
  void Sprint() {
    script().SetAxis(InputAxis::Vertical, 1);
    script().Hold(InputAction::Sprint);
  }
};

// With reloading allowed while sprinting, the reload input on the run
// reloads a magazine that needs it, and leaves a full one alone: no reload
// plays and the gun fires at once.
struct SprintReloadCase {
  const char* name;
  int loaded;
  bool reloads;
};

class SprintReloadTest : public WeaponReloadTest, public ::testing::WithParamInterface<SprintReloadCase> {};

TEST_P(SprintReloadTest, AFullMagazineIsNotReloaded) {
  WeaponBehavior* carbine = Hold(0);
  ASSERT_NE(carbine, nullptr);
  body()->sprintReload = true;
  RunSeconds(2);  // past the level's settling time, when reloads may start
  carbine->bulletsLeft = GetParam().loaded;
  Sprint();
  RunSeconds(0.5f);
  ASSERT_TRUE(body()->sprint);
  script().Press(InputAction::Reload);
  Run(3);
  EXPECT_EQ(player()->aim()->reloading, GetParam().reloads);
  if (GetParam().reloads) return;
  script().ReleaseAll();
  script().SetAxis(InputAxis::Vertical, 0);
  RunSeconds(0.5f);  // the gun back up from the sprint
  script().Press(InputAction::Fire);
  Run(3);
  EXPECT_EQ(carbine->bulletsLeft, GetParam().loaded - 1) << "the full magazine fires";
}

INSTANTIATE_TEST_SUITE_P(Magazines, SprintReloadTest,
                         ::testing::Values(SprintReloadCase{"Full", 30, false},
                                           SprintReloadCase{"Ten", 10, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A magazine run dry reloads by itself; a sprint breaking in drops the reload
// unless the new magazine is more than half way in, when it stays in.
struct CutCase {
  const char* name;
  float sprintAfter;  // seconds into the 1.75 s reload
  int loadedAfter;
};

class CutReloadTest : public WeaponReloadTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(CutReloadTest, OnlyAMagazinePastHalfWayStaysIn) {
  WeaponBehavior* carbine = Hold(0);
  ASSERT_NE(carbine, nullptr);
  RunSeconds(2);
  carbine->bulletsLeft = 0;
  Run(1);
  ASSERT_TRUE(player()->aim()->reloading) << "the dry magazine reloads by itself";
  RunSeconds(GetParam().sprintAfter);
  Sprint();
  Run(3);
  EXPECT_FALSE(player()->aim()->reloading);
  EXPECT_EQ(carbine->bulletsLeft, GetParam().loadedAfter);
}

INSTANTIATE_TEST_SUITE_P(Moments, CutReloadTest,
                         ::testing::Values(CutCase{"AtOnce", 0, 0}, CutCase{"EarlyOn", 0.6f, 0},
                                           CutCase{"PastHalfWay", 1.2f, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
