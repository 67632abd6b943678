// Registers the animator component with the content loader.
#pragma once

namespace engine {
void RegisterAnimatorTypes();
}
