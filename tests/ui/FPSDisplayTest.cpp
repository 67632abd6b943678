#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Gui.h"
#include "game/ui/FPSDisplay.h"
#include "tests/engine/CaseName.h"
#include "tests/profile/ProfileFixture.h"

namespace {

struct BandCase {
  const char* name;
  int height;
  int displaySize;
  float band;
  int fontSize;
};

class FpsBandTest : public profiletest::ProfileFixture, public ::testing::WithParamInterface<BandCase> {};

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
  Run(200);
  EXPECT_EQ(FPSDisplay::Label(counter->deltaTime), "16.7 ms (60 fps)");
  EXPECT_NE(engine::Gui::Find("16.7 ms (60 fps)"), nullptr);
}

TEST_F(FpsDisplayTest, OneLongFrameMovesTheCounterATenthOfTheWay) {
  FPSDisplay counter;
  counter.deltaTime = 0.02f;
  counter.Smooth(0.12f);
  EXPECT_FLOAT_EQ(counter.deltaTime, 0.03f);
}

TEST_F(FpsDisplayTest, ItKeepsCountingWhileTheGameIsPaused) {
  auto* counter = engine::GameObject::Create("Fps")->AddComponent<FPSDisplay>();
  engine::Time::SetTimeScale(0);
  Run(200, 1.0f / 30.0f);
  EXPECT_EQ(FPSDisplay::Label(counter->deltaTime), "33.3 ms (30 fps)");
  engine::Time::SetTimeScale(1);
}

TEST_F(FpsDisplayTest, NoMeasuredFrameShowsNoRate) { EXPECT_EQ(FPSDisplay::Label(0), "0.0 ms (0 fps)"); }

}  // namespace
