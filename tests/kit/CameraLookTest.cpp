/*
 * Drives the player's view with scripted input and checks what comes out: the look angles, the
 * camera's position and lens, and the sway and bob of the weapon. Each test spawns a player on a
 * floor, feeds in look, zoom or movement, runs some frames and reads the components. Stored
 * preferences are written before the spawn so that they are in place when the player starts. Most
 * expected values follow from the input by simple sums, such as degrees turned or distance pulled
 * back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "kit/camera/AimController.h"
#include "kit/camera/WeaponPivot.h"
#include "kit/inventory/WeaponSlot.h"
#include "tests/kit/PlayerFixture.h"

using namespace kit;
using engine::Vec3;

namespace {

class CameraLookTest : public kittest::PlayerFixture {
 protected:
  // Only the floor is laid here; the player comes later, so a test can first store preferences or
  // choose another place and yaw.
  void SetUp() override { Floor(); }
  void Spawn() {
    // A failed ASSERT in a helper leaves only the helper; the test body itself carries on.
    ASSERT_TRUE(SpawnPlayer());
    Run(2);
  }
  engine::Transform& Eye() { return player()->cameraController()->transform(); }
  engine::Camera* Camera() { return player()->cameraController()->GetComponent<engine::Camera>(); }
};

// One row of the sensitivity table. `stored` tells a preference that was never written from one
// written as zero.
struct SensitivityCase {
  const char* name;
  bool stored;
  float value;
  float expected;
};

class SensitivityTest : public CameraLookTest, public ::testing::WithParamInterface<SensitivityCase> {};

TEST_P(SensitivityTest, LookInputTurnsByTheSensitivityInUse) {
  if (GetParam().stored) engine::PlayerPrefs::SetFloat("Sensitivity", GetParam().value);
  Spawn();
  EXPECT_FLOAT_EQ(look()->sensitivity, GetParam().expected);
  // 10 units of look in one frame turn the player by 10 times the sensitivity: 12 degrees at 1.2,
  // 25 degrees at 2.5.
  script().SetAxis(InputAxis::LookX, 10);
  Run(1);
  // An axis keeps its value until it is set again. Without the reset the second frame would turn
  // the player once more.
  script().SetAxis(InputAxis::LookX, 0);
  Run(1);
  EXPECT_NEAR(look()->yaw, 10 * GetParam().expected, 1e-3);
  EXPECT_NEAR(player()->transform().eulerAngles().y, 10 * GetParam().expected, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(Stored, SensitivityTest,
                         ::testing::Values(SensitivityCase{"TemplateDefault", false, 0, 1.2f},
                                           SensitivityCase{"StoredValue", true, 2.5f, 2.5f},
                                           SensitivityCase{"StoredZeroIsIgnored", true, 0, 1.2f},
                                           SensitivityCase{"StoredNegativeIsIgnored", true, -3, 1.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraLookTest, ScriptedLooksTurnByExactDegreesAndPitchStopsShortOfVertical) {
  Spawn();
  // Given in degrees, so the sensitivity plays no part. A yaw of 90 faces along +x, and a positive
  // pitch looks up.
  script().Look(90, 30);
  Run(1);
  EXPECT_NEAR(look()->yaw, 90, 1e-3);
  EXPECT_NEAR(look()->verticalLook, 30, 1e-3);
  EXPECT_NEAR(player()->transform().forward().x, 1, 1e-4);
  EXPECT_NEAR(Eye().forward().y, std::sin(30 * engine::Mathf::Deg2Rad), 1e-4);
  // Asks for 530 degrees in total; the pitch stops at 89, so the view never tips over the
  // vertical.
  script().Look(0, 500);
  Run(1);
  EXPECT_FLOAT_EQ(look()->pitch, 89);
  script().Look(0, -1000);
  Run(1);
  EXPECT_FLOAT_EQ(look()->pitch, -89);
}

TEST_F(CameraLookTest, ThePlayerKeepsTheYawItWasSpawnedWith) {
  ASSERT_TRUE(SpawnPlayer({2, 0, 3}, 90));
  // Half a second without look input: the look code must take over the spawn yaw and not pull the
  // player back to zero.
  RunSeconds(0.5f);
  EXPECT_NEAR(look()->yaw, 90, 1e-3);
  EXPECT_NEAR(player()->transform().forward().x, 1, 1e-4);
  EXPECT_NEAR(Feet().x, 2, 1e-3);
}

TEST_F(CameraLookTest, RecoilOffsetsReturnToRest) {
  Spawn();
  look()->recoilY = 6;
  look()->recoilX = -3;
  Run(1);
  // One frame may take off less than one of the 6 degrees of kick.
  EXPECT_GT(look()->verticalLook, 5);
  EXPECT_GT(Eye().forward().y, 0.08f);
  RunSeconds(1);
  EXPECT_LT(std::fabs(look()->recoilY), 0.03f);
  EXPECT_LT(std::fabs(look()->recoilX), 0.02f);
  EXPECT_NEAR(Eye().forward().y, 0, 1e-3);
}

TEST_F(CameraLookTest, TheStoredViewDistanceSetsTheFarClipWhenEnabled) {
  engine::PlayerPrefs::SetInt("FAR", 320);
  Spawn();
  EXPECT_FLOAT_EQ(Camera()->farClipPlane, 320);
  engine::PlayerPrefs::SetInt("FAR", 0);
  // Switching the component off and on makes it read the preference again. The zero is refused and
  // logged, and the earlier 320 stays.
  player()->cameraController()->SetEnabled(false);
  player()->cameraController()->SetEnabled(true);
  EXPECT_FLOAT_EQ(Camera()->farClipPlane, 320);
  EXPECT_TRUE(engine::Log::Contains("\"FAR\" 0"));
}

TEST_F(CameraLookTest, TheEyeFollowsTheStance) {
  Spawn();
  script().Press(InputAction::Crouch);
  RunSeconds(0.5f);
  EXPECT_NEAR(Eye().localPosition().y, body()->crouchingCamHeight, 1e-3);
}

TEST_F(CameraLookTest, ThirdPersonPullsBackButStaysInFrontOfWalls) {
  Spawn();
  script().Press(InputAction::ToggleView);
  Run(2);
  CameraController* camera = player()->cameraController();
  EXPECT_TRUE(camera->thirdPerson);
  // The player stands at the origin facing +z, so the camera moves straight back along -z.
  EXPECT_NEAR(Eye().position().z, -camera->zoomDistance, 1e-3);
  // The wall's near face is at z = -1.5 + 0.1 = -1.4. The eye must stop between that face and the
  // player.
  Box({0, 1.5f, -1.5f}, {4, 3, 0.2f});
  Run(1);
  EXPECT_GT(Eye().position().z, -1.4f);
  EXPECT_LT(Eye().position().z, 0);
}

TEST_F(CameraLookTest, FreeAimZoomingMovesTheAimInsideTheDeadzoneFirst) {
  Spawn();
  EXPECT_TRUE(player()->pivot()->ToggleDeadzoneZooming());
  script().Press(InputAction::Zoom);
  // A scripted look counts for one frame only, so the two frames that follow still add up to 5
  // degrees.
  script().Look(5, 0);
  Run(2);
  EXPECT_TRUE(look()->deadzoneAiming);
  EXPECT_NEAR(look()->yaw, 0, 1e-4);
  EXPECT_NEAR(look()->aimOffset.x, 5, 1e-4);
  // The sideways aim offset becomes a turn of the weapon about the y axis, hence x in one and y in
  // the other.
  EXPECT_NEAR(player()->pivot()->animOffsetTarget.y, 5, 1e-4);
  // The offset would reach 5 + 10 = 15 degrees. It stops at the deadzone's edge, and the remainder
  // goes into the yaw.
  script().Look(10, 0);  // past the edge of the window the view turns
  Run(1);
  EXPECT_NEAR(look()->aimOffset.x, look()->horizontalDeadzone, 1e-4);
  EXPECT_NEAR(look()->yaw, 15 - look()->horizontalDeadzone, 1e-3);
  script().Press(InputAction::Zoom);
  RunSeconds(0.5f);
  EXPECT_FALSE(look()->deadzoneAiming);
  EXPECT_NEAR(look()->aimOffset.x, 0, 1e-4);
}

TEST_F(CameraLookTest, TurningSwaysTheWeaponAndTheSwaySettles) {
  Spawn();
  AimController* aim = player()->aim();
  script().SetAxis(InputAxis::LookX, 10);
  Run(5);
  // A turn to the right swings the weapon the other way, so the sway is negative.
  EXPECT_LT(aim->sideSway, -0.05f);
  script().SetAxis(InputAxis::LookX, 0);
  RunSeconds(1);
  EXPECT_NEAR(aim->sideSway, 0, 1e-3);
  script().Press(InputAction::Zoom);
  Run(2);
  EXPECT_EQ(aim->angleBobAmt, Vec3(0.2f, 0.2f, 0.2f));
}

TEST_F(CameraLookTest, WalkingBobsTheWeaponHolder) {
  Spawn();
  engine::Transform& holder = player()->inventory()->transform();
  Vec3 rest = holder.localPosition();
  script().SetAxis(InputAxis::Vertical, 1);
  float travel = 0;
  for (int i = 0; i < 60; ++i) {
    Run(1);
    // The bob swings to and fro, so a single frame might catch the holder near its rest position;
    // the largest distance over 60 frames is compared.
    travel = std::max(travel, (holder.localPosition() - rest).Magnitude());
  }
  EXPECT_GT(travel, 0.005f);
  script().SetAxis(InputAxis::Vertical, 0);
  // Stands in for the held weapon, which would set the offset back every frame.
  player()->inventory()->SlotObject(player()->inventory()->currentWeapon)->SetActive(false);
  player()->aim()->climbOffset = -0.4f;  // the weapon lowers the gun for a climb
  RunSeconds(1);
  EXPECT_NEAR(holder.localPosition().y, rest.y - 0.4f * player()->aim()->climbDrop, 1e-3);
}

TEST_F(CameraLookTest, TheFieldOfViewNarrowsWhileZoomedAndWidensBack) {
  Spawn();
  // Taken before zooming, so the test does not depend on the template's own field of view.
  const float normal = Camera()->fieldOfView;
  script().Press(InputAction::Zoom);
  RunSeconds(0.5f);
  ASSERT_TRUE(player()->zoomed);
  EXPECT_FLOAT_EQ(Camera()->fieldOfView, player()->cameraController()->zoomFieldOfView);
  script().Press(InputAction::Zoom);
  RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(Camera()->fieldOfView, normal);
}

}  // namespace
