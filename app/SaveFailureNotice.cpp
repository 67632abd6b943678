#include "app/SaveFailureNotice.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/play/InfoDialoge.h"

void SaveFailureNotice::Poll(const engine::PreferenceStore& store) {
  if (shown_ || store.CanSave()) return;
  // A scene without a dialog (a gameplay scene mid-level) keeps it for the next one.
  auto* dialog = engine::GameObject::FindObjectOfType<InfoDialoge>();
  if (!dialog) return;
  dialog->ShowInformation(kMessage);
  shown_ = true;
  engine::Log::Info(std::string("told the player: ") + kMessage);
}
