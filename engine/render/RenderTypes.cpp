/*
 * Enters the render components into the global TypeRegistry, one Register call per type; each
 * type's Describe lists the fields and methods it exposes by name.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/TypeInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

void RegisterRenderTypes() {
  auto& r = TypeRegistry::Global();
  r.Register<MeshRenderer>();
  r.Register<SkinnedMeshRenderer>();
  r.Register<Light>();
  r.Register<Camera>();
  r.Register<ParticleSystem>();
}

}  // namespace engine
