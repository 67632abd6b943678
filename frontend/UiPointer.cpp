/*
 * Turns pointer positions and typed text into calls on the widgets of a layout. Move, Press and
 * Release each begin by finding the widget under the point, so hover is current before anything is
 * decided. A held widget keeps receiving drags until Release, wherever the pointer goes. Keyboard
 * focus is separate state: letting go over an input field or calling Edit sets it, and Unfocus
 * ends the edit.
 */
#include "frontend/UiPointer.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "kit/input/TouchButton.h"
#include "kit/input/TouchStick.h"

namespace frontend {

namespace {

const UiItem* ItemOf(const UiLayout& layout, const engine::Component* widget) {
  for (const UiItem& item : layout.Items())
    if (item.object == widget->gameObject()) return &item;
  return nullptr;
}

// The last UTF-8 character's start in `text`.
size_t LastCharacter(const std::string& text) {
  size_t i = text.size();
  // Bytes of the form 10xxxxxx continue a character, so the walk back stops at the first byte that
  // does not. For the bytes 61 C3 A9 it passes A9 and stops at C3, returning 1; an empty text
  // returns 0.
  while (i > 0 && (static_cast<unsigned char>(text[--i]) & 0xC0) == 0x80) {
  }
  return i;
}

// The widget an item belongs to: its own, or its nearest ancestor's (a
// button's label and icon are the button).
engine::Selectable* OwningWidget(engine::GameObject& object) {
  for (engine::GameObject* o = &object; o; o = o->parent())
    if (auto* widget = o->GetComponent<engine::Selectable>()) return widget;
  return nullptr;
}

// An image stops the pointer, as a panel's backdrop keeps clicks from the
// screen under it; texts and bare containers let it through.
bool Blocks(const engine::GameObject& object) {
  const auto* image = object.GetComponent<engine::Image>();
  return image && image->isActiveAndEnabled();
}

}  // namespace

engine::Selectable* UiPointer::WidgetAt(const UiLayout& layout, engine::Vec2 point) {
  const auto& items = layout.Items();
  // Items are in paint order, so the last one holding the point is on top.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    engine::GameObject* object = it->object.Get();
    if (!object || !it->rect.Contains(point)) continue;
    engine::Selectable* widget = OwningWidget(*object);
    if (widget && widget->AcceptsInput()) return widget;
    // A widget that takes no input still stops the point if it has an active image; without one
    // the search goes on beneath it.
    if (Blocks(*object)) return nullptr;
  }
  return nullptr;
}

void UiPointer::Move(const UiLayout& layout, engine::Vec2 point) {
  hovered_ = WidgetAt(layout, point);
  if (pressed_) Drag(layout, point);
}

void UiPointer::Press(const UiLayout& layout, engine::Vec2 point) {
  Move(layout, point);
  pressed_ = hovered_;
  // Pressing the field being edited keeps its focus; a press anywhere else, empty space included,
  // ends the edit now, before the release.
  if (focused_.Get() != pressed_.Get()) Unfocus();
  if (auto* button = dynamic_cast<kit::TouchButton*>(pressed_.Get())) button->PointerDown();
  if (pressed_) Drag(layout, point);
}

void UiPointer::Release(const UiLayout& layout, engine::Vec2 point) {
  Move(layout, point);
  engine::Selectable* was = pressed_.Get();
  // Cleared before the click below, so game code it runs sees no widget held.
  pressed_ = nullptr;
  ++releases_;
  landed_ = was && was == hovered_.Get() ? was : nullptr;
  if (!was) return;
  // Sent even when the pointer has left the widget, so a held button or stick is let go.
  if (auto* button = dynamic_cast<kit::TouchButton*>(was)) button->PointerUp();
  if (auto* stick = dynamic_cast<kit::TouchStick*>(was)) stick->PointerUp();
  if (was != hovered_.Get()) return;
  // Clicks run game code that may tear the widget down: nothing touches `was` after them.
  if (auto* field = dynamic_cast<engine::InputField*>(was))
    focused_ = field;
  else if (auto* button = dynamic_cast<engine::Button*>(was))
    button->Click();
  else if (auto* toggle = dynamic_cast<engine::Toggle*>(was))
    toggle->Click();
}

void UiPointer::Drag(const UiLayout& layout, engine::Vec2 point) {
  engine::Selectable* widget = pressed_.Get();
  const UiItem* item = widget ? ItemOf(layout, widget) : nullptr;
  if (!item) return;
  const engine::UiRect& r = item->rect;
  if (auto* slider = dynamic_cast<engine::Slider*>(widget)) {
    // The floor on the width avoids dividing by zero. In a rect from 100 to 300, a point at 150
    // gives 0.25, so a slider from 0 to 8 is set to 2.
    const float t = std::clamp((point.x - r.min.x) / std::max(r.Width(), 1e-3f), 0.0f, 1.0f);
    slider->Drag(slider->minValue() + (slider->maxValue() - slider->minValue()) * t);
  } else if (auto* stick = dynamic_cast<kit::TouchStick*>(widget)) {
    const float scale = layout.Scale();
    stick->Drag((point.x - (r.min.x + r.max.x) * 0.5f) * scale,
                (point.y - (r.min.y + r.max.y) * 0.5f) * scale);
  }
}

void UiPointer::Type(const std::string& text) {
  if (auto* field = focused_.Get()) field->Type(text);
}

void UiPointer::Backspace() {
  engine::InputField* field = focused_.Get();
  if (!field || !field->AcceptsInput()) return;
  const std::string text = field->text();
  if (!text.empty()) field->SetText(text.substr(0, LastCharacter(text)));
}

void UiPointer::Submit() { Unfocus(); }

void UiPointer::Edit(engine::InputField& field) {
  if (focused_.Get() != &field) Unfocus();
  focused_ = &field;
}

void UiPointer::Unfocus() {
  engine::InputField* field = focused_.Get();
  // Cleared first, so focus given to another field through Edit while EndEdit runs is not wiped
  // afterwards.
  focused_ = nullptr;
  if (field) field->EndEdit();
}

}  // namespace frontend
