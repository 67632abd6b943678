// Hears every player action a widget takes: a tap on a button or toggle, a
// drag of a slider, leaving an input field. A session recorder listens here,
// so that whatever drives the widgets (the desktop's pointer, a script) is
// recorded the same way. Only the player helpers (Click, Drag, EndEdit) of a
// widget that accepts input report; code setting a widget's state does not.
#pragma once

namespace engine {

class Button;
class InputField;
class Slider;
class Toggle;

class WidgetInputObserver {
 public:
  // Before the button's onClick runs (which may tear the widget down).
  virtual void Tapped(const Button& button) = 0;
  // Before the toggle flips to `on`.
  virtual void Toggled(const Toggle& toggle, bool on) = 0;
  // After the slider took the dragged value.
  virtual void Dragged(const Slider& slider) = 0;
  // Before onEndEdit runs, with the field's final text.
  virtual void EditEnded(const InputField& field) = 0;

  // One observer at a time; null for none. It must outlive its installation.
  static void Install(WidgetInputObserver* observer);
  static WidgetInputObserver* Current();

 protected:
  ~WidgetInputObserver() = default;
};

}  // namespace engine
