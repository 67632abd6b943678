/*
 * Replaces the material of an existing slot by assignment, leaving the slot count unchanged.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

bool SkinnedMeshRenderer::SetMaterial(int index, const Material& material) {
  // With 2 slots, 0 and 1 pass; with none, every index is refused.
  if (index < 0 || static_cast<size_t>(index) >= materials_.size()) {
    Log::Error("SkinnedMeshRenderer on '" + name() + "': no material slot " + std::to_string(index) +
               " (it has " + std::to_string(materials_.size()) + ")");
    return false;
  }
  materials_[static_cast<size_t>(index)] = material;
  return true;
}

}  // namespace engine
