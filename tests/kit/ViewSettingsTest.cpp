// The player's view settings as the kit takes them from the profile: the
// field of view, inverted look and the game controller's look sensitivity,
// each refused with a log line when the stored value is out of its range.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/store/PlayerPrefs.h"
#include "kit/camera/CameraController.h"
#include "kit/input/InputMapper.h"
#include "tests/kit/PlayerFixture.h"

using namespace kit;

namespace {

// SetUp lays the floor but does not spawn the player, because the settings under test are read as
// the player comes up. A test stores its preferences first and then calls Spawn. The base fixture
// has already emptied the preferences and the log, so each case starts from nothing stored.
class ViewSettingsTest : public kittest::PlayerFixture {
 protected:
  void SetUp() override { Floor(); }
  // A failed assertion leaves just this helper, not the test that called it. The two frames let
  // the new player run before anything is read from it.
  void Spawn() {
    ASSERT_TRUE(SpawnPlayer());
    Run(2);
  }
  engine::Camera* Camera() { return player()->cameraController()->GetComponent<engine::Camera>(); }
};

// What is stored under a key before the player spawns: nothing, an int or a float.
struct Stored {
  std::optional<int> whole = std::nullopt;
  std::optional<float> number = std::nullopt;
  // With neither value set nothing is written and the key stays absent, which is the "nothing
  // stored" case. Int and float go through different setters because the type counts: 90 is
  // accepted as a field of view, 90.0f is not.
  void Write(const char* key) const {
    if (whole) engine::PlayerPrefs::SetInt(key, *whole);
    if (number) engine::PlayerPrefs::SetFloat(key, *number);
  }
};

// The player template's camera, which a player keeps until choosing another.
constexpr float kTemplateFieldOfView = 65;

struct FieldOfViewCase {
  const char* name;
  Stored stored;
  float expected;  // the camera's field of view once spawned
  bool refused;    // a log line names the key
};

class FieldOfViewTest : public ViewSettingsTest, public ::testing::WithParamInterface<FieldOfViewCase> {};

// The log is compared in both directions: a refused value must name its key, and an accepted or
// absent one must not. The quotes are part of the search, so the key has to appear as a quoted
// name.
TEST_P(FieldOfViewTest, TheCameraTakesTheStoredFieldOfViewInsideItsRange) {
  GetParam().stored.Write("FieldOfView");
  Spawn();
  EXPECT_FLOAT_EQ(Camera()->fieldOfView, GetParam().expected);
  EXPECT_EQ(engine::Log::Contains("\"FieldOfView\""), GetParam().refused);
}

// The range is 60 to 100 with both ends included, and 59 and 101 are the nearest values outside
// it. A refused value is not clamped: 101 gives the template's 65, not 100. The float row holds
// 90, which is inside the range, so its type alone gets it refused.
INSTANTIATE_TEST_SUITE_P(
    Stored, FieldOfViewTest,
    ::testing::Values(
        FieldOfViewCase{"NothingStoredKeepsTheCamerasOwn", {}, kTemplateFieldOfView, false},
        FieldOfViewCase{"Narrowest", {60, std::nullopt}, 60, false},
        FieldOfViewCase{"Wide", {90, std::nullopt}, 90, false},
        FieldOfViewCase{"Widest", {100, std::nullopt}, 100, false},
        FieldOfViewCase{"BelowTheRangeIsRefused", {59, std::nullopt}, kTemplateFieldOfView, true},
        FieldOfViewCase{"AboveTheRangeIsRefused", {101, std::nullopt}, kTemplateFieldOfView, true},
        FieldOfViewCase{"AFloatIsNoWholeDegree", {std::nullopt, 90.0f}, kTemplateFieldOfView, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The stored 90 differs from the template's 65, so coming back to exactly 90 shows that the zoom
// returns to the setting and not to the template. Zoom is a toggle: the first press goes in, the
// second comes out, and each gets half a second to finish.
TEST_F(ViewSettingsTest, AZoomWidensBackToTheStoredFieldOfView) {
  engine::PlayerPrefs::SetInt("FieldOfView", 90);
  Spawn();
  script().Press(InputAction::Zoom);
  RunSeconds(0.5f);
  ASSERT_TRUE(player()->zoomed);
  EXPECT_LT(Camera()->fieldOfView, 90);
  script().Press(InputAction::Zoom);
  RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(Camera()->fieldOfView, 90);
}

TEST_F(ViewSettingsTest, AChangedFieldOfViewTakesEffectAtOnceOutOfAZoomAndAfterOne) {
  Spawn();
  engine::PlayerPrefs::SetInt("FieldOfView", 100);
  // The camera was spawned with nothing stored, so the new value reaches it through this call,
  // with no frame run in between.
  player()->cameraController()->ApplyFieldOfViewSetting();
  EXPECT_FLOAT_EQ(Camera()->fieldOfView, 100);
  script().Press(InputAction::Zoom);
  RunSeconds(0.5f);
  engine::PlayerPrefs::SetInt("FieldOfView", 70);
  // During a zoom the call must not widen the view to 70. It changes the width that the second
  // press returns to.
  player()->cameraController()->ApplyFieldOfViewSetting();
  EXPECT_LT(Camera()->fieldOfView, 70);  // still zoomed
  script().Press(InputAction::Zoom);
  RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(Camera()->fieldOfView, 70);
}

struct InvertCase {
  const char* name;
  std::optional<int> stored;
  float pitchPerUp;  // degrees the view turns up per look unit up, at sensitivity 1
};

class InvertLookTest : public ViewSettingsTest, public ::testing::WithParamInterface<InvertCase> {};

TEST_P(InvertLookTest, LookInputUpTurnsTheViewUpUnlessInverted) {
  // At sensitivity 1 an axis value of 10 held for one frame is a turn of 10 degrees, so the
  // expected pitch can be read straight from the input.
  engine::PlayerPrefs::SetFloat("Sensitivity", 1);
  if (GetParam().stored) engine::PlayerPrefs::SetInt("InvertLookY", *GetParam().stored);
  Spawn();
  script().SetAxis(InputAxis::LookY, 10);
  Run(1);
  // The axis keeps its value until it is changed. Left at 10, it would turn the view again in each
  // following frame.
  script().SetAxis(InputAxis::LookY, 0);
  Run(1);
  EXPECT_NEAR(look()->pitch, 10 * GetParam().pitchPerUp, 1e-3);
  // A scripted turn is exact degrees and never inverted.
  script().Look(0, -5);
  // The scripted turn takes 5 off in either case: 10 becomes 5 when not inverted, and -10 becomes
  // -15 when inverted.
  Run(1);
  EXPECT_NEAR(look()->pitch, 10 * GetParam().pitchPerUp - 5, 1e-3);
}

// Yes is stored as 3 and no as 0. The value 1 counts as no, so a plain truth test on the stored
// number would break the last row.
INSTANTIATE_TEST_SUITE_P(Stored, InvertLookTest,
                         ::testing::Values(InvertCase{"NothingStored", std::nullopt, 1},
                                           InvertCase{"StoredNo", 0, 1}, InvertCase{"StoredYes", 3, -1},
                                           InvertCase{"AnyOtherNumberIsNo", 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewSettingsTest, InvertingWhileSpawnedTurnsTheNextLookTheOtherWay) {
  engine::PlayerPrefs::SetFloat("Sensitivity", 1);
  Spawn();
  engine::PlayerPrefs::SetInt("InvertLookY", 3);
  // The player is already up when the preference changes, so the look controller is told to read
  // it again before the next input.
  look()->ApplyInvertSetting();
  script().SetAxis(InputAxis::LookY, 10);
  Run(1);
  script().SetAxis(InputAxis::LookY, 0);
  EXPECT_NEAR(look()->pitch, -10, 1e-3);
}

struct GamepadCase {
  const char* name;
  Stored stored;
  float expected;
  bool refused;
};

class GamepadSensitivityTest : public ViewSettingsTest, public ::testing::WithParamInterface<GamepadCase> {};

TEST_P(GamepadSensitivityTest, TheMapperTakesTheStoredGamepadSensitivityInsideItsRange) {
  GetParam().stored.Write("GamepadSensitivity");
  Spawn();
  EXPECT_FLOAT_EQ(player()->input()->gamepadSensitivity, GetParam().expected);
  EXPECT_EQ(engine::Log::Contains("\"GamepadSensitivity\""), GetParam().refused);
}

// A refused value leaves the sensitivity at 1. The int 2 would fit between the accepted 0.1 and
// 2.5 as a float, so that row is refused for its type and not its size.
INSTANTIATE_TEST_SUITE_P(Stored, GamepadSensitivityTest,
                         ::testing::Values(GamepadCase{"NothingStored", {}, 1, false},
                                           GamepadCase{"Stored", {std::nullopt, 2.5f}, 2.5f, false},
                                           GamepadCase{"Slowest", {std::nullopt, 0.1f}, 0.1f, false},
                                           GamepadCase{"ZeroIsRefused", {std::nullopt, 0.0f}, 1, true},
                                           GamepadCase{"TooFastIsRefused", {std::nullopt, 9.0f}, 1, true},
                                           GamepadCase{"AnIntIsNoSensitivity", {2, std::nullopt}, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
