// Registers the level-play subsystem's component types.
#pragma once

void RegisterPlayTypes();
