// The window sizes a player picks from: the display's own modes, and since a
// window may be any size that fits the desktop, the usual sizes below the
// desktop's too. Largest first (by area, then width), each size once.
#pragma once

#include <vector>

#include "engine/core/DisplayRequest.h"

namespace frontend {

class ResolutionList {
 public:
  static std::vector<engine::ScreenSize> Make(const std::vector<engine::ScreenSize>& displayModes,
                                              engine::ScreenSize desktop);
};

}  // namespace frontend
