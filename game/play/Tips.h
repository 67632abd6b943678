// A tip line that starts blank each time it is shown.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

class Tips : public engine::Component {
  ENGINE_TYPE(Tips, engine::Component)
 public:
  engine::Ref<engine::Text> text;  // the Text on this object, taken when shown
  std::vector<std::string> tips;   // the designer's list; nothing picks from it yet

  void ShowTip();

  static void Describe(engine::TypeBuilder<Tips>& t) {
    t.Field("tips", &Tips::tips).Method("ShowTip", &Tips::ShowTip);
  }

 protected:
  void OnEnable() override { ShowTip(); }
};
