/*
 * Adds the three collider components and the rigid body component to the global type registry, so
 * it must run before content using them is loaded.
 */
#include "engine/physics/PhysicsComponentTypes.h"

#include "engine/core/TypeInfo.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsTypes() {
  auto& registry = TypeRegistry::Global();
  registry.Register<BoxCollider>();
  registry.Register<SphereCollider>();
  registry.Register<CapsuleCollider>();
  registry.Register<Rigidbody>();
}

}  // namespace engine
