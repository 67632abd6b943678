// A blinking graphic: while enabled, after `BeforeStart` seconds the image
// turns on and off every `interval` seconds of game time, with `clip` played
// on the object's audio source (when it has one) each time it lights up.
// Disabling puts the image back in `defaultState`.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"

class Blink : public engine::Component {
  ENGINE_TYPE(Blink, engine::Component)
 public:
  engine::Ref<engine::Image> imageToToggle;
  float interval = 1;  // seconds per half blink; at least one frame
  bool defaultState = true;
  float BeforeStart = 0;  // seconds before the first blink
  std::shared_ptr<const engine::AudioClip> clip;

  static void Describe(engine::TypeBuilder<Blink>& t) {
    t.Field("imageToToggle", &Blink::imageToToggle)
        .Field("interval", &Blink::interval)
        .Field("defaultState", &Blink::defaultState)
        .Field("BeforeStart", &Blink::BeforeStart)
        .Field("clip", &Blink::clip);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Flicker(float delay);
  void Light(bool on);
};
