// The privacy panel: shows the designer's privacy text when it opens.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

// Copies AgrementText into the label on every enabling, so the designer's field decides what is
// shown, not the text the label held before; with no label set, opening the panel writes nothing.
class PrivacyPolicy : public engine::Component {
  ENGINE_TYPE(PrivacyPolicy, engine::Component)
 public:
  engine::Ref<engine::Text> m_Text_privacyPolicy;
  std::string AgrementText;

  static void Describe(engine::TypeBuilder<PrivacyPolicy>& t) {
    t.Field("m_Text_privacyPolicy", &PrivacyPolicy::m_Text_privacyPolicy)
        .Field("AgrementText", &PrivacyPolicy::AgrementText);
  }

 protected:
  void OnEnable() override {
    if (m_Text_privacyPolicy) m_Text_privacyPolicy->SetText(AgrementText);
  }
};
