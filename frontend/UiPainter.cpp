#include "frontend/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "frontend/ImageFill.h"
#include "frontend/SpriteIcon.h"
#include "frontend/UiColor.h"

namespace frontend {

namespace {

constexpr float kDisabledAlpha = 0.45f;
// Multiplied with the widget's own alpha, so the plate of a widget that takes no input ends at
// 0.45 * 0.3 = 0.135 of its colour's alpha.
constexpr float kPlateAlpha = 0.3f;

// Widgets that take no input now (a tutorial step waits on another) show faded.
float Alpha(const engine::GameObject& object) {
  const auto* widget = object.GetComponent<engine::Selectable>();
  return widget && !widget->AcceptsInput() ? kDisabledAlpha : 1.0f;
}

// Colours of the widgets content gives no image to: light boxes, as the texts'
// default dark grey expects.
constexpr engine::Color kWidgetFill{0.93f, 0.93f, 0.93f, 0.95f};
constexpr engine::Color kWidgetEdge{0.45f, 0.48f, 0.52f, 1};
constexpr engine::Color kWidgetMark{0.92f, 0.55f, 0.12f, 1};
constexpr engine::Color kFieldText{0.1f, 0.1f, 0.1f, 1};
constexpr engine::Color kFocusRing{1.0f, 0.84f, 0.1f, 1};

constexpr float kToggleTextGap = 10;     // canvas units between a toggle's box and its words
constexpr float kLabelledTrack = 0.25f;  // a labelled slider's track, up from its rect's foot

// A toggle's box: a square at the left end of its rect, centred in its height.
engine::UiRect ToggleBox(const engine::UiRect& r) {
  const float side = std::min(r.Height(), 40.0f) * 0.8f;
  const float gap = (r.Height() - side) * 0.5f;
  return {{r.min.x + gap, r.min.y + gap}, {r.min.x + gap + side, r.min.y + gap + side}};
}

bool HasLabel(const engine::GameObject& object) {
  for (const engine::GameObject* child : object.children())
    if (child->activeInHierarchy() && child->GetComponent<engine::Text>()) return true;
  return false;
}

}  // namespace

void UiPainter::Paint(const UiLayout& layout, const UiPointer& pointer, const engine::Selectable* focused,
                      double seconds) {
  draw_ = ImGui::GetBackgroundDrawList();
  layout_ = &layout;
  pointer_ = &pointer;
  seconds_ = seconds;
  for (const UiItem& item : layout.Items())
    if (engine::GameObject* object = item.object.Get()) PaintItem(item, *object);
  if (focused) PaintFocus(*focused);
}

// A bright ring just outside the widget, over everything, as a console game marks its focus.
void UiPainter::PaintFocus(const engine::Selectable& focused) {
  const UiItem* item = layout_->Find(*focused.gameObject());
  if (!item) return;
  const float s = layout_->Scale();
  const float out = 5;  // canvas units outside the widget
  const engine::UiRect r{{item->rect.min.x - out, item->rect.min.y - out},
                         {item->rect.max.x + out, item->rect.max.y + out}};
  draw_->AddRect(TopLeft(r), BottomRight(r), ToImColor(kFocusRing, 1, 1), 8 * s, 0, 4 * s);
}

ImVec2 UiPainter::ToPixels(engine::Vec2 p) const {
  const engine::Vec2 pixels = layout_->ToPixels(p);
  return {pixels.x, pixels.y};
}

float UiPainter::Tint(const engine::GameObject& object) const {
  const auto* widget = object.GetComponent<engine::Selectable>();
  if (!widget) return 1;
  if (!widget->AcceptsInput()) return 1;  // shown faded instead (kDisabledAlpha)
  // Tested before hover, because a held widget is usually hovered too. It stays dark while held
  // even if the pointer slides off, as the pointer keeps it pressed until release.
  if (pointer_->pressed() == widget) return 0.72f;
  return pointer_->hovered() == widget ? 0.88f : 1.0f;
}

void UiPainter::PaintItem(const UiItem& item, engine::GameObject& object) {
  const engine::UiRect& r = item.rect;
  const float tint = Tint(object);
  const auto* image = object.GetComponent<engine::Image>();
  if (image && image->isActiveAndEnabled()) {
    PaintImage(r, object, tint);
  } else if (const auto* button = object.GetComponent<engine::Button>(); button && button->enabled()) {
    const float alpha = Alpha(object);
    draw_->AddRectFilled(TopLeft(r), BottomRight(r), ToImColor(kWidgetFill, tint, alpha),
                         6 * layout_->Scale());
    draw_->AddRect(TopLeft(r), BottomRight(r), ToImColor(kWidgetEdge, tint, alpha), 6 * layout_->Scale(), 0,
                   2 * layout_->Scale());
  }
  PaintToggle(r, object);
  PaintSlider(r, object);
  PaintInputField(r, object);
  PaintText(item, object);
}

// The caller has already checked that the object has an image. There are three outcomes: a plain
// fill for an empty sprite name, a drawn icon where PaintSpriteIcon knows the name, and otherwise
// a framed plate.
void UiPainter::PaintImage(const engine::UiRect& r, engine::GameObject& object, float tint) {
  const auto* image = object.GetComponent<engine::Image>();
  const float alpha = Alpha(object);
  if (image->sprite.empty()) {
    // A bar's track shows how far it could fill.
    if (IsBar(*image))
      draw_->AddRectFilled(TopLeft(r), BottomRight(r), ToImColor(image->color, tint, alpha * kPlateAlpha));
    // Drawn over the track, so on a half-filled bar the solid part covers the faint one and the
    // rest of the track shows through.
    DrawFill(r, *image, ToImColor(image->color, tint, alpha));
    return;
  }
  // The padlock's edge is a dark shade of the image's colour with slightly more blue: white gives
  // 0.2, 0.2, 0.22.
  const engine::Color dark{0.2f * image->color.r, 0.2f * image->color.g, 0.22f * image->color.b,
                           image->color.a};
  if (PaintSpriteIcon(*draw_, image->sprite, TopLeft(r), BottomRight(r), ToImColor(dark, tint, alpha)))
    return;
  // No pictures ship yet: any other named sprite shows as a framed plate in the accent
  // colour (tinted by the image's colour), its fill as a solid part of it: a
  // bar's always (full energy is a full bar), a picture's once it is partly filled.
  const engine::Color accent{kWidgetMark.r * image->color.r, kWidgetMark.g * image->color.g,
                             kWidgetMark.b * image->color.b, image->color.a};
  const float s = layout_->Scale();
  draw_->AddRectFilled(TopLeft(r), BottomRight(r), ToImColor(accent, tint, alpha * kPlateAlpha), 6 * s);
  // A picture filled to 1 shows only the faint plate and its frame, which leaves it distinct from
  // a full bar.
  if (IsBar(*image) || image->fillAmount() < 1) DrawFill(r, *image, ToImColor(accent, tint, alpha));
  draw_->AddRect(TopLeft(r), BottomRight(r), ToImColor(accent, tint, alpha), 6 * s, 0, 3 * s);
}

void UiPainter::DrawFill(const engine::UiRect& r, const engine::Image& image, ImU32 color) {
  FillTriangles(r, image, fill_);
  // The triangles are pieces of one shape: feathered one by one, the edges
  // they share (a rectangle's diagonal) would show as faint lines across it.
  const ImDrawListFlags flags = draw_->Flags;
  draw_->Flags &= ~ImDrawListFlags_AntiAliasedFill;
  for (size_t i = 0; i + 2 < fill_.size(); i += 3)
    draw_->AddTriangleFilled(ToPixels(fill_[i]), ToPixels(fill_[i + 1]), ToPixels(fill_[i + 2]), color);
  draw_->Flags = flags;
}

void UiPainter::PaintToggle(const engine::UiRect& r, engine::GameObject& object) {
  const auto* toggle = object.GetComponent<engine::Toggle>();
  if (!toggle || !toggle->enabled()) return;
  const engine::UiRect box = ToggleBox(r);
  const float tint = Tint(object);
  draw_->AddRectFilled(TopLeft(box), BottomRight(box), ToImColor(kWidgetFill, tint), 4 * layout_->Scale());
  draw_->AddRect(TopLeft(box), BottomRight(box), ToImColor(kWidgetEdge, tint), 4 * layout_->Scale(), 0,
                 2 * layout_->Scale());
  if (!toggle->isOn()) return;
  const float inset = box.Height() * 0.22f;
  draw_->AddRectFilled(
      TopLeft({{box.min.x + inset, box.min.y + inset}, {box.max.x - inset, box.max.y - inset}}),
      BottomRight({{box.min.x + inset, box.min.y + inset}, {box.max.x - inset, box.max.y - inset}}),
      ToImColor(kWidgetMark, tint), 2 * layout_->Scale());
}

void UiPainter::PaintSlider(const engine::UiRect& r, engine::GameObject& object) {
  const auto* slider = object.GetComponent<engine::Slider>();
  if (!slider || !slider->enabled()) return;
  const float span = slider->maxValue() - slider->minValue();
  const float t = span != 0 ? std::clamp((slider->value() - slider->minValue()) / span, 0.0f, 1.0f) : 0.0f;
  // A labelled slider keeps its track in the lower part of its rect, its label above.
  const float mid = HasLabel(object) ? r.min.y + r.Height() * kLabelledTrack : (r.min.y + r.max.y) * 0.5f;
  const float tint = Tint(object);
  const float x = r.min.x + r.Width() * t;
  draw_->AddRectFilled(ToPixels({r.min.x, mid + 4}), ToPixels({r.max.x, mid - 4}),
                       ToImColor(kWidgetFill, tint), 4 * layout_->Scale());
  draw_->AddRectFilled(ToPixels({r.min.x, mid + 4}), ToPixels({x, mid - 4}), ToImColor(kWidgetMark, tint),
                       4 * layout_->Scale());
  draw_->AddCircleFilled(ToPixels({x, mid}), std::min(r.Height() * 0.4f, 16.0f) * layout_->Scale(),
                         ToImColor(kWidgetEdge, tint));
}

void UiPainter::PaintInputField(const engine::UiRect& r, engine::GameObject& object) {
  const auto* field = object.GetComponent<engine::InputField>();
  if (!field || !field->enabled()) return;
  const float tint = Tint(object);
  const float s = layout_->Scale();
  draw_->AddRectFilled(TopLeft(r), BottomRight(r), ToImColor(kWidgetFill, tint), 4 * s);
  draw_->AddRect(TopLeft(r), BottomRight(r), ToImColor(kWidgetEdge, tint), 4 * s, 0, 2 * s);
  // Text takes 55% of the height up to 28 units: a field 40 high gives 22, one 60 high is held to
  // 28.
  const float size = std::min(r.Height() * 0.55f, 28.0f) * s;
  const std::string text = field->text();
  // The huge width and the zero wrap width keep the text on one line; its measured width then
  // places the caret.
  const ImVec2 extent = ImGui::GetFont()->CalcTextSizeA(size, 1e9f, 0, text.c_str());
  const ImVec2 at{TopLeft(r).x + 10 * s, (TopLeft(r).y + BottomRight(r).y - extent.y) * 0.5f};
  // Keeps long text inside the field. The pop at the end must match this push, or the clip would
  // apply to everything drawn later.
  draw_->PushClipRect(TopLeft(r), BottomRight(r), true);
  draw_->AddText(ImGui::GetFont(), size, at, ToImColor(kFieldText), text.c_str());
  // The caret shows for the first 0.55 of each second.
  const bool caretOn = std::fmod(seconds_, 1.0) < 0.55;
  if (pointer_->focused() == field && caretOn)
    draw_->AddLine({at.x + extent.x + 2 * s, at.y}, {at.x + extent.x + 2 * s, at.y + size},
                   ToImColor(kFieldText), 2 * s);
  draw_->PopClipRect();
}

void UiPainter::PaintText(const UiItem& item, engine::GameObject& object) {
  engine::UiRect r = item.rect;
  const auto* text = object.GetComponent<engine::Text>();
  if (!text || !text->isActiveAndEnabled() || text->text().empty()) return;
  const float s = layout_->Scale();
  // Text sizes are points at the canvas's reference height, like every other canvas measure.
  const float size = static_cast<float>(text->fontSize()) * 1.6f * s;
  // A text the fallback stacked, and a button's own label, read best centred.
  const bool centred = !item.placed || object.GetComponent<engine::Button>();
  int alignment =
      centred ? static_cast<int>(engine::Text::Alignment::MiddleCenter) : static_cast<int>(text->alignment);
  if (const auto* toggle = object.GetComponent<engine::Toggle>(); toggle && toggle->enabled()) {
    // A toggle's words start right of its box, never across it.
    r.min.x = ToggleBox(item.rect).max.x + kToggleTextGap;
    alignment = static_cast<int>(engine::Text::Alignment::MiddleLeft);
  } else if (!item.placed && object.parent() && object.parent()->GetComponent<engine::Slider>()) {
    alignment = static_cast<int>(engine::Text::Alignment::UpperCenter);  // above the slider's track
  }
  const ImVec2 topLeft = TopLeft(r), bottomRight = BottomRight(r);
  const float wrap = bottomRight.x - topLeft.x;
  const ImVec2 extent = ImGui::GetFont()->CalcTextSizeA(size, 1e9f, wrap, text->text().c_str());
  const int column = alignment % 3;
  const int row = alignment / 3;
  const ImVec2 at{topLeft.x + (wrap - extent.x) * 0.5f * static_cast<float>(column),
                  topLeft.y + (bottomRight.y - topLeft.y - extent.y) * 0.5f * static_cast<float>(row)};
  draw_->AddText(ImGui::GetFont(), size, at, ToImColor(text->color, 1, Alpha(object)), text->text().c_str(),
                 nullptr, wrap);
}

}  // namespace frontend
