// The mouse on the widget trees, as a finger on a phone's screen: it hovers
// the topmost widget that takes input under it, a press and a release on the
// same button or toggle is a tap (Click), an image stops it as a panel's
// backdrop does (what lies under a dialog takes no click), a slider follows the pointer while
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
  // How many times a press has been let go, and the widget the last one landed
  // on (pressed and let go over it; null when none): a scripted hand's check of
  // where its click went. Compared only, never followed: the click may have
  // destroyed the widget.
  long long releases() const { return releases_; }
  const void* landed() const { return landed_; }
  // Gives the keyboard to the input field, as a tap on it does.
  void Edit(engine::InputField& field);

  // The widget a click at `point` reaches: the topmost one there that takes
  // input, unless an image (a panel over it) lies between; null for none.
  static engine::Selectable* WidgetAt(const UiLayout& layout, engine::Vec2 point);

 private:
  void Drag(const UiLayout& layout, engine::Vec2 point);
  void Unfocus();

  engine::Ref<engine::Selectable> hovered_;
  engine::Ref<engine::Selectable> pressed_;
  engine::Ref<engine::InputField> focused_;
  long long releases_ = 0;
  const void* landed_ = nullptr;
};

}  // namespace frontend
