/*
 * Makes this component the player controller's current HUD and keeps the automatic-fire widgets in
 * step with the stored preference. When the component is enabled, the preference is read into the
 * fire button and the toggle. When the player flips the toggle, the flow reverses: its state is
 * written to the preference, the button is set from what was stored, and the held weapon is told.
 */
#include "game/play/PlayerUIManager.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "game/profile/PlayerPrefsManager.h"
#include "game/weapons/WeaponBehavior.h"

using Prefs = PlayerPrefsManager;

namespace {
// Levels count from 1 here: a profile without the key reads as 0 and is not on the first level.
bool FirstLevel() { return Prefs::GetCurrentLevelOfStoryOne() == 1; }
}  // namespace

PlayerUIManager* PlayerUIManager::instance() {
  // The cast gives null both when no HUD is installed and when the installed one is of another
  // class, so callers must check the result.
  return dynamic_cast<PlayerUIManager*>(kit::PlayerHud::Current());
}

void PlayerUIManager::Awake() { kit::PlayerHud::Install(*this); }

void PlayerUIManager::OnEnable() {
  InitAutoFireButton();
  InitToggleButton();
  if (FirstLevel() && autoFireToggle) autoFireToggle->gameObject()->SetActive(false);
}

void PlayerUIManager::InitAutoFireButton() {
  // Button and mode are opposites: a stored yes hides the button, any value IsYes rejects shows
  // it.
  if (fireButton) fireButton->SetActive(!Prefs::IsYes(Prefs::GetAutoFireMode()));
}

// Restoring the stored state is not the player's change: no event, no write.
void PlayerUIManager::InitToggleButton() {
  if (!autoFireToggle) return;
  autoFireToggle->SetIsOnWithoutNotify(Prefs::IsYes(Prefs::GetAutoFireMode()));
  // Changes only what the toggle shows; the stored preference stays as it was for later levels.
  if (FirstLevel()) autoFireToggle->SetIsOnWithoutNotify(false);
}

void PlayerUIManager::ToggleAutoFire() {
  if (!autoFireToggle) return;
  // Store first: InitAutoFireButton reads the preference back, so in the other order the button
  // would follow the old mode.
  Prefs::SetAutoFireMode(autoFireToggle->isOn() ? Prefs::kYes : Prefs::kNo);
  InitAutoFireButton();
  // Only the held weapon's object is active: it takes the new mode at once.
  if (auto* held = engine::GameObject::FindObjectOfType<WeaponBehavior>()) held->InitAutoFireMode();
}

void PlayerUIManager::Describe(engine::TypeBuilder<PlayerUIManager>& t) {
  using P = PlayerUIManager;
  using Object = engine::Ref<engine::GameObject>;
  // The first entry spells out the pair type and the braced ones after it take theirs from it, so
  // an entry moved to the front must carry the type.
  for (auto [name, member] : {std::pair<const char*, Object P::*>{"canvasObj", &P::canvasObj},
                              {"painFadeObj", &P::painFadeObj},
                              {"levelLoadFadeObj", &P::levelLoadFadeObj},
                              {"healthUiObj", &P::healthUiObj},
                              {"healthUiObjShadow", &P::healthUiObjShadow},
                              {"ammoUiObj", &P::ammoUiObj},
                              {"ammoUiObjShadow", &P::ammoUiObjShadow},
                              {"hungerUiObj", &P::hungerUiObj},
                              {"hungerUiObjShadow", &P::hungerUiObjShadow},
                              {"thirstUiObj", &P::thirstUiObj},
                              {"thirstUiObjShadow", &P::thirstUiObjShadow},
                              {"helpGuiObj", &P::helpGuiObj},
                              {"helpGuiObjShadow", &P::helpGuiObjShadow},
                              {"waveUiObj", &P::waveUiObj},
                              {"waveUiObjShadow", &P::waveUiObjShadow},
                              {"warmupUiObj", &P::warmupUiObj},
                              {"warmupUiObjShadow", &P::warmupUiObjShadow},
                              {"crosshairUiObj", &P::crosshairUiObj},
                              {"crosshairUiRect", &P::crosshairUiRect},
                              {"hitmarkerUiObj", &P::hitmarkerUiObj},
                              {"damageMarkerObj", &P::damageMarkerObj},
                              {"fireButton", &P::fireButton}})
    t.Field(name, member);
  // The image is inherited, so its member pointer names the base class; the cast turns it into a
  // pointer to a member of this class, as the table above does for the objects.
  t.Field("crosshairUiImage", static_cast<engine::Ref<engine::Image> P::*>(&P::crosshairUiImage))
      .Field("autoFireToggle", &P::autoFireToggle)
      .Method("InitAutoFireButton", &P::InitAutoFireButton)
      .Method("ToggleAutoFire", &P::ToggleAutoFire);
}
