// The end of a fade: an animation event or a button calls HideImage to take
// the faded image's object away.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

class FadeImge : public engine::Component {
  ENGINE_TYPE(FadeImge, engine::Component)
 public:
  void HideImage() { gameObject()->SetActive(false); }

  static void Describe(engine::TypeBuilder<FadeImge>& t) { t.Method("HideImage", &FadeImge::HideImage); }
};
