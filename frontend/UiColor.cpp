/*
 * Applies the tint to the colour channels and `alpha` to the fourth, clamping after scaling so
 * overbright results saturate.
 */
#include "frontend/UiColor.h"

#include <algorithm>

namespace frontend {

ImU32 ToImColor(engine::Color c, float tint, float alpha) {
  return ImGui::ColorConvertFloat4ToU32(
      {std::clamp(c.r * tint, 0.0f, 1.0f), std::clamp(c.g * tint, 0.0f, 1.0f),
       std::clamp(c.b * tint, 0.0f, 1.0f), std::clamp(c.a * alpha, 0.0f, 1.0f)});
}

}  // namespace frontend
