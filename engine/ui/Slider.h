// A value picked along a range. The value always lies between minValue and
// maxValue, whichever of the two is larger (a designer's min above max is read
// as the same range turned round); with wholeNumbers it is also rounded to the
// nearest whole number inside the range (a range holding no whole number keeps
// the plain clamped value). NaN reads as the lower end. Values loaded from a
// content file obey the same rules.
//
// onValueChanged passes the new value and fires only when the value really
// changes, also when a new range or wholeNumbers moves it.
// Defaults: range [0, 1], value 0, wholeNumbers off.
#pragma once

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public Selectable {
  ENGINE_TYPE(Slider, engine::Selectable)
 public:
  UiEvent<float> onValueChanged;

  float value() const { return Normalised(value_); }
  void SetValue(float newValue) { Commit(newValue, value(), true); }
  // For code restoring a saved value: no event.
  void SetValueWithoutNotify(float newValue) { value_ = Normalised(newValue); }

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  // NaN bounds are refused with a log line.
  void SetMinValue(float min) { SetRange(min, maxValue_); }
  void SetMaxValue(float max) { SetRange(minValue_, max); }
  void SetWholeNumbers(bool whole);

  // What the player's drag to `target` does: sets it, unless the slider does not accept input.
  void Drag(float target);

  static void Describe(TypeBuilder<Slider>& t) {
    t.Field("minValue", &Slider::minValue_)
        .Field("maxValue", &Slider::maxValue_)
        .Field("value", &Slider::value_)
        .Field("wholeNumbers", &Slider::wholeNumbers_)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue);
  }

 private:
  float Normalised(float raw) const;
  void SetRange(float min, float max);
  void Commit(float requested, float before, bool notify);

  float minValue_ = 0;
  float maxValue_ = 1;
  float value_ = 0;  // as loaded or set; read through Normalised
  bool wholeNumbers_ = false;
};

}  // namespace engine
