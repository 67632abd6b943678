/*
 * Fills and opens the message box, then on closing hides it together with the panels named for it.
 * The longer ShowInformation forms build on the plain one, which leaves panels named earlier in
 * place until the next close.
 */
#include "game/play/InfoDialoge.h"

#include "engine/core/GameObject.h"

void InfoDialoge::ShowInformation(const std::string& msg) {
  if (infoText) infoText->SetText(msg);
  if (infoDialogeMenu) infoDialogeMenu->SetActive(true);
}

void InfoDialoge::ShowInformation(const std::string& msg, engine::GameObject* extraObj) {
  ShowInformation(msg);
  extraDialogeToHide.Reset(extraObj);
}

void InfoDialoge::ShowInformation(const std::string& msg, PanelList extraObjs) {
  ShowInformation(msg);
  // A null list from a caller reads as an empty one rather than a crash on close.
  extraDialogesToHide =
      extraObjs ? std::move(extraObjs) : std::make_shared<std::vector<engine::Ref<engine::GameObject>>>();
}

void InfoDialoge::HideDialoges() {
  if (infoDialogeMenu) infoDialogeMenu->SetActive(false);
  if (extraDialogeToHide) extraDialogeToHide->SetActive(false);
  for (auto& panel : *extraDialogesToHide)
    if (panel) panel->SetActive(false);
  // Both are forgotten before onClosed, so a listener can open a new message with its own panels.
  extraDialogeToHide.Reset();
  extraDialogesToHide->clear();
  onClosed.Invoke();
}
