#include "game/play/RandomBody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

void RandomBody::OnEnable() {
  // A model with no materials keeps its own look rather than drawing from an empty range.
  if (!mats.empty()) {
    value = engine::Random::Range(0, static_cast<int>(mats.size()));
    for (const auto& mesh : meshes)
      if (mesh) mesh->material() = mats[value];
  }
  if (engine::Random::Range(0, 2) == 0 && helmet) helmet->SetActive(false);
}
