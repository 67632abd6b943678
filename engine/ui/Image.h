// An image's state: the sprite by name (empty: a plain rectangle), a tint, and
// how much of it shows. fillAmount always reads in [0, 1]: larger values read
// as 1, smaller as 0, NaN as 0, also when they come from a content file.
// fillOrigin picks where the fill starts; its meaning depends on fillMethod
// (0: the left edge for horizontal fills, the bottom for the others).
// Hiding the image is the component's enabled flag.
// Defaults: no sprite, white, full, radial 360 filling clockwise from origin 0.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

class Image : public Component {
  ENGINE_TYPE(Image, engine::Component)
 public:
  // Content files give the number: 0 Horizontal ... 4 Radial360.
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  friend constexpr int EnumCount(FillMethod) { return 5; }

  std::string sprite;
  Color color;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;

  float fillAmount() const;
  void SetFillAmount(float amount);

  static void Describe(TypeBuilder<Image>& t) {
    t.Field("sprite", &Image::sprite)
        .Field("color", &Image::color)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillAmount", &Image::fillAmount_)
        .Method("SetFillAmount", &Image::SetFillAmount);
  }

 private:
  float fillAmount_ = 1;  // as loaded or set; read through fillAmount()
};

}  // namespace engine
