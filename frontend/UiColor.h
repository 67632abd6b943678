// An engine colour as ImGui packs it, brightened or darkened by `tint` and its
// alpha scaled by `alpha`, each channel held to 0..1.
#pragma once

#include <imgui.h>

#include "engine/core/Math.h"

namespace frontend {

ImU32 ToImColor(engine::Color c, float tint = 1, float alpha = 1);

}  // namespace frontend
