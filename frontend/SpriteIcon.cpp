/*
 * Draws a few named icons from plain ImGui shapes. The target rectangle is reduced to a centred
 * square, and each painter places its shapes in fractions of that square, so icons scale without
 * distortion.
 */
#include "frontend/SpriteIcon.h"

#include <algorithm>
#include <utility>

namespace frontend {

namespace {

constexpr ImU32 kCoinEdge = IM_COL32(150, 105, 20, 255);
constexpr ImU32 kCoinFace = IM_COL32(240, 190, 60, 255);
constexpr ImU32 kBolt = IM_COL32(250, 200, 40, 255);
constexpr ImU32 kLockFace = IM_COL32(235, 236, 240, 255);

struct Square {
  ImVec2 centre;
  float side;
  // Maps 0 to 1 across the square, with y growing downwards: (0.5, 0.5) is the centre and (0, 0)
  // the top left.
  ImVec2 At(float x, float y) const { return {centre.x + (x - 0.5f) * side, centre.y + (y - 0.5f) * side}; }
};

// A 100 by 50 box at the origin gives a side of 40 around (50, 25).
Square Fit(ImVec2 topLeft, ImVec2 bottomRight) {
  const float side = std::min(bottomRight.x - topLeft.x, bottomRight.y - topLeft.y) * 0.8f;
  return {{(topLeft.x + bottomRight.x) * 0.5f, (topLeft.y + bottomRight.y) * 0.5f}, side};
}

// Light with a dark edge, so it reads on pale buttons and on dark models alike.
void Padlock(ImDrawList& draw, const Square& s, ImU32 edge) {
  const float bar = s.side * 0.09f;
  // The wider edge colour goes first, so that 0.4 of a bar stays visible on each side of the light
  // stroke.
  for (const auto& [color, width] : {std::pair{edge, bar * 1.8f}, std::pair{kLockFace, bar}}) {
    // With y downwards, pi to two pi is the upper half, swept from left to right. The path
    // continues into the right leg; the left one is a separate line.
    draw.PathArcTo(s.At(0.5f, 0.42f), s.side * 0.22f, 3.14159f, 2 * 3.14159f, 16);
    draw.PathLineTo(s.At(0.72f, 0.52f));
    draw.PathStroke(color, 0, width);
    draw.AddLine(s.At(0.28f, 0.42f), s.At(0.28f, 0.52f), color, width);
  }
  // Drawn after the shackle to cover the ends of its legs, which reach 0.52 while the body starts
  // at 0.48.
  draw.AddRectFilled(s.At(0.18f, 0.48f), s.At(0.82f, 0.95f), kLockFace, s.side * 0.08f);
  draw.AddRect(s.At(0.18f, 0.48f), s.At(0.82f, 0.95f), edge, s.side * 0.08f, 0, s.side * 0.06f);
  draw.AddCircleFilled(s.At(0.5f, 0.68f), s.side * 0.07f, edge);
}

void Coin(ImDrawList& draw, const Square& s) {
  draw.AddCircleFilled(s.centre, s.side * 0.48f, kCoinEdge, 24);
  draw.AddCircleFilled(s.centre, s.side * 0.38f, kCoinFace, 24);
}

void Bolt(ImDrawList& draw, const Square& s) {
  // Two overlapping wedges make the zigzag.
  draw.AddTriangleFilled(s.At(0.62f, 0.0f), s.At(0.22f, 0.58f), s.At(0.58f, 0.58f), kBolt);
  draw.AddTriangleFilled(s.At(0.42f, 0.42f), s.At(0.78f, 0.42f), s.At(0.38f, 1.0f), kBolt);
}

}  // namespace

bool PaintSpriteIcon(ImDrawList& draw, std::string_view sprite, ImVec2 topLeft, ImVec2 bottomRight,
                     ImU32 color) {
  // Only the padlock uses `color`. An unknown name draws nothing and returns false, so the caller
  // can show something else.
  const Square square = Fit(topLeft, bottomRight);
  if (sprite == "lock")
    Padlock(draw, square, color);
  else if (sprite == "cash")
    Coin(draw, square);
  else if (sprite == "energy")
    Bolt(draw, square);
  else
    return false;
  return true;
}

}  // namespace frontend
