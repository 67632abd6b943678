/*
 * Every value passes through Normalised, on writing and on reading, as loading fills the fields
 * directly. Changes to the range or to rounding commit the old value again, so the event fires if
 * they move it.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/WidgetInputObserver.h"

namespace engine {

float Slider::Normalised(float raw) const {
  const float lo = std::min(minValue_, maxValue_);
  const float hi = std::max(minValue_, maxValue_);
  const float clamped = std::isnan(raw) ? lo : std::clamp(raw, lo, hi);
  if (!wholeNumbers_) return clamped;
  // In the range [0.6, 2.7], 2.7 rounds to 3 and is pulled back to 2. The range [0.2, 0.8] gives
  // first 1 and last 0, so the value stays unrounded.
  const float first = std::ceil(lo);
  const float last = std::floor(hi);
  return first <= last ? std::clamp(std::round(clamped), first, last) : clamped;
}

void Slider::Commit(float requested, float before, bool notify) {
  value_ = Normalised(requested);
  if (notify && value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetRange(float min, float max) {
  if (std::isnan(min) || std::isnan(max)) {
    Log::Warning("Slider: a NaN bound is refused");
    return;
  }
  // Must be read before the bounds change, or the move would go unseen.
  const float before = value();
  minValue_ = min;
  maxValue_ = max;
  Commit(before, before, true);
}

void Slider::SetWholeNumbers(bool whole) {
  const float before = value();
  wholeNumbers_ = whole;
  Commit(before, before, true);
}

void Slider::Drag(float target) {
  if (!AcceptsInput()) return;
  SetValue(target);
  if (auto* observer = WidgetInputObserver::Current()) observer->Dragged(*this);
}

}  // namespace engine
