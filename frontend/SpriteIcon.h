// Drawn stand-ins for the few sprites whose meaning a plain plate would hide:
// a padlock for "lock" (a player must see which levels and items are locked),
// a coin for "cash" and a lightning bolt for "energy". Drawn with ImGui
// primitives, centred in their rectangle and as large as its shorter side.
#pragma once

#include <imgui.h>

#include <string_view>

namespace frontend {

// True when `sprite` has a drawn icon, which is then drawn into the rectangle
// from `topLeft` to `bottomRight` (pixels); `color` is the padlock's edge.
bool PaintSpriteIcon(ImDrawList& draw, std::string_view sprite, ImVec2 topLeft, ImVec2 bottomRight,
                     ImU32 color);

}  // namespace frontend
