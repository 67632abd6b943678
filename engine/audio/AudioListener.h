// The ears of the scene, usually on the camera: at the end of every frame it
// hands its object's position and right-hand direction to the engine's audio,
// which places every 3D source from there. The last listener to update is the
// one heard; when it is disabled or destroyed the sources are heard as 2D
// until another one updates.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

class AudioListener : public Component {
  ENGINE_TYPE(AudioListener, Component)
 public:
  static void Describe(TypeBuilder<AudioListener>&) {}

 protected:
  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;
};

}  // namespace engine
