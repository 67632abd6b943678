/*
 * Checks the random number ranges and the platform request record. The random tests need no
 * engine, while the platform test calls static functions and then reads what the fixture's engine
 * stored.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Platform.h"
#include "engine/core/Random.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;

namespace {

TEST(RandomTest, IntegerRangesExcludeTheirMaximum) {
  Random r(42);
  for (int i = 0; i < 1000; ++i) {
    int v = r.NextInt(3, 6);
    EXPECT_GE(v, 3);
    EXPECT_LT(v, 6);
    EXPECT_EQ(r.NextInt(0, 1), 0);
  }
  // An empty or reversed range has nothing to draw from, so the first argument comes back.
  EXPECT_EQ(r.NextInt(5, 5), 5);
  EXPECT_EQ(r.NextInt(7, 2), 7);
  int wide = r.NextInt(INT_MIN, INT_MAX);  // the width overflows int: must not be UB
  EXPECT_LT(wide, INT_MAX);
}

TEST(RandomTest, FloatRangesIncludeBothEndsAndSeedsRepeat) {
  Random a(9), b(9);
  // Each starts at the opposite end, so the draws pull them apart.
  float lo = 1, hi = 0;
  for (int i = 0; i < 20000; ++i) {
    float v = a.NextFloat(0, 1);
    EXPECT_EQ(v, b.NextFloat(0, 1));
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_GE(lo, 0.0f);
  EXPECT_LE(hi, 1.0f);
  EXPECT_LT(lo, 0.01f);
  EXPECT_GT(hi, 0.99f);
  EXPECT_EQ(a.NextFloat(2, 2), 2.0f);
}

class PlatformTest : public enginetest::EngineFixture {};

TEST_F(PlatformTest, RequestsAreRecordedAndQualityIsClamped) {
  Platform::OpenURL("market://details?id=com.strikeline.game");
  Platform::Vibrate();
  Platform::SetSleepTimeout(PlatformState::kNeverSleep);
  Platform::SetQualityLevel(9, true);
  Platform::Quit();
  const auto& s = engine_.platform();
  EXPECT_EQ(s.openedUrls.size(), 1u);
  EXPECT_EQ(s.vibrations, 1);
  EXPECT_EQ(s.sleepTimeout, -1);
  // Quality 9 is above the range and lands on the last level.
  EXPECT_EQ(s.qualityLevel, Platform::kQualityLevels - 1);
  EXPECT_TRUE(s.quitRequested);
  // A zero width is refused, leaving 1280.
  Platform::SetResolution(0, 720);
  EXPECT_EQ(Platform::ScreenWidth(), 1280);
}
}  // namespace
