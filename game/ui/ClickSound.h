// The click of every button and toggle on a screen: on the object of the
// screen's click source, it installs itself as the engine's press feedback and
// restarts that source on each tap. An operation that plays the same source
// itself restarts the same voice, so one tap is one click. With sound off the
// source's object is switched off, and so are the clicks.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/PressFeedback.h"

class ClickSound : public engine::Component, public engine::PressFeedback {
  ENGINE_TYPE(ClickSound, engine::Component)
 public:
  void Pressed() override;

  static void Describe(engine::TypeBuilder<ClickSound>&) {}

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Ref<engine::AudioSource> source_;
};
