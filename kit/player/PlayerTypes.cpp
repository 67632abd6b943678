/*
 * Enters the player's component types, from input and camera to movement and inventory, into the
 * engine's global type registry with a single call.
 */
#include "kit/player/PlayerTypes.h"

#include "engine/core/TypeInfo.h"
#include "kit/camera/AimController.h"
#include "kit/camera/CamAndWeapAnims.h"
#include "kit/camera/CameraController.h"
#include "kit/camera/LookController.h"
#include "kit/camera/WeaponPivot.h"
#include "kit/input/InputBindings.h"
#include "kit/input/InputMapper.h"
#include "kit/input/KeyboardMouseInput.h"
#include "kit/input/TouchButton.h"
#include "kit/input/TouchStick.h"
#include "kit/inventory/ThirdPersonWeapons.h"
#include "kit/inventory/WeaponInventory.h"
#include "kit/player/DamageFeedback.h"
#include "kit/player/FixedPlayerHud.h"
#include "kit/player/MovementController.h"
#include "kit/player/PlayerController.h"

namespace kit {

// A new component type of this group needs its header included above and a line here. The
// interfaces PlayerHud, PlayerMenu and GamePause are not listed; FixedPlayerHud is, being a
// concrete component.
void RegisterPlayerTypes() {
  // Held by reference, so the entries land in the shared registry and not in a copy.
  engine::TypeRegistry& r = engine::TypeRegistry::Global();
  r.Register<InputBindings>();
  r.Register<InputMapper>();
  r.Register<KeyboardMouseInput>();
  r.Register<TouchButton>();
  r.Register<TouchStick>();
  r.Register<PlayerController>();
  r.Register<FixedPlayerHud>();
  r.Register<DamageFeedback>();
  r.Register<MovementController>();
  r.Register<CameraController>();
  r.Register<LookController>();
  r.Register<AimController>();
  r.Register<WeaponPivot>();
  r.Register<CamAndWeapAnims>();
  r.Register<WeaponInventory>();
  r.Register<ThirdPersonWeapons>();
}

}  // namespace kit
