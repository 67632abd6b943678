// Registers the presentation utilities and the debug pause menu with the content loader.
#pragma once

void RegisterPresentationTypes();
