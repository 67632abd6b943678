// Which lights a draw is given: never one less than reach its surface (a
// lamp's pool of light would vanish from part of the ground), and the far
// ones left out.
#ifdef STRIKELINE_FRONTEND
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "frontend/LightReach.h"
#include "tests/engine/CaseName.h"

namespace {

using engine::LightType;
using engine::Vec3;
using frontend::LightReach;
using frontend::OrientedBounds;

OrientedBounds Box(Vec3 center, Vec3 half) {
  return {center, {Vec3{half.x, 0, 0}, {0, half.y, 0}, {0, 0, half.z}}};
}

struct ReachCase {
  std::string name;
  LightReach::FrameLight light;
  OrientedBounds bounds;
  bool reaches;
};

class LightReachTest : public ::testing::TestWithParam<ReachCase> {};

TEST_P(LightReachTest, GivesADrawTheLightsThatTouchItsBounds) {
  LightReach reach;
  reach.Add({LightType::Directional, {}, {0, -1, 0}, 0, 0});
  reach.Add(GetParam().light);
  const LightReach::Mask expected = GetParam().reaches ? 0b11 : 0b01;
  EXPECT_EQ(reach.Reaching(GetParam().bounds), expected);
}

const float kQuarter = 0.785398f;  // 45 degrees, in radians
const OrientedBounds kGround = Box({0, 0, 0}, {30, 0, 30});

INSTANTIATE_TEST_SUITE_P(
    Lights, LightReachTest,
    ::testing::Values(
        ReachCase{"ALampAboveTheGroundLightsIt", {LightType::Point, {10, 3.5f, 4}, {}, 14, 0}, kGround, true},
        ReachCase{"ALampBesideACrateWithinRange",
                  {LightType::Point, {5, 1, 0}, {}, 4.6f, 0},
                  Box({0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}),
                  true},
        // Its corner is 4.5 m off and its centre 5: the corner counts.
        ReachCase{"ALampJustShortOfACrate",
                  {LightType::Point, {5, 0.5f, 0}, {}, 4.4f, 0},
                  Box({0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}),
                  false},
        ReachCase{"AFarWallOutOfALampsRange",
                  {LightType::Point, {-14, 3.5f, 4}, {}, 14, 0},
                  Box({0, 1.75f, 30.5f}, {31, 1.75f, 0.5f}),
                  false},
        // A long wall turned a quarter: along x it would be in reach, along z it is not.
        ReachCase{"ATurnedWallTakesItsOwnAxes",
                  {LightType::Point, {20, 1, 0}, {}, 6, 0},
                  {{0, 1, 0}, {Vec3{0, 0, 30}, {0, 1, 0}, {-0.5f, 0, 0}}},
                  false},
        ReachCase{"AFlashlightOnWhatIsAhead",
                  {LightType::Spot, {0, 1.6f, 0}, {0, 0, 1}, 25, 0.3f},
                  Box({0, 1, 10}, {0.5f, 1, 0.5f}),
                  true},
        ReachCase{"AFlashlightNotOnWhatIsBehind",
                  {LightType::Spot, {0, 1.6f, 0}, {0, 0, 1}, 25, 0.3f},
                  Box({0, 1, -10}, {0.5f, 1, 0.5f}),
                  false},
        ReachCase{"AFlashlightNotOnWhatIsBesideItsCone",
                  {LightType::Spot, {0, 1.6f, 0}, {0, 0, 1}, 25, 0.3f},
                  Box({10, 1, 5}, {0.5f, 1, 0.5f}),
                  false},
        // The box's centre is outside the cone, its near side in it.
        ReachCase{"AFlashlightOnTheEdgeOfALargeBox",
                  {LightType::Spot, {0, 1, 0}, {0, 0, 1}, 25, kQuarter},
                  Box({8, 1, 5}, {4, 1, 1}),
                  true},
        ReachCase{"ALightOfNoRangeReachesNothing",
                  {LightType::Point, {0, 0, 0}, {}, 0, 0},
                  Box({0, 0, 0}, {1, 1, 1}),
                  false}),
    enginetest::CaseName());

// The surface shader's share of a light at a point: nothing at or past its
// range, nothing outside a spot light's cone.
float ShadedShare(const LightReach::FrameLight& light, Vec3 at) {
  const Vec3 toLight = light.position - at;
  const float distance = toLight.Magnitude();
  const float reach = std::clamp(1 - distance / light.range, 0.0f, 1.0f);
  if (light.kind != LightType::Spot || reach == 0) return reach;
  const float cone = Vec3::Dot(toLight * (-1 / std::max(distance, 1e-6f)), light.direction);
  return cone > std::cos(light.halfAngle) ? reach : 0;
}

// Random lights and turned boxes: wherever a light is left out of a box's
// draw, it sheds nothing on any point of the box.
TEST(LightReachSweepTest, NoLightLeftOutShedsAnythingOnTheSurface) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> spread(-20, 20), size(0.05f, 8), unit(-1, 1), angle(0.05f, 1.5f);
  int leftOut = 0;
  for (int round = 0; round < 400; ++round) {
    const engine::Quat turn = engine::Quat::Euler(spread(random) * 9, spread(random) * 9, spread(random) * 9);
    const Vec3 half{size(random), size(random), size(random)};
    const OrientedBounds box{
        {spread(random), spread(random), spread(random)},
        {turn * Vec3{half.x, 0, 0}, turn * Vec3{0, half.y, 0}, turn * Vec3{0, 0, half.z}}};
    const LightReach::FrameLight light{round % 2 ? LightType::Spot : LightType::Point,
                                       {spread(random), spread(random), spread(random)},
                                       Vec3{unit(random), unit(random), unit(random)}.Normalized(),
                                       size(random) * 2,
                                       angle(random)};
    LightReach reach;
    reach.Add(light);
    if (reach.Reaching(box) != 0) continue;
    ++leftOut;
    for (int sample = 0; sample < 200; ++sample) {
      const Vec3 at = box.center + box.halfAxes[0] * unit(random) + box.halfAxes[1] * unit(random) +
                      box.halfAxes[2] * unit(random);
      ASSERT_EQ(ShadedShare(light, at), 0) << "round " << round << " sample " << sample;
    }
  }
  EXPECT_GT(leftOut, 100) << "the sweep should leave many lights out";
}

}  // namespace
#endif
