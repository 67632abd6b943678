// The game clock as hooks read it: fixed steps under long frames, the delta
// each hook sees, and the level and unscaled clocks across a scene switch and
// a pause.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "tests/engine/CaseName.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

// What the clock said in each FixedUpdate and Update it received.
class ClockReader : public Component {
 public:
  std::vector<float> fixedDeltas, fixedTimes;
  std::vector<float> updateDeltas, updateTimes, updateFixedTimes, updateUnscaledDeltas;

 protected:
  void FixedUpdate() override {
    fixedDeltas.push_back(Time::deltaTime());
    fixedTimes.push_back(Time::time());
  }
  void Update() override {
    updateDeltas.push_back(Time::deltaTime());
    updateTimes.push_back(Time::time());
    updateFixedTimes.push_back(Time::fixedTime());
    updateUnscaledDeltas.push_back(Time::unscaledDeltaTime());
  }
};

void ExpectNearEach(const std::vector<float>& actual, const std::vector<float>& expected, const char* what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-6f) << what << " #" << i;
}

class FrameTimingTest : public EngineFixture {
 protected:
  ClockReader* MakeReader() { return GameObject::Create("Clock")->AddComponent<ClockReader>(); }
};

// One frame of `frame` seconds of wall time under `scale`: game time moves by
// at most the maximum frame delta (1/3 s) times the scale, and the fixed steps
// follow game time, so a hitch cannot start a spiral of catch-up steps.
struct LongFrame {
  const char* name;
  float frame;
  float scale;
  int fixedSteps;
  float gameDelta;
  friend void PrintTo(const LongFrame& c, std::ostream* os) { *os << c.name; }
};

class LongFrameTest : public FrameTimingTest, public ::testing::WithParamInterface<LongFrame> {};

TEST_P(LongFrameTest, RunsNoMoreFixedStepsThanTheMaximumDeltaAllows) {
  const LongFrame c = GetParam();
  ClockReader* reader = MakeReader();
  Time::SetTimeScale(c.scale);
  engine_.Tick(c.frame);
  EXPECT_EQ(static_cast<int>(reader->fixedDeltas.size()), c.fixedSteps);
  EXPECT_NEAR(Time::deltaTime(), c.gameDelta, 1e-6f);
  EXPECT_NEAR(Time::time(), c.gameDelta, 1e-6f) << "the cut part of the frame is not owed later";
  EXPECT_NEAR(Time::unscaledDeltaTime(), c.frame, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Frames, LongFrameTest,
                         ::testing::Values(LongFrame{"TwoSecondHitch", 2.0f, 1.0f, 16, 1.0f / 3.0f},
                                           LongFrame{"ExactlyTheMaximum", 1.0f / 3.0f, 1.0f, 16, 1.0f / 3.0f},
                                           LongFrame{"ShortFrame", 0.1f, 1.0f, 5, 0.1f},
                                           LongFrame{"HitchAtHalfSpeed", 2.0f, 0.5f, 8, 1.0f / 6.0f}),
                         CaseName());

// After a hitch the physics keeps its pace: the frames that follow run fixed
// steps at the usual rate instead of stopping for good.
TEST_F(FrameTimingTest, FixedStepsKeepTheirPaceAfterAHitch) {
  ClockReader* reader = MakeReader();
  engine_.Tick(2.0f);
  const size_t afterHitch = reader->fixedDeltas.size();
  Run(60, 1.0f / 60.0f);
  EXPECT_NEAR(static_cast<double>(reader->fixedDeltas.size() - afterHitch), 50.0, 1.0);
}

// Steps dropped while the game runs too fast for them are reported once a
// spell, not every frame, and again when a new spell begins.
TEST_F(FrameTimingTest, FallingBehindIsWarnedOnceASpell) {
  const auto warnings = [] {
    return std::count_if(Log::Tail().begin(), Log::Tail().end(), [](const std::string& line) {
      return line.find("fixed steps fall behind") != std::string::npos;
    });
  };
  Log::ClearTail();
  Time::SetTimeScale(100.0f);
  Run(5, 0.1f);  // 10 s of game time a frame: far more than 64 steps
  EXPECT_EQ(warnings(), 1);
  Time::SetTimeScale(1.0f);
  Run(3, 0.01f);
  EXPECT_EQ(warnings(), 1);
  Time::SetTimeScale(100.0f);
  Run(2, 0.1f);
  EXPECT_EQ(warnings(), 2);
}

TEST_F(FrameTimingTest, FixedUpdateSeesTheFixedStepAndUpdateTheScaledFrame) {
  ClockReader* reader = MakeReader();
  Time::SetTimeScale(0.5f);
  Run(3, 0.05f);  // 0.025 s of game time a frame: one fixed step of 0.02 s each
  ExpectNearEach(reader->fixedDeltas, {0.02f, 0.02f, 0.02f}, "deltaTime in FixedUpdate");
  ExpectNearEach(reader->fixedTimes, {0.02f, 0.04f, 0.06f}, "time in FixedUpdate");
  ExpectNearEach(reader->updateDeltas, {0.025f, 0.025f, 0.025f}, "deltaTime in Update");
  ExpectNearEach(reader->updateTimes, {0.025f, 0.05f, 0.075f}, "time in Update");
  ExpectNearEach(reader->updateFixedTimes, {0.02f, 0.04f, 0.06f}, "fixedTime in Update");
  ExpectNearEach(reader->updateUnscaledDeltas, {0.05f, 0.05f, 0.05f}, "unscaledDeltaTime in Update");
}

TEST_F(FrameTimingTest, LevelClockCountsGameTimeFromTheSwitchAndUnscaledClockRunsThroughPauses) {
  ASSERT_TRUE(engine_.sceneLoader().LoadBuildList("build.json"));
  constexpr float kFrame = 1.0f / 60.0f;
  Run(30);
  Time::SetTimeScale(0);
  Run(60);  // a pause before the switch puts the unscaled clock a second ahead
  Time::SetTimeScale(1);
  SceneManager::LoadScene("Second");
  Run(1);
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.0f, 1e-6f);
  Run(30);
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 30 * kFrame, 1e-5f);

  const float time = Time::time(), fixedTime = Time::fixedTime(), unscaled = Time::unscaledTime();
  const long long frames = Time::frameCount();
  Time::SetTimeScale(0);
  Run(60);
  EXPECT_EQ(Time::time(), time);
  EXPECT_EQ(Time::fixedTime(), fixedTime);
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 30 * kFrame, 1e-5f);
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_NEAR(Time::unscaledDeltaTime(), kFrame, 1e-7f);
  EXPECT_NEAR(Time::unscaledTime(), unscaled + 1.0f, 1e-5f);
  EXPECT_EQ(Time::realtimeSinceStartup(), Time::unscaledTime());
  EXPECT_EQ(Time::frameCount(), frames + 60);

  Time::SetTimeScale(1);
  Run(30);
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 60 * kFrame, 1e-5f);
  EXPECT_NEAR(Time::unscaledTime(), 211 * kFrame, 1e-4f);
  EXPECT_LE(Time::fixedTime(), Time::time());
  EXPECT_GT(Time::fixedTime(), Time::time() - Time::fixedDeltaTime());
}

}  // namespace
