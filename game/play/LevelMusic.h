// The music of a level's mood (day, night, dusk, survival), on the level's
// object: when the level is switched on, `clip` becomes the clip of the level
// interface's music source and starts. With music switched off in the
// settings that source's object is off; it then starts with the clip when
// the music is switched back on (it plays on waking).
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

class LevelMusic : public engine::Component {
  ENGINE_TYPE(LevelMusic, engine::Component)
 public:
  std::shared_ptr<const engine::AudioClip> clip;  // a looping WAV

  static void Describe(engine::TypeBuilder<LevelMusic>& t) { t.Field("clip", &LevelMusic::clip); }

 protected:
  void OnEnable() override;
};
