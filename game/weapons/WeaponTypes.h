// Registers the weapons subsystem's component types.
#pragma once

void RegisterWeaponTypes();
