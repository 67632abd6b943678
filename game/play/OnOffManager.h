// Buttons that show or hide a panel with a click.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

class OnOffManager : public engine::Component {
  ENGINE_TYPE(OnOffManager, engine::Component)
 public:
  engine::Ref<engine::AudioSource> buttonAudioSource;

  void SetActive(engine::GameObject* g);
  // Registered below under this exact spelling, which is the name a scene or template has to use
  // to call it; changing that string would break the data that already refers to it.
  void SetFasle(engine::GameObject* g);

  static void Describe(engine::TypeBuilder<OnOffManager>& t) {
    t.Field("buttonAudioSource", &OnOffManager::buttonAudioSource)
        .Method("SetActive", &OnOffManager::SetActive)
        .Method("SetFasle", &OnOffManager::SetFasle);
  }

 private:
  void Switch(engine::GameObject* g, bool active);
};
