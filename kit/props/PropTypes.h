// Registers the component types of the kit's props module with the content loader.
#pragma once

namespace kit {
void RegisterPropTypes();
}
