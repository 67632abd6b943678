/*
 * Drives the name dialog from opening to confirmation. Enabling it calls Initialization, which
 * clears the old state and starts the Prompt routine; that routine types the prompt and later
 * reveals the input and button. SetName then either refuses an empty field and leaves the dialog
 * open, or stores the name and closes the panel.
 */
#include "game/menus/NameManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/menus/MenuCommon.h"
#include "game/menus/TopBarScript.h"
#include "game/profile/PlayerPrefsManager.h"

using P = PlayerPrefsManager;

void NameManager::Describe(engine::TypeBuilder<NameManager>& t) {
  t.Field("namePanel", &NameManager::namePanel)
      .Field("nameText", &NameManager::nameText)
      .Field("nameInput", &NameManager::nameInput)
      .Field("okButton", &NameManager::okButton)
      .Field("placeholderText", &NameManager::placeholderText)
      .Field("required", &NameManager::required)
      .Field("buttonAudioSource", &NameManager::buttonAudioSource)
      .Method("Initialization", &NameManager::Initialization)
      .Method("EnterNameMethod", &NameManager::EnterNameMethod)
      .Method("ActiveButtons", &NameManager::ActiveButtons)
      .Method("SetName", &NameManager::SetName);
}

void NameManager::Initialization() {
  if (nameText) {
    nameText->gameObject()->SetActive(true);
    // Typing left over from an earlier opening is stopped before the text is cleared, so it cannot
    // write into the emptied label.
    nameText->Stop();
    if (nameText->text) nameText->text->SetText("");
  }
  if (placeholderText)
    if (auto* label = placeholderText->GetComponent<engine::Text>()) label->SetText(P::GetPlayerName());
  menus::Show(nameInput, false);
  menus::Show(okButton, false);
  menus::Show(required, false);
  // A routine rather than scheduled calls: closing the dialog stops it, so a
  // reopened dialog counts both delays afresh.
  StopRoutine("Prompt");
  StartRoutine("Prompt", Prompt());
}

engine::Routine NameManager::Prompt() {
  co_await engine::WaitForSeconds(kPromptDelay);
  EnterNameMethod();
  // The second wait counts from the end of the first: 2.0 - 0.1 = 1.9 s, which puts the input at 2
  // s after opening.
  co_await engine::WaitForSeconds(kInputDelay - kPromptDelay);
  ActiveButtons();
}

void NameManager::EnterNameMethod() {
  if (nameText) nameText->StartTyping(kPrompt, 0);
}

void NameManager::ActiveButtons() {
  menus::Show(nameInput, true);
  menus::Show(okButton, true);
}

void NameManager::SetName() {
  menus::PlayClick(buttonAudioSource);
  auto* field = nameInput ? nameInput->GetComponent<engine::InputField>() : nullptr;
  const std::string typed = field ? field->text() : std::string();
  // A missing input or InputField counts as empty too. Nothing is trimmed, so a single space is
  // accepted as a name.
  if (typed.empty()) {
    engine::Platform::Vibrate();
    menus::Show(required, true);
    return;
  }
  name = typed;
  // The name and its flag are written under one batch and committed together. A failed commit is
  // only logged; the dialog still closes.
  P::Batch batch;
  P::SetPlayerName(name);
  P::SetIsPlayerNameSet(P::kYes);
  if (!batch.Commit()) engine::Log::Warning("NameManager: the new name could not be stored");
  menus::Show(namePanel, false);
  menus::Show(required, false);
  for (TopBarScript* bar : engine::GameObject::FindObjectsOfType<TopBarScript>()) bar->Initialization();
}
