// Registers the component types of the kit's waves module with the content loader.
#pragma once

namespace kit {
void RegisterWaveTypes();
}
