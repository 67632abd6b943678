/*
 * Paints the GUI items into ImGui's background draw list and keeps a copy of the buttons for the
 * mouse. Paint runs inside an open ImGui frame and sets the scale that the rectangle helpers use,
 * so Handle, called while the next frame's events are polled, tests what was last on screen. A
 * button is known by its text alone, which links a press, its highlight and the click.
 */
#include "frontend/GuiPainter.h"

#include <algorithm>
#include <cmath>

#include "frontend/UiColor.h"

namespace frontend {

namespace {

using engine::GuiItem;
using engine::GuiItemKind;

// The dark, see-through plates of a debug GUI, so that its light texts read over any scene.
constexpr engine::Color kBoxFill{0.08f, 0.09f, 0.1f, 0.78f};
constexpr engine::Color kButtonFill{0.22f, 0.24f, 0.27f, 0.92f};
constexpr engine::Color kButtonHover{0.32f, 0.35f, 0.39f, 0.95f};
constexpr engine::Color kButtonDown{0.14f, 0.15f, 0.17f, 0.95f};
constexpr engine::Color kEdge{0.55f, 0.58f, 0.62f, 1};
constexpr float kDefaultFont = 14;  // pixels, for a style that leaves the size open
constexpr float kPadding = 4;       // pixels between a plate's edge and its text

engine::Color Tinted(engine::Color c, engine::Color tint) {
  return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

}  // namespace

void GuiPainter::Paint(float pointsPerPixel) {
  draw_ = ImGui::GetBackgroundDrawList();
  scale_ = pointsPerPixel;
  buttons_.clear();
  for (const GuiItem& item : engine::Gui::Items()) {
    PaintItem(item);
    if (item.kind == GuiItemKind::Button) buttons_.push_back(item);
  }
}

bool GuiPainter::Hovered(const GuiItem& item) const {
  const ImVec2 mouse = ImGui::GetIO().MousePos;
  const ImVec2 lo = Min(item.rect), hi = Max(item.rect);
  // Right and bottom edges are excluded, so two buttons that share an edge are not both hovered.
  return mouse.x >= lo.x && mouse.x < hi.x && mouse.y >= lo.y && mouse.y < hi.y;
}

void GuiPainter::PaintItem(const GuiItem& item) {
  const ImVec2 lo = Min(item.rect), hi = Max(item.rect);
  const bool hovered = item.kind == GuiItemKind::Button && Hovered(item);
  // Dragging off the pressed button drops the down look; returning restores it, as pressed_ stays
  // set until the release is handled.
  const bool down = hovered && pressed_ == item.text;
  if (item.kind == GuiItemKind::Box) draw_->AddRectFilled(lo, hi, ToImColor(Tinted(kBoxFill, item.tint)));
  if (item.kind == GuiItemKind::Button) {
    const engine::Color fill = down ? kButtonDown : hovered ? kButtonHover : kButtonFill;
    draw_->AddRectFilled(lo, hi, ToImColor(Tinted(fill, item.tint)), 3 * scale_);
    draw_->AddRect(lo, hi, ToImColor(Tinted(kEdge, item.tint)), 3 * scale_);
  }
  const engine::GuiStyleState& state = down      ? item.style.active
                                       : hovered ? item.style.hover
                                                 : item.style.normal;
  PaintText(item, state);
}

void GuiPainter::PaintText(const GuiItem& item, const engine::GuiStyleState& state) {
  if (item.text.empty()) return;
  const ImVec2 lo = Min(item.rect), hi = Max(item.rect);
  // A label is bare text: its whole rectangle is the text's (the frame counter's band is one line high).
  const float pad = item.kind == GuiItemKind::Label ? 0 : kPadding * scale_;
  const float size =
      (item.style.fontSize > 0 ? static_cast<float>(item.style.fontSize) : kDefaultFont) * scale_;
  const float wrap = std::max(hi.x - lo.x - 2 * pad, 1.0f);
  // The width limit is set out of reach, so lines break only at wrap or at line ends in the text.
  const ImVec2 extent = ImGui::GetFont()->CalcTextSizeA(size, 1e9f, wrap, item.text.c_str());
  const int alignment = static_cast<int>(item.style.alignment);
  // Alignment counts row by row in threes: 5 gives column 2 and row 1, right and middle. Half the
  // free space is multiplied by these, so in a 100 pixel box with text 40 wide at scale 1, column
  // 1 starts 4 + (92 - 40) / 2 = 30 from the left edge.
  const float column = static_cast<float>(alignment % 3), row = static_cast<float>(alignment / 3);
  const ImVec2 at{std::round(lo.x + pad + (wrap - extent.x) * 0.5f * column),
                  std::round(lo.y + pad + (hi.y - lo.y - 2 * pad - extent.y) * 0.5f * row)};
  draw_->PushClipRect(lo, hi, true);
  draw_->AddText(ImGui::GetFont(), size, at, ToImColor(Tinted(state.textColor, item.tint)), item.text.c_str(),
                 nullptr, wrap);
  draw_->PopClipRect();
}

const GuiItem* GuiPainter::ButtonAt(float x, float y) const {
  // The last drawn is on top.
  for (auto it = buttons_.rbegin(); it != buttons_.rend(); ++it) {
    const ImVec2 lo = Min(it->rect), hi = Max(it->rect);
    if (x >= lo.x && x < hi.x && y >= lo.y && y < hi.y) return &*it;
  }
  return nullptr;
}

bool GuiPainter::Handle(const SDL_Event& event) {
  if (event.type != SDL_MOUSEBUTTONDOWN && event.type != SDL_MOUSEBUTTONUP) return false;
  if (event.button.button != SDL_BUTTON_LEFT) return false;
  const GuiItem* hit = ButtonAt(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
  if (event.type == SDL_MOUSEBUTTONDOWN) {
    pressed_.reset();
    if (hit) pressed_ = hit->text;
    return hit != nullptr;
  }
  const bool wasPressed = pressed_.has_value();
  // An empty pressed_ equals no text, so a release without a press here clicks nothing.
  if (hit && hit->text == pressed_) engine::Gui::Click(hit->text);
  pressed_.reset();
  // A release that follows a press on a button is consumed even when it lands elsewhere, so the
  // widgets don't see half a click.
  return wasPressed || hit;
}

}  // namespace frontend
