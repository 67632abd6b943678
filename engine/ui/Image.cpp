/*
 * Clamps an image's fill both when it is set and when it is read, because loading writes the field
 * directly.
 */
#include "engine/ui/Image.h"

#include <cmath>

namespace engine {

namespace {
float Fraction(float v) { return std::isnan(v) ? 0.0f : Mathf::Clamp01(v); }
}  // namespace

float Image::fillAmount() const { return Fraction(fillAmount_); }

void Image::SetFillAmount(float amount) { fillAmount_ = Fraction(amount); }

}  // namespace engine
