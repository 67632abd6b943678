// The keyboard's and the gamepad's way to the widgets: one widget at a time
// has the focus, drawn with a ring. The arrow keys and the gamepad's d-pad and
// left stick move it to the nearest widget that way (on a focused slider left
// and right move its value instead), Tab and Shift+Tab walk the widgets in
// their order on the screen, Enter, Space and the gamepad's A press the
// focused one as a click does (an input field takes the typing), and Esc or
// B press the screen's "Back" button where there is one. Only widgets a click
// can reach are candidates, so a dialog keeps the focus from the screen under
// it. Works on the last layout, between frames, like the pointer.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "frontend/UiLayout.h"
#include "frontend/UiPointer.h"

namespace frontend {

class UiFocus {
 public:
  enum class Move { Up, Down, Left, Right, Next, Previous };
  static constexpr const char* kBackLabel = "Back";
  static constexpr float kSliderStep = 0.1f;  // share of a slider's range one press moves

  void Step(const UiLayout& layout, Move move);
  // Presses the focused widget; with none focused, focuses the first one.
  void Confirm(const UiLayout& layout, UiPointer& pointer);
  // Presses the reachable button labelled kBackLabel, if any.
  void Back(const UiLayout& layout);

  // The focused widget while a click could reach it on `layout`, else null.
  engine::Selectable* Focused(const UiLayout& layout) const;

 private:
  engine::Ref<engine::Selectable> focused_;
};

}  // namespace frontend
