// A page of a screen that takes the screen to itself: whenever it opens, by
// whichever button, routine or screen operation, the pages in `hides` close,
// so that two pages are never drawn over each other. Panels and dialogs that
// open over a page do not carry it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

class ExclusivePage : public engine::Component {
  ENGINE_TYPE(ExclusivePage, engine::Component)
 public:
  std::vector<engine::Ref<engine::GameObject>> hides;

  static void Describe(engine::TypeBuilder<ExclusivePage>& t) { t.Field("hides", &ExclusivePage::hides); }

 protected:
  void OnEnable() override;
};
