// Registers the UI widget types with the content loader.
#pragma once

namespace engine {
void RegisterUiTypes();
}
