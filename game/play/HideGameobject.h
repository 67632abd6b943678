// Hides its own object or stops its animator; animation events call these.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

class HideGameobject : public engine::Component {
  ENGINE_TYPE(HideGameobject, engine::Component)
 public:
  void HideThis();
  void HideAnimator();

  static void Describe(engine::TypeBuilder<HideGameobject>& t) {
    t.Method("HideThis", &HideGameobject::HideThis).Method("HideAnimator", &HideGameobject::HideAnimator);
  }
};
