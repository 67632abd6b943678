/*
 * Paints each minimap in canvas units and converts to pixels only when handing shapes to ImGui.
 * Paint fetches the draw list first, since the other painting methods draw through it, then lists
 * the minimaps and paints the active ones. Everything inside a panel is placed through ToPanel, so
 * the range circle, the markers and the player's arrow agree on centre and scale.
 */
#include "frontend/MinimapPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "frontend/UiColor.h"

namespace frontend {

namespace {

constexpr float kCornerSide = 200;  // canvas units, the panel without a widget of its own
constexpr float kCornerMargin = 16;
constexpr float kInset = 10;  // between the panel's frame and the map's range
constexpr ImU32 kPanel = IM_COL32(22, 26, 30, 215);
constexpr ImU32 kFrame = IM_COL32(190, 196, 204, 255);
constexpr ImU32 kRange = IM_COL32(70, 78, 86, 255);
constexpr ImU32 kPlayer = IM_COL32(245, 245, 245, 255);

// Measured between two mapped points, so the circle follows any change to ToPanel's inset or
// scaling.
float Radius(const engine::UiRect& panel) {
  return MinimapPainter::ToPanel(panel, 1, 0).x - MinimapPainter::ToPanel(panel, 0, 0).x;
}

}  // namespace

engine::UiRect MinimapPainter::Panel(const UiLayout& layout, const kit::Minimap& minimap) {
  if (const UiItem* item = layout.Find(*minimap.gameObject())) return item->rect;
  const engine::UiRect& screen = layout.Screen();
  const float right = screen.max.x - kCornerMargin, top = screen.max.y - kCornerMargin;
  return {{right - kCornerSide, top - kCornerSide}, {right, top}};
}

engine::Vec2 MinimapPainter::ToPanel(const engine::UiRect& panel, float x, float y) {
  // The corner panel of 200 units gives 200 / 2 - 10 = 90, so a marker at x = 1 sits 90 units
  // right of the centre. A panel under 20 units across would give a negative radius and mirror the
  // map; it is held at 0 instead.
  const float radius = std::max(0.0f, std::min(panel.Width(), panel.Height()) * 0.5f - kInset);
  return {(panel.min.x + panel.max.x) * 0.5f + x * radius, (panel.min.y + panel.max.y) * 0.5f + y * radius};
}

void MinimapPainter::Paint(const UiLayout& layout) {
  draw_ = ImGui::GetBackgroundDrawList();
  engine::GameObject::FindObjectsOfType(minimaps_);
  for (const kit::Minimap* minimap : minimaps_)
    if (minimap->isActiveAndEnabled()) PaintMap(layout, *minimap);
}

void MinimapPainter::PaintMap(const UiLayout& layout, const kit::Minimap& minimap) {
  const engine::UiRect panel = Panel(layout, minimap);
  const float s = layout.Scale();
  // Canvas y runs up and pixel y down, so the top-left pixel corner comes from the smallest x and
  // the largest y.
  const engine::Vec2 topLeft = layout.ToPixels({panel.min.x, panel.max.y});
  const engine::Vec2 bottomRight = layout.ToPixels({panel.max.x, panel.min.y});
  // Later shapes cover earlier ones: panel, frame, range, markers, then the player on top.
  // Roundings, line widths and dot sizes are canvas units, hence the factor `s`.
  draw_->AddRectFilled({topLeft.x, topLeft.y}, {bottomRight.x, bottomRight.y}, kPanel, 6 * s);
  draw_->AddRect({topLeft.x, topLeft.y}, {bottomRight.x, bottomRight.y}, kFrame, 6 * s, 0, 2 * s);
  const engine::Vec2 centre = layout.ToPixels(ToPanel(panel, 0, 0));
  const float radius = Radius(panel) * s;
  draw_->AddCircle({centre.x, centre.y}, radius, kRange, 48, 1.5f * s);
  minimap.Markers(markers_);
  for (const kit::Minimap::MarkerView& view : markers_) {
    const engine::Vec2 at = layout.ToPixels(ToPanel(panel, view.x, view.y));
    draw_->AddCircleFilled({at.x, at.y}, (view.onEdge ? 4.0f : 5.0f) * s, ToImColor(view.marker->color));
  }
  PaintPlayer(layout, minimap, panel);
}

// An arrow at the centre pointing the way the player faces on the map: always
// up on a map that turns with the player.
void MinimapPainter::PaintPlayer(const UiLayout& layout, const kit::Minimap& minimap,
                                 const engine::UiRect& panel) {
  // Up is also the answer when nothing is followed or the followed object looks straight up or
  // down.
  float dx = 0, dy = 1;
  const engine::GameObject* followed = minimap.target.Get();
  if (followed && !minimap.rotateWithTarget) {
    const engine::Vec3 f = followed->transform().forward();
    // Only the ground part of the facing counts; dividing by its length keeps the arrow's size the
    // same when the player looks up or down, and the threshold avoids dividing by nearly zero.
    const float length = std::sqrt(f.x * f.x + f.z * f.z);
    if (length > 1e-4f) dx = f.x / length, dy = f.z / length;
  }
  const float size = std::max(4.0f, Radius(panel) * 0.09f);
  const engine::Vec2 c = ToPanel(panel, 0, 0);
  // `along` runs the way the arrow points and `across` to its right: facing up (0, 1), a positive
  // `across` moves along +x.
  const auto corner = [&](float along, float across) {
    const engine::Vec2 p = layout.ToPixels({c.x + dx * along + dy * across, c.y + dy * along - dx * across});
    return ImVec2{p.x, p.y};
  };
  // The tip reaches further forward than the tail goes back, so the direction reads at a glance.
  // With a radius of 90 the size is 8.1 and the tip lies about 11.3 units from the centre.
  draw_->AddTriangleFilled(corner(size * 1.4f, 0), corner(-size, size), corner(-size, -size), kPlayer);
}

}  // namespace frontend
