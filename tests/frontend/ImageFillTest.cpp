// How much of an image shows for each fill method: the area and the side it
// grows from.
#ifdef STRIKELINE_FRONTEND
#include <gtest/gtest.h>

#include <cmath>

#include "frontend/ImageFill.h"
#include "tests/engine/CaseName.h"

namespace {

using engine::Image;
using engine::UiRect;
using engine::Vec2;
using Method = Image::FillMethod;

float Area(const std::vector<Vec2>& t) {
  float sum = 0;
  for (size_t i = 0; i + 2 < t.size(); i += 3)
    sum += std::abs((t[i + 1].x - t[i].x) * (t[i + 2].y - t[i].y) -
                    (t[i + 2].x - t[i].x) * (t[i + 1].y - t[i].y)) /
           2;
  return sum;
}

// True when some triangle's centre lies in `quarter` of the 0..100 square: 0 lower left,
// 1 lower right, 2 upper right, 3 upper left.
bool Covers(const std::vector<Vec2>& t, int quarter) {
  const Vec2 probe[4] = {{25, 25}, {75, 25}, {75, 75}, {25, 75}};
  const Vec2 p = probe[quarter];
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    auto side = [&](Vec2 a, Vec2 b) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    const float d1 = side(t[i], t[i + 1]), d2 = side(t[i + 1], t[i + 2]), d3 = side(t[i + 2], t[i]);
    if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
  }
  return false;
}

struct FillCase {
  std::string name;
  Method method;
  int origin;
  bool clockwise;
  float amount;
  int coveredQuarter;    // a quarter the fill must show
  int uncoveredQuarter;  // and one it must not
};

class ImageFillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFillTest, ShowsItsShareFromItsOrigin) {
  const FillCase& c = GetParam();
  Image image;
  image.fillMethod = c.method;
  image.fillOrigin = c.origin;
  image.fillClockwise = c.clockwise;
  image.SetFillAmount(c.amount);
  const UiRect rect{{0, 0}, {100, 100}};
  std::vector<Vec2> triangles{{1, 2}};  // what was there before goes
  frontend::FillTriangles(rect, image, triangles);
  // Radial fills about a corner or an edge cover the square unevenly; only the full
  // turn and the straight fills show exactly their share of the area.
  if (c.method == Method::Horizontal || c.method == Method::Vertical || c.method == Method::Radial360) {
    EXPECT_NEAR(Area(triangles), 10000 * c.amount, 10000 * 0.01);
  }
  EXPECT_TRUE(Covers(triangles, c.coveredQuarter));
  EXPECT_FALSE(Covers(triangles, c.uncoveredQuarter));
}

INSTANTIATE_TEST_SUITE_P(
    Fills, ImageFillTest,
    ::testing::Values(FillCase{"HorizontalFromLeft", Method::Horizontal, 0, true, 0.5f, 0, 1},
                      FillCase{"HorizontalFromRight", Method::Horizontal, 1, true, 0.5f, 1, 0},
                      FillCase{"VerticalFromTop", Method::Vertical, 1, true, 0.5f, 3, 0},
                      FillCase{"OutOfRangeOriginReadsAsZero", Method::Vertical, 7, true, 0.5f, 0, 3},
                      FillCase{"RadialQuarterClockwiseFromBottom", Method::Radial360, 0, true, 0.25f, 0, 1},
                      FillCase{"RadialQuarterAnticlockwiseFromBottom", Method::Radial360, 0, false, 0.25f, 1,
                               0},
                      FillCase{"RadialThreeQuartersFromTop", Method::Radial360, 2, true, 0.75f, 1, 3},
                      FillCase{"HalfDiscFromBottomEdge", Method::Radial180, 0, true, 0.5f, 3, 2},
                      FillCase{"CornerSweepFromLowerLeft", Method::Radial90, 0, true, 0.5f, 3, 1}),
    enginetest::CaseName());

std::vector<Vec2> Fill(const UiRect& rect, const Image& image) {
  std::vector<Vec2> triangles{{1, 2}, {3, 4}, {5, 6}};
  frontend::FillTriangles(rect, image, triangles);
  return triangles;
}

TEST(ImageFillEdgeTest, EmptyAndFullFills) {
  Image image;
  const UiRect rect{{10, 10}, {30, 50}};
  image.SetFillAmount(0);
  EXPECT_TRUE(Fill(rect, image).empty());
  image.SetFillAmount(1);
  EXPECT_NEAR(Area(Fill(rect, image)), 800, 1e-3);
  EXPECT_TRUE(Fill({{0, 0}, {0, 10}}, image).empty());  // no width
}

}  // namespace
#endif
