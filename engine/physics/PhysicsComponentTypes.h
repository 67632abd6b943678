// Registers the collider and rigid body components with the content loader.
#pragma once

namespace engine {
void RegisterPhysicsTypes();
}
