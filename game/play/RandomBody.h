// Gives each enemy a random look when it is enabled: one of `mats` on every
// renderer of `meshes` (the uniform's parts) and, on a coin toss, no helmet.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

class RandomBody : public engine::Component {
  ENGINE_TYPE(RandomBody, engine::Component)
 public:
  std::vector<engine::Ref<engine::MeshRenderer>> meshes;
  std::vector<engine::Material> mats;
  engine::Ref<engine::GameObject> helmet;
  int value = 0;  // the index of the material chosen

  static void Describe(engine::TypeBuilder<RandomBody>& t) {
    t.Field("meshes", &RandomBody::meshes)
        .Field("mats", &RandomBody::mats)
        .Field("helmet", &RandomBody::helmet);
  }

 protected:
  void OnEnable() override;
};
