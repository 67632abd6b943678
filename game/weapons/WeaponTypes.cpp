/*
 * Adds WeaponBehavior to the global type registry in one call.
 */
#include "game/weapons/WeaponTypes.h"

#include "game/weapons/WeaponBehavior.h"

void RegisterWeaponTypes() { engine::TypeRegistry::Global().Register<WeaponBehavior>(); }
