// Puts a chosen font on the text widget of its object whenever it is shown.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

class FontFix : public engine::Component {
  ENGINE_TYPE(FontFix, engine::Component)
 public:
  std::string theFont;  // font name

  static void Describe(engine::TypeBuilder<FontFix>& t) { t.Field("theFont", &FontFix::theFont); }

 protected:
  void OnEnable() override {
    if (auto* text = GetComponent<engine::Text>()) text->font = theFont;
  }
};
