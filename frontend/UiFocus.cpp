/*
 * Moves a single focus among the widgets that a click could reach, and presses the focused one.
 * Step, Confirm and Back each take the current layout and work out afresh what is reachable, by
 * asking UiPointer which widget lies at a widget's centre. Only the focused widget is kept between
 * calls, as a Ref that is checked against the layout before use. Step changes the focus or a
 * slider's value, Confirm acts on the focused widget, and Back looks for a labelled button
 * whatever has the focus.
 */
#include "frontend/UiFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace frontend {

namespace {

// Holds a raw pointer, so a list of these is good only until game code runs.
struct Candidate {
  engine::Selectable* widget;
  engine::Vec2 centre;
};

engine::Vec2 Centre(const engine::UiRect& r) { return {(r.min.x + r.max.x) / 2, (r.min.y + r.max.y) / 2}; }

// The widgets a click at their centre reaches, in their order on the screen.
std::vector<Candidate> Reachable(const UiLayout& layout) {
  std::vector<Candidate> found;
  for (const UiItem& item : layout.Items()) {
    engine::GameObject* object = item.object.Get();
    // The object may have been destroyed since the layout was built, which leaves its Ref null.
    auto* widget = object ? object->GetComponent<engine::Selectable>() : nullptr;
    const engine::Vec2 centre = Centre(item.rect);
    // When something else lies over the centre, such as a dialog's widget, WidgetAt does not
    // return this one and it is left out.
    if (widget && UiPointer::WidgetAt(layout, centre) == widget) found.push_back({widget, centre});
  }
  return found;
}

// Looks at the object's own text and at its direct children, no deeper; the match is exact, and an
// inactive child does not count.
bool ShowsLabel(const engine::GameObject& object, const char* label) {
  const auto* text = object.GetComponent<engine::Text>();
  if (text && text->text() == label) return true;
  return std::ranges::any_of(object.children(), [label](const engine::GameObject* child) {
    const auto* childText = child->GetComponent<engine::Text>();
    return childText && child->activeInHierarchy() && childText->text() == label;
  });
}

// How far `to` lies from `from` going `move`; infinite when it is not that way.
// Off the line counts double, so the next widget in a row or column wins.
float Distance(engine::Vec2 from, engine::Vec2 to, UiFocus::Move move) {
  // Canvas y points up, so Up is a growing y. Going Right from (0, 0), a widget at (100, 10)
  // scores 100 + 2 * 10 = 120 and beats one at (80, 30), which scores 80 + 2 * 30 = 140.
  const float dx = to.x - from.x, dy = to.y - from.y;
  float along = 0, across = 0;
  switch (move) {
    case UiFocus::Move::Up:
      along = dy, across = dx;
      break;
    case UiFocus::Move::Down:
      along = -dy, across = dx;
      break;
    case UiFocus::Move::Right:
      along = dx, across = dy;
      break;
    default:
      along = -dx, across = dy;
      break;
  }
  // This also rules out the starting widget itself, at distance 0, and neighbours that differ only
  // by rounding.
  if (along <= 1e-3f) return std::numeric_limits<float>::infinity();
  return along + 2 * std::fabs(across);
}

bool Sideways(UiFocus::Move move) { return move == UiFocus::Move::Left || move == UiFocus::Move::Right; }

}  // namespace

// An unreachable widget gives null but stays stored, so it has the focus again once it is
// uncovered, unless Step has chosen another meanwhile.
engine::Selectable* UiFocus::Focused(const UiLayout& layout) const {
  engine::Selectable* widget = focused_.Get();
  if (!widget) return nullptr;
  const UiItem* item = layout.Find(*widget->gameObject());
  return item && UiPointer::WidgetAt(layout, Centre(item->rect)) == widget ? widget : nullptr;
}

void UiFocus::Step(const UiLayout& layout, Move move) {
  const std::vector<Candidate> candidates = Reachable(layout);
  if (candidates.empty()) return;
  engine::Selectable* current = Focused(layout);
  auto at = std::ranges::find_if(candidates, [current](const Candidate& c) { return c.widget == current; });
  // With no usable focus, the move only sets one: Previous enters at the last widget, the other
  // moves at the first.
  if (at == candidates.end()) {
    focused_ = (move == Move::Previous ? candidates.back() : candidates.front()).widget;
    return;
  }
  if (auto* slider = dynamic_cast<engine::Slider*>(current); slider && Sideways(move)) {
    // A slider from 0 to 50 moves by 5 a press. The other moves fall through, so the focus can
    // still leave the slider.
    const float step = (slider->maxValue() - slider->minValue()) * kSliderStep;
    slider->Drag(slider->value() + (move == Move::Right ? step : -step));
    return;
  }
  const auto index = at - candidates.begin();
  const auto count = static_cast<std::ptrdiff_t>(candidates.size());
  if (move == Move::Next || move == Move::Previous) {
    // Adding count - 1 steps back without going negative: from index 0 of 4, (0 + 3) % 4 gives 3,
    // the last one.
    focused_ = candidates[static_cast<size_t>((index + (move == Move::Next ? 1 : count - 1)) % count)].widget;
    return;
  }
  float best = std::numeric_limits<float>::infinity();
  for (const Candidate& c : candidates) {
    const float d = Distance(at->centre, c.centre, move);
    // The strict comparison keeps the focus where it is when all distances are infinite, and gives
    // a tie to the earlier widget.
    if (d < best) best = d, focused_ = c.widget;
  }
}

void UiFocus::Confirm(const UiLayout& layout, UiPointer& pointer) {
  engine::Selectable* widget = Focused(layout);
  if (!widget) return Step(layout, Move::Next);
  // Clicks run game code that may tear the widget down: nothing touches it after them.
  if (auto* field = dynamic_cast<engine::InputField*>(widget))
    pointer.Edit(*field);
  else if (auto* button = dynamic_cast<engine::Button*>(widget))
    button->Click();
  else if (auto* toggle = dynamic_cast<engine::Toggle*>(widget))
    toggle->Click();
}

void UiFocus::Back(const UiLayout& layout) {
  for (const Candidate& c : Reachable(layout)) {
    auto* button = dynamic_cast<engine::Button*>(c.widget);
    // Returns straight after the click, because the game code it runs may destroy the remaining
    // candidates.
    if (button && ShowsLabel(*button->gameObject(), kBackLabel)) return button->Click();
  }
}

}  // namespace frontend
