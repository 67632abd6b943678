// The window's settings on the shipped settings screen: what a stored profile
// asks of the window, stepping through the display's sizes and the frame-rate
// caps, and the request the front end is handed at each change.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Platform.h"
#include "game/menus/DisplaySettings.h"
#include "game/menus/ViewSettings.h"
#include "tests/menus/MenuFixture.h"

namespace {

using engine::ScreenSize;
using engine::WindowMode;
using P = PlayerPrefsManager;

// An empty optional leaves its key unwritten, so a row states just the preferences it is about.
struct StoredCase {
  const char* name;
  std::optional<int> mode, width, height, vsync, cap;
  engine::DisplayRequest expected;
};

class StoredDisplayTest : public menustest::MenuFixture, public ::testing::WithParamInterface<StoredCase> {};

// No menu is opened: Stored is static and works from the profile alone, so the request is
// available before any settings screen exists.
TEST_P(StoredDisplayTest, TheStoredChoiceIsTheRequestAndAValueOutOfItsRangeReadsAsTheDefault) {
  const StoredCase& c = GetParam();
  const auto write = [](const char* key, std::optional<int> value) {
    if (value) engine::PlayerPrefs::SetInt(key, *value);
  };
  write(P::WindowModePref, c.mode);
  write(P::WindowWidthPref, c.width);
  write(P::WindowHeightPref, c.height);
  write(P::VSyncPref, c.vsync);
  write(P::FrameRateCapPref, c.cap);
  EXPECT_EQ(DisplaySettings::Stored(), c.expected);
}

// A request with nothing set, so the rows that fall back follow the type's own defaults if those
// change.
constexpr engine::DisplayRequest kDefault{};
// Each preference falls back by itself, except that width and height stand or fall together: 1024
// without a height, or 100000 with a good height, gives no size at all. VSync has no fallback for
// odd numbers; a stored value other than yes, such as 1, turns it off. A cap of 75 is dropped
// because it is not among the choices offered, not because it is too large.
INSTANTIATE_TEST_SUITE_P(
    Profiles, StoredDisplayTest,
    ::testing::Values(
        StoredCase{"NothingStored", {}, {}, {}, {}, {}, kDefault},
        StoredCase{"EveryChoice", 1, 1024, 576, 0, 144, {WindowMode::Fullscreen, {1024, 576}, false, 144}},
        StoredCase{"Borderless", 2, {}, {}, {}, {}, {WindowMode::Borderless, {}, true, 0}},
        StoredCase{"AModeBeyondTheThree", 3, {}, {}, {}, {}, kDefault},
        StoredCase{"ANegativeMode", -1, {}, {}, {}, {}, kDefault},
        StoredCase{"AWidthWithoutItsHeight", {}, 1024, {}, {}, {}, kDefault},
        StoredCase{"ANegativeSize", {}, -1024, 576, {}, {}, kDefault},
        StoredCase{"AHugeSize", {}, 100000, 576, {}, {}, kDefault},
        StoredCase{"AnyVSyncButYesIsOff", {}, {}, {}, 1, {}, {WindowMode::Windowed, {}, false, 0}},
        StoredCase{"ACapNoneOfTheChoices", {}, {}, {}, {}, 75, kDefault}),
    [](const auto& info) { return std::string(info.param.name); });

class DisplaySettingsTest : public menustest::MenuFixture {
 protected:
  // The display's sizes are put in place after the menus open, so Initialization is called again
  // by hand to take them in. The screen's own size is the middle one of the three, which leaves
  // one step free in each direction.
  void SetUp() override {
    OpenMenus();
    engine_.platform().resolutions = {{1920, 1080}, {1280, 720}, {1024, 576}};
    engine_.platform().screenWidth = 1280;
    engine_.platform().screenHeight = 720;
    screen_ = Screen<DisplaySettings>("Canvas/Settings");
    ASSERT_NE(screen_, nullptr);
    screen_->Initialization();
  }
  std::string SizeShown() { return TextAt("Canvas/Settings/WindowSize/Value"); }
  DisplaySettings* screen_ = nullptr;
};

TEST_F(DisplaySettingsTest, SizesStepFromTheScreensOwnAndStopAtEitherEnd) {
  EXPECT_EQ(SizeShown(), "1280 x 720");
  screen_->PreviousResolution();
  EXPECT_EQ(SizeShown(), "1024 x 576");
  EXPECT_EQ(engine::Platform::Display().size, (ScreenSize{1024, 576}));
  EXPECT_EQ(P::GetWindowWidth(), 1024);
  EXPECT_EQ(P::GetWindowHeight(), 576);
  // Already at the smallest size, so this step changes nothing and does not wrap round to the
  // largest.
  screen_->PreviousResolution();
  EXPECT_EQ(SizeShown(), "1024 x 576");
  screen_->NextResolution();
  screen_->NextResolution();
  // Two steps lead from 1024 x 576 to 1920 x 1080; the third tests the stop at the top.
  screen_->NextResolution();
  EXPECT_EQ(SizeShown(), "1920 x 1080");
  EXPECT_EQ(engine::Platform::Display().size, (ScreenSize{1920, 1080}));
}

TEST_F(DisplaySettingsTest, AStoredSizeTheDisplayDoesNotListStepsFromTheNearestListedOne) {
  // 1300 x 700 is not in the list. The step lands on the listed 1280 x 720 and does not go on to
  // 1920 x 1080.
  ASSERT_TRUE(P::SetWindowSize(1300, 700));
  screen_->NextResolution();
  EXPECT_EQ(SizeShown(), "1280 x 720");
}

TEST_F(DisplaySettingsTest, WithoutADisplayThereAreNoSizesToStepThrough) {
  engine_.platform().resolutions.clear();
  screen_->NextResolution();
  // An empty list must leave the profile untouched, or a size nobody chose would be asked of the
  // window later. The text goes on showing the screen's own size.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(P::WindowWidthPref));
  EXPECT_EQ(SizeShown(), "1280 x 720");
}

TEST_F(DisplaySettingsTest, EachChoiceIsHandedToTheFrontEndAtOnce) {
  screen_->SetWindowMode(2);
  EXPECT_EQ(engine::Platform::Display().mode, WindowMode::Borderless);
  EXPECT_TRUE(Screen<engine::Toggle>("Canvas/Settings/WindowMode/Borderless")->isOn());
  EXPECT_FALSE(Screen<engine::Toggle>("Canvas/Settings/WindowMode/Window")->isOn());
  screen_->SetWindowMode(7);  // no such mode: refused, the choice shown stays
  EXPECT_EQ(P::GetWindowMode(), 2);
  EXPECT_TRUE(Screen<engine::Toggle>("Canvas/Settings/WindowMode/Borderless")->isOn());
  screen_->NextFrameRateCap();
  EXPECT_EQ(engine::Platform::Display().frameRateCap, 30);
  EXPECT_EQ(TextAt("Canvas/Settings/FrameRateCap/Value"), "30 fps");
  // Goes through the toggle itself and not the screen's method, so the wiring between the two is
  // tested as well.
  Screen<engine::Toggle>("Canvas/Settings/VSync")->SetIsOn(false);
  EXPECT_FALSE(engine::Platform::Display().vsync);
  EXPECT_EQ(P::GetVSync(), P::kNo);
}

TEST_F(DisplaySettingsTest, FrameRateCapsStepThroughTheChoicesAndStopAtEitherEnd) {
  screen_->PreviousFrameRateCap();
  EXPECT_EQ(TextAt("Canvas/Settings/FrameRateCap/Value"), "No cap");
  // Two presses more than there are choices are sure to run past the end from any start. The count
  // comes from the list, so adding a cap does not break the test.
  for (size_t i = 0; i < DisplaySettings::kFrameRateCaps.size() + 2; ++i) screen_->NextFrameRateCap();
  EXPECT_EQ(P::GetFrameRateCap(), DisplaySettings::kFrameRateCaps.back());
}

struct DegreesCase {
  float slider;
  int degrees;
};

// The conversion is a static function of one number, so these cases need no menus or engine.
class FieldOfViewDegreesTest : public ::testing::TestWithParam<DegreesCase> {};

TEST_P(FieldOfViewDegreesTest, ASliderValueStoresTheNearestWholeDegreeInsideTheRange) {
  EXPECT_EQ(ViewSettings::FieldOfViewDegrees(GetParam().slider), GetParam().degrees);
}

// The value is rounded and kept within 60 to 100: 99.6 gives 100, and 59.2 gives 60. An exact half
// goes to the even degree here, 80.5 to 80. The two huge values do not fit in an int, so they must
// be limited while still floats; converting them first would be undefined behaviour.
INSTANTIATE_TEST_SUITE_P(Values, FieldOfViewDegreesTest,
                         ::testing::Values(DegreesCase{99.6f, 100}, DegreesCase{80.5f, 80},
                                           DegreesCase{60, 60}, DegreesCase{59.2f, 60}, DegreesCase{30, 60},
                                           DegreesCase{140, 100}, DegreesCase{1e30f, 100},
                                           DegreesCase{-1e30f, 60}));

}  // namespace
