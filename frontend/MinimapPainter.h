// Draws every active, enabled minimap over the view: a framed dark panel in
// the rectangle of the minimap's own widget when it sits in a widget tree,
// else a square in the top-right corner; inside it the map's round range,
// the followed player as an arrow at the centre and each marker as a dot in
// its colour (those held on the rim, on the rim).
#pragma once

#include <imgui.h>

#include <vector>

#include "engine/core/Vec2.h"
#include "frontend/UiLayout.h"
#include "kit/platform/Minimap.h"

namespace frontend {

class MinimapPainter {
 public:
  void Paint(const UiLayout& layout);

  // Where the minimap's panel goes, in canvas units.
  static engine::UiRect Panel(const UiLayout& layout, const kit::Minimap& minimap);
  // The canvas point of map coordinates (-1..1, y to the map's top) inside `panel`:
  // the map's range is the largest circle the panel's inset holds.
  static engine::Vec2 ToPanel(const engine::UiRect& panel, float x, float y);

 private:
  void PaintMap(const UiLayout& layout, const kit::Minimap& minimap);
  void PaintPlayer(const UiLayout& layout, const kit::Minimap& minimap, const engine::UiRect& panel);

  ImDrawList* draw_ = nullptr;
  std::vector<kit::Minimap*> minimaps_;  // kept, so that listing them each frame allocates nothing
  std::vector<kit::Minimap::MarkerView> markers_;
};

}  // namespace frontend
