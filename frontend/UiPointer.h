// The mouse on the widget trees, as a finger on a phone's screen: it hovers
// the topmost widget that takes input under it, a press and a release on the
// same button or toggle is a tap (Click), a slider follows the pointer while
// held, an input field takes the keyboard from a tap until the player taps
// elsewhere or presses Enter (EndEdit), and the on-screen touch buttons and
// stick are held while pressed. Works on the last layout, so it runs between
// frames, never while the engine walks its objects.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "frontend/UiLayout.h"

namespace frontend {

class UiPointer {
 public:
  // `point` in canvas units (y up).
  void Move(const UiLayout& layout, engine::Vec2 point);
  void Press(const UiLayout& layout, engine::Vec2 point);
  void Release(const UiLayout& layout, engine::Vec2 point);
  // Characters typed (UTF-8) and the editing keys, for the focused input field.
  void Type(const std::string& text);
  void Backspace();
  void Submit();

  engine::Selectable* hovered() const { return hovered_.Get(); }
  engine::Selectable* pressed() const { return pressed_.Get(); }
  engine::InputField* focused() const { return focused_.Get(); }
  // True while the pointer is over a widget that takes input or holds one pressed, so
  // the game does not also read the click as a shot.
  bool Captured() const { return hovered_ || pressed_; }

 private:
  // The topmost widget under `point` that takes input, or null.
  static const UiItem* Hit(const UiLayout& layout, engine::Vec2 point);
  void Drag(const UiLayout& layout, engine::Vec2 point);
  void Unfocus();

  engine::Ref<engine::Selectable> hovered_;
  engine::Ref<engine::Selectable> pressed_;
  engine::Ref<engine::InputField> focused_;
};

}  // namespace frontend
