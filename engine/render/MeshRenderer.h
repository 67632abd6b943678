// Draws one of the built-in shapes at its object's transform with its own
// material. Disabling the component hides the shape.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {

class MeshRenderer : public Component {
  ENGINE_TYPE(MeshRenderer, Component)
 public:
  PrimitiveMesh mesh = PrimitiveMesh::Box;
  bool castShadows = true;

  // This renderer's own material: edits show on this renderer only.
  Material& material() { return material_; }
  const Material& material() const { return material_; }

  static void Describe(TypeBuilder<MeshRenderer>& t) {
    t.Field("mesh", &MeshRenderer::mesh)
        .Field("castShadows", &MeshRenderer::castShadows)
        .Field("material", &MeshRenderer::material_);
  }

 private:
  Material material_;
};

}  // namespace engine
