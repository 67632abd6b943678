// The part of an image's rectangle its fill shows, as triangles in canvas
// units. Horizontal fills grow from the left (origin 0) or right (1) edge,
// vertical ones from the bottom (0) or top (1); radial fills sweep about the
// centre (360: starting at the bottom, right, top or left for origins 0..3),
// an edge's middle (180: bottom, left, top, right) or a corner (90: lower
// left, upper left, upper right, lower right), clockwise unless the image
// says otherwise. Out-of-range origins read as 0.
#pragma once

#include <vector>

#include "engine/core/Vec2.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace frontend {

// Three points per triangle into `out`, emptied first; empty when nothing
// shows. The painter keeps `out` from frame to frame, so filling it allocates nothing once warm.
void FillTriangles(const engine::UiRect& rect, const engine::Image& image, std::vector<engine::Vec2>& out);

// A bar (a gauge filling along an edge: a stat, the energy) rather than a
// picture: its whole extent and its fill both mean something, full or not.
bool IsBar(const engine::Image& image);

}  // namespace frontend
