// Draws a character's skinned mesh with one material per sub-mesh slot. The
// slots are set in content ("materials": [{...}, {...}]); game code replaces
// a slot's material but never adds or removes slots.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Material.h"

namespace engine {

class SkinnedMeshRenderer : public Component {
  ENGINE_TYPE(SkinnedMeshRenderer, Component)
 public:
  bool castShadows = true;

  const std::vector<Material>& materials() const { return materials_; }
  // Puts `material` in slot `index`; an index outside materials() is refused
  // with a log line and returns false.
  bool SetMaterial(int index, const Material& material);

  static void Describe(TypeBuilder<SkinnedMeshRenderer>& t) {
    t.Field("castShadows", &SkinnedMeshRenderer::castShadows)
        .Field("materials", &SkinnedMeshRenderer::materials_);
  }

 private:
  std::vector<Material> materials_;
};

}  // namespace engine
