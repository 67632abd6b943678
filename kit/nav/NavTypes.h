// Registers the navigation components with the content loader.
#pragma once

namespace kit {
void RegisterNavTypes();
}
