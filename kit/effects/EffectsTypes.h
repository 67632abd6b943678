// Registers the component types of the kit's effects module with the content loader.
#pragma once

namespace kit {
void RegisterEffectsTypes();
}
