/*
 * Steps the player through the menu with a counter that selects which buttons work. Each enable
 * shows the current step, and a visit to a selection screen starts its walk-through and advances
 * the counter. The new step therefore appears when this component is next enabled, not at the
 * moment of the visit. Once the finished flag is stored, every entry point does nothing.
 */
#include "game/menus/Tutorial.h"

#include "game/menus/CharacterSelection.h"
#include "game/menus/GearSelection.h"
#include "game/menus/MenuCommon.h"
#include "game/profile/PlayerPrefsManager.h"

using P = PlayerPrefsManager;

void Tutorial::Describe(engine::TypeBuilder<Tutorial>& t) {
  t.Field("allButtons", &Tutorial::allButtons)
      .Field("extrasToHide", &Tutorial::extrasToHide)
      .Field("charSel", &Tutorial::charSel)
      .Field("characterButton", &Tutorial::characterButton)
      .Field("characterButtonExtra", &Tutorial::characterButtonExtra)
      .Field("characterNotify", &Tutorial::characterNotify)
      .Field("gearSel", &Tutorial::gearSel)
      .Field("weaponButton", &Tutorial::weaponButton)
      .Field("weaponButtonExtra", &Tutorial::weaponButtonExtra)
      .Field("weaponNotify", &Tutorial::weaponNotify)
      .Method("Init", &Tutorial::Init)
      .Method("OnSelectCharacters", &Tutorial::OnSelectCharacters)
      .Method("OnSelectGears", &Tutorial::OnSelectGears);
}

namespace {
bool Due() { return !P::IsYes(P::GetTutorials()); }

void SetUsable(const engine::Ref<engine::Button>& button, bool usable) {
  if (button) button->interactable = usable;
}
}  // namespace

void Tutorial::Init() {
  if (Due()) ShowTutorial(tutCounter);
}

void Tutorial::ShowTutorial(int counter) {
  if (counter == kCharacterStep) {
    // Everything is switched off first and the one button switched on afterwards; in the other
    // order, a button that is also listed in allButtons would end up disabled.
    DeactiveAllButtons();
    SetUsable(characterButton, true);
    menus::Show(characterButtonExtra, true);
    menus::Show(characterNotify, true);
    menus::Show(weaponNotify, false);
  } else if (counter == kWeaponStep) {
    DeactiveAllButtons();
    SetUsable(weaponButton, true);
    menus::Show(weaponButtonExtra, true);
    menus::Show(characterNotify, false);
    menus::Show(weaponNotify, true);
  } else if (counter == kFinished) {
    ActiveAllButtons();
    menus::Show(characterNotify, false);
    menus::Show(weaponNotify, false);
    // From here on Due is false, so later enables leave the buttons as they are.
    P::SetTutorials(P::kYes);
  }
}

void Tutorial::DeactiveAllButtons() {
  for (auto& button : allButtons) SetUsable(button, false);
  for (auto& extra : extrasToHide) menus::Show(extra, false);
}

void Tutorial::ActiveAllButtons() {
  for (auto& button : allButtons) SetUsable(button, true);
  for (auto& extra : extrasToHide) menus::Show(extra, true);
}

void Tutorial::OnSelectCharacters() {
  if (!Due()) return;
  if (charSel) charSel->ForTurorial();
  // Counts even when charSel is unset, so the guide still moves on. The current step is not
  // checked here: the order of visits rests on ShowTutorial leaving one button usable.
  ++tutCounter;
}

void Tutorial::OnSelectGears() {
  if (!Due()) return;
  if (gearSel) gearSel->ForTurorial();
  ++tutCounter;
}
