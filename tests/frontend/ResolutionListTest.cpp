// The window sizes offered to a player (built with the desktop front end only).
#ifdef STRIKELINE_FRONTEND
#include <gtest/gtest.h>

#include "frontend/ResolutionList.h"

namespace {

using engine::ScreenSize;
using frontend::ResolutionList;

TEST(ResolutionListTest, TheDisplaysModesAndTheUsualSizesThatFitComeLargestFirstEachOnce) {
  const std::vector<ScreenSize> sizes =
      ResolutionList::Make({{1280, 720}, {1280, 720}, {1152, 864}, {0, 0}}, {1280, 720});
  // By area: 1152 x 864 holds more pixels than 1280 x 720.
  const std::vector<ScreenSize> expected = {{1152, 864}, {1280, 720}, {1024, 576}, {800, 600}, {800, 450}};
  EXPECT_EQ(sizes, expected);
}

TEST(ResolutionListTest, AUsualSizeTallerOrWiderThanTheDesktopIsLeftOut) {
  for (ScreenSize size : ResolutionList::Make({}, {1366, 768}))
    EXPECT_TRUE(size.width <= 1366 && size.height <= 768) << size.width << " x " << size.height;
  EXPECT_TRUE(ResolutionList::Make({}, {}).empty());
}

}  // namespace

#endif  // STRIKELINE_FRONTEND
