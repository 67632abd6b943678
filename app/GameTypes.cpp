/*
 * Fans one call out to eight registration functions, the engine's and the kit's ahead of the
 * game's own six, and keeps no state itself.
 */
#include "app/GameTypes.h"

#include "engine/EngineTypes.h"
#include "game/ads/AdsTypes.h"
#include "game/menus/MenuTypes.h"
#include "game/play/PlayTypes.h"
#include "game/profile/ProfileTypes.h"
#include "game/ui/PresentationTypes.h"
#include "game/weapons/WeaponTypes.h"
#include "kit/KitTypes.h"

void RegisterGameTypes() {
  engine::RegisterEngineTypes();
  kit::RegisterKitTypes();
  RegisterProfileTypes();
  RegisterPlayTypes();
  RegisterWeaponTypes();
  RegisterAdsTypes();
  RegisterMenuTypes();
  RegisterPresentationTypes();
}
