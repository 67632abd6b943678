// Draws the laid-out widget trees through ImGui's background draw list, in
// tree order so children cover their parents: images (tint, horizontal,
// vertical and radial fills), buttons with hover and pressed tints and the
// keyboard's focus ring, toggles,
// sliders, input fields with a blinking caret, and texts in their alignment.
// Images name sprites the game has no pictures for yet: a plain image draws
// as its tinted, filled rectangle, a lock, cash or energy sprite as its drawn
// icon (see SpriteIcon.h), any other named sprite as a framed plate.
#pragma once

#include <imgui.h>

#include <vector>

#include "engine/ui/Image.h"
#include "frontend/UiLayout.h"
#include "frontend/UiPointer.h"

namespace frontend {

class UiPainter {
 public:
  // `seconds` is wall time, for the caret's blink; `focused` (or null) gets the focus ring.
  void Paint(const UiLayout& layout, const UiPointer& pointer, const engine::Selectable* focused,
             double seconds);

 private:
  ImVec2 ToPixels(engine::Vec2 p) const;
  ImVec2 TopLeft(const engine::UiRect& r) const { return ToPixels({r.min.x, r.max.y}); }
  ImVec2 BottomRight(const engine::UiRect& r) const { return ToPixels({r.max.x, r.min.y}); }
  void PaintItem(const UiItem& item, engine::GameObject& object);
  void PaintImage(const engine::UiRect& r, engine::GameObject& object, float tint);
  void DrawFill(const engine::UiRect& r, const engine::Image& image, ImU32 color);
  void PaintToggle(const engine::UiRect& r, engine::GameObject& object);
  void PaintSlider(const engine::UiRect& r, engine::GameObject& object);
  void PaintInputField(const engine::UiRect& r, engine::GameObject& object);
  void PaintText(const UiItem& item, engine::GameObject& object);
  void PaintFocus(const engine::Selectable& focused);
  // How bright a widget's colours are for its hover and pressed states (1 at rest).
  float Tint(const engine::GameObject& object) const;

  ImDrawList* draw_ = nullptr;
  std::vector<engine::Vec2> fill_;  // a filled image's triangles, kept from frame to frame
  const UiLayout* layout_ = nullptr;
  const UiPointer* pointer_ = nullptr;
  double seconds_ = 0;
};

}  // namespace frontend
