// Registers the menu scene's components and data with the content loader.
#pragma once

void RegisterMenuTypes();
