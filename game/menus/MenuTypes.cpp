/*
 * Puts each class that the menu scene's content may name into the process-wide type registry and
 * then hooks up the menu screens' video rewards, so one call prepares both; a new menu class needs
 * its include and its Register line here.
 */
#include "game/menus/MenuTypes.h"

#include "engine/core/TypeInfo.h"
#include "game/menus/CharacterSelection.h"
#include "game/menus/DisplaySettings.h"
#include "game/menus/EnergyBar.h"
#include "game/menus/ExclusivePage.h"
#include "game/menus/GearSelection.h"
#include "game/menus/KeyBindingRow.h"
#include "game/menus/KeyBindingSettings.h"
#include "game/menus/LevelSelect.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MenuLinks.h"
#include "game/menus/MenuVideoRewards.h"
#include "game/menus/NameManager.h"
#include "game/menus/PrivacyPolicy.h"
#include "game/menus/RateUs.h"
#include "game/menus/ScreenNavigator.h"
#include "game/menus/Settings.h"
#include "game/menus/SliderSettings.h"
#include "game/menus/StoreLinks.h"
#include "game/menus/TopBarScript.h"
#include "game/menus/Tutorial.h"
#include "game/menus/ViewSettings.h"
#include "game/menus/VolumeSliders.h"

void RegisterMenuTypes() {
  auto& r = engine::TypeRegistry::Global();
  r.Register<CharacterSelection>();
  r.Register<EnergyBar>();
  r.Register<ExclusivePage>();
  r.Register<GearSelection>();
  r.Register<LevelSelect>();
  r.Register<MainMenu>();
  r.Register<MenuLinks>();
  r.Register<NameManager>();
  r.Register<PrivacyPolicy>();
  r.Register<RateUs>();
  r.Register<ScreenNavigator>();
  r.Register<Settings>();
  r.Register<SliderSettings>();
  r.Register<VolumeSliders>();
  // Shared data rather than a screen part: MainMenu and RateUs each hold it through a shared
  // pointer to const.
  r.Register<StoreLinks>();
  r.Register<TopBarScript>();
  r.Register<Tutorial>();
  r.Register<ViewSettings>();
  r.Register<DisplaySettings>();
  r.Register<KeyBindingRow>();
  r.Register<KeyBindingSettings>();
  // Needs no screen to exist yet, since each handler looks its screen up only when a video result
  // arrives.
  InstallMenuVideoRewards();
}
