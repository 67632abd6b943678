/*
 * Copies the profile's name, cash and energy into the bar's widgets. Enabling runs both halves,
 * while a screen that has just changed the cash calls Initialization alone, which leaves the
 * energy untouched. Each widget is optional and skipped when absent.
 */
#include "game/menus/TopBarScript.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/menus/EnergyBar.h"
#include "game/play/InfoDialoge.h"
#include "game/profile/PlayerPrefsManager.h"

using P = PlayerPrefsManager;

void TopBarScript::Describe(engine::TypeBuilder<TopBarScript>& t) {
  t.Field("nameText", &TopBarScript::nameText)
      .Field("cashText", &TopBarScript::cashText)
      .Field("energyBar", &TopBarScript::energyBar)
      .Field("energyBarImg", &TopBarScript::energyBarImg)
      .Field("infoDia", &TopBarScript::infoDia)
      .Field("childs", &TopBarScript::childs)
      .Field("energyText", &TopBarScript::energyText)
      .Method("Initialization", &TopBarScript::Initialization)
      .Method("InitEnergyBar", &TopBarScript::InitEnergyBar)
      .Method("GetEnergyBarInfo", &TopBarScript::GetEnergyBarInfo);
}

void TopBarScript::OnEnable() {
  Initialization();
  InitEnergyBar();
}

void TopBarScript::Initialization() {
  if (cashText) cashText->SetText(std::to_string(P::GetCash()));
  if (nameText) nameText->SetText(P::GetPlayerName());
}

void TopBarScript::InitEnergyBar() {
  if (energyBar)
    if (auto* button = energyBar->GetComponent<engine::Button>()) button->interactable = false;
  for (auto& child : childs)
    if (child) child->SetActive(false);
  // Written before the reads below, so that the fill and the label show the refilled value and not
  // an older one.
  P::SetEnergy(EnergyBar::kFullEnergy);
  // The cast makes this a fractional division: 5 out of 10 would fill 0.5 of the bar.
  if (energyBarImg) energyBarImg->SetFillAmount(static_cast<float>(P::GetEnergy()) / EnergyBar::kFullEnergy);
  if (energyText)
    energyText->SetText("Energy " + std::to_string(P::GetEnergy()) + "/" +
                        std::to_string(EnergyBar::kFullEnergy));
}
