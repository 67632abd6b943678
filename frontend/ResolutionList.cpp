/*
 * Merges the display's modes with the table sizes that fit the desktop, then sorts them and drops
 * repeats. Modes without a positive size are left out, while modes larger than the desktop stay.
 */
#include "frontend/ResolutionList.h"

#include <algorithm>

namespace frontend {

namespace {
using engine::ScreenSize;

// Common desktop window sizes, 16:9, 16:10 and 4:3.
constexpr ScreenSize kUsualSizes[] = {{3840, 2160}, {2560, 1440}, {1920, 1200}, {1920, 1080}, {1680, 1050},
                                      {1600, 900},  {1440, 900},  {1366, 768},  {1280, 800},  {1280, 720},
                                      {1024, 768},  {1024, 576},  {800, 600},   {800, 450}};

long long Area(ScreenSize s) { return static_cast<long long>(s.width) * s.height; }
}  // namespace

std::vector<ScreenSize> ResolutionList::Make(const std::vector<ScreenSize>& displayModes,
                                             ScreenSize desktop) {
  std::vector<ScreenSize> sizes;
  for (ScreenSize mode : displayModes)
    if (mode.width > 0 && mode.height > 0) sizes.push_back(mode);
  for (ScreenSize usual : kUsualSizes)
    if (usual.width <= desktop.width && usual.height <= desktop.height) sizes.push_back(usual);
  // Equal areas fall back to width, and with both equal the heights match too, so repeats end up
  // side by side, which std::unique needs to drop them.
  std::sort(sizes.begin(), sizes.end(), [](ScreenSize a, ScreenSize b) {
    return Area(a) != Area(b) ? Area(a) > Area(b) : a.width > b.width;
  });
  sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
  return sizes;
}

}  // namespace frontend
