// The first-time guide on the main menu: first only the character button
// works (highlighted, with its notice), then only the weapon button, then
// everything works again and "SwipeTut" = 3 ends it for good. Visiting a
// selection screen during the guide starts that screen's walk-through. The
// step counter is not stored: a restart before the end starts over.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"

class CharacterSelection;
class GearSelection;

class Tutorial : public engine::Component {
  ENGINE_TYPE(Tutorial, engine::Component)
 public:
  static constexpr int kCharacterStep = 0, kWeaponStep = 1, kFinished = 2;

  int tutCounter = kCharacterStep;
  std::vector<engine::Ref<engine::Button>> allButtons;
  std::vector<engine::Ref<engine::GameObject>> extrasToHide;
  engine::Ref<CharacterSelection> charSel;
  engine::Ref<engine::Button> characterButton;
  engine::Ref<engine::GameObject> characterButtonExtra;
  engine::Ref<engine::GameObject> characterNotify;
  engine::Ref<GearSelection> gearSel;
  engine::Ref<engine::Button> weaponButton;
  engine::Ref<engine::GameObject> weaponButtonExtra;
  engine::Ref<engine::GameObject> weaponNotify;

  void Init();
  void OnSelectCharacters();
  void OnSelectGears();

  static void Describe(engine::TypeBuilder<Tutorial>& t);

 protected:
  // The screen coming up (shown, or returned to from a selection screen) shows the next step.
  void OnEnable() override { Init(); }

 private:
  void ShowTutorial(int counter);
  void DeactiveAllButtons();
  void ActiveAllButtons();
};
