/*
 * Runs the frame counter through simulated frames and checks the label it draws, the smoothing
 * behind its figure and the text made from it. The band, settling and pause tests go through the
 * engine's frame loop, while the smoothing cases call the component directly with no fixture. The
 * GUI's recorded items are static state, read back after the last frame has run.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Gui.h"
#include "game/ui/FPSDisplay.h"
#include "tests/engine/CaseName.h"
#include "tests/profile/ProfileFixture.h"

namespace {

std::string LabelFor(float frameSeconds) {
  std::string label;
  FPSDisplay::WriteLabel(frameSeconds, label);
  return label;
}

struct BandCase {
  const char* name;
  int height;
  int displaySize;
  float band;
  int fontSize;
};

class FpsBandTest : public profiletest::ProfileFixture, public ::testing::WithParamInterface<BandCase> {};

// Takes the first recorded item as the counter's label, so nothing else may draw ahead of it in
// that frame.
TEST_P(FpsBandTest, TheBandAndFontFollowTheScreenHeightInWholePixels) {
  engine_.platform().screenWidth = 1920;
  engine_.platform().screenHeight = GetParam().height;
  auto* counter = engine::GameObject::Create("Fps")->AddComponent<FPSDisplay>();
  counter->displaySize = GetParam().displaySize;
  Run(2);
  const engine::GuiItem* label = engine::Gui::Items().empty() ? nullptr : &engine::Gui::Items().front();
  ASSERT_NE(label, nullptr);
  EXPECT_FLOAT_EQ(label->rect.height, GetParam().band);
  EXPECT_FLOAT_EQ(label->rect.width, 1920);
  EXPECT_EQ(label->style.fontSize, GetParam().fontSize);
  EXPECT_FLOAT_EQ(label->style.normal.textColor.b, 0.5f);
}

// Two percent of 1080 is 21.6, cut to 21, and of 49 is 0.98, cut to 0. With displaySize 5 the font
// grows to 54 but the band stays at 21.
const BandCase kBandCases[] = {
    {"FullHd", 1080, 2, 21, 21},
    {"Hd", 720, 2, 14, 14},
    {"TinyScreen", 49, 2, 0, 0},
    {"LargerText", 1080, 5, 21, 54},
};
INSTANTIATE_TEST_SUITE_P(Screens, FpsBandTest, ::testing::ValuesIn(kBandCases), enginetest::CaseName());

class FpsDisplayTest : public profiletest::ProfileFixture {
 protected:
  FpsDisplayTest() { engine::Gui::Reset(); }
};

TEST_F(FpsDisplayTest, ASteadySixtyFramesASecondSettlesAtSixteenPointSevenMilliseconds) {
  auto* counter = engine::GameObject::Create("Fps")->AddComponent<FPSDisplay>();
  // Each frame leaves nine tenths of the gap, so after 200 frames about 7e-10 of the starting
  // error remains.
  Run(200);
  EXPECT_EQ(LabelFor(counter->deltaTime), "16.7 ms (60 fps)");
  EXPECT_NE(engine::Gui::Find("16.7 ms (60 fps)"), nullptr);
}

struct SmoothCase {
  const char* name;
  float before;
  float frame;
  float after;
};

class FpsSmoothingTest : public ::testing::TestWithParam<SmoothCase> {};

TEST_P(FpsSmoothingTest, EachFrameMovesTheCounterATenthOfTheWay) {
  FPSDisplay counter;
  counter.deltaTime = GetParam().before;
  counter.Smooth(GetParam().frame);
  EXPECT_NEAR(counter.deltaTime, GetParam().after, 1e-7f);
}

// The first row moves 0.02 by a tenth of the 0.10 gap, giving 0.03.
const SmoothCase kSmoothCases[] = {
    {"OneLongFrame", 0.02f, 0.12f, 0.03f},
    {"OneShortFrame", 0.05f, 0.01f, 0.046f},
    {"FirstFrameFromNothing", 0, 1.0f / 60, 1.0f / 600},
    {"SteadyStaysPut", 1.0f / 60, 1.0f / 60, 1.0f / 60},
    {"AZeroLengthFrame", 0.02f, 0, 0.018f},
};
INSTANTIATE_TEST_SUITE_P(Frames, FpsSmoothingTest, ::testing::ValuesIn(kSmoothCases), enginetest::CaseName());

TEST_F(FpsDisplayTest, ItKeepsCountingWhileTheGameIsPaused) {
  auto* counter = engine::GameObject::Create("Fps")->AddComponent<FPSDisplay>();
  // With game time stopped, the counter must still measure the real 1/30 s frames.
  engine::Time::SetTimeScale(0);
  Run(200, 1.0f / 30.0f);
  EXPECT_EQ(LabelFor(counter->deltaTime), "33.3 ms (30 fps)");
  engine::Time::SetTimeScale(1);
}

// A zero frame time has no finite rate, so the label must read 0 fps.
TEST_F(FpsDisplayTest, NoMeasuredFrameShowsNoRate) { EXPECT_EQ(LabelFor(0), "0.0 ms (0 fps)"); }

}  // namespace
