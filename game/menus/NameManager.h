// The player-name dialog. On opening it shows the stored name as the input's
// placeholder, types a prompt from 0.1 s and reveals the input and the
// confirm button at 2 s (both delays restart when the dialog reopens).
// Confirming stores the text exactly as typed (shown as plain text wherever
// it appears) together with its flag, and refreshes every top bar; an empty
// field vibrates and shows the notice.
#pragma once

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "kit/platform/TypewriterText.h"

class NameManager : public engine::Component {
  ENGINE_TYPE(NameManager, engine::Component)
 public:
  static constexpr float kPromptDelay = 0.1f;
  static constexpr float kInputDelay = 2.0f;
  static constexpr const char* kPrompt = "Enter your name......!";

  engine::Ref<engine::GameObject> namePanel;
  engine::Ref<kit::TypewriterText> nameText;
  engine::Ref<engine::GameObject> nameInput;  // carries the InputField
  engine::Ref<engine::GameObject> okButton;
  engine::Ref<engine::GameObject> placeholderText;  // carries the placeholder's Text
  engine::Ref<engine::GameObject> required;
  std::string name;
  engine::Ref<engine::AudioSource> buttonAudioSource;

  void Initialization();
  void EnterNameMethod();
  void ActiveButtons();
  void SetName();

  static void Describe(engine::TypeBuilder<NameManager>& t);

 protected:
  void OnEnable() override { Initialization(); }

 private:
  engine::Routine Prompt();
};
