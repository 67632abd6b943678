// Draws what components drew through the immediate-mode GUI this frame
// (engine::Gui's boxes, labels and buttons) over the widget trees, and turns
// the mouse on those buttons into presses: a left press and release on the
// same button clicks it, as the widgets' pointer does. Items come in screen
// pixels; the window's events and ImGui's drawing are in window points.
#pragma once

#include <SDL.h>
#include <imgui.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Gui.h"

namespace frontend {

class GuiPainter {
 public:
  // `pointsPerPixel` is the window's point size over its drawable size.
  void Paint(float pointsPerPixel);
  // A mouse event on the last painted buttons; true when it landed on one (and so
  // is not the widgets' or the game's).
  bool Handle(const SDL_Event& event);

 private:
  ImVec2 Min(const engine::GuiRect& r) const { return {r.x * scale_, r.y * scale_}; }
  ImVec2 Max(const engine::GuiRect& r) const { return {(r.x + r.width) * scale_, (r.y + r.height) * scale_}; }
  void PaintItem(const engine::GuiItem& item);
  void PaintText(const engine::GuiItem& item, const engine::GuiStyleState& state);
  // The last painted button under the window point, or null.
  const engine::GuiItem* ButtonAt(float x, float y) const;
  bool Hovered(const engine::GuiItem& item) const;

  ImDrawList* draw_ = nullptr;
  float scale_ = 1;
  std::vector<engine::GuiItem> buttons_;  // the last painted frame's, for the mouse
  std::optional<std::string> pressed_;    // text of the button the left button went down on
};

}  // namespace frontend
