// A full-screen image that fades out and goes away each time it is shown:
// the black that eases the cut from a cut scene's camera to the player's.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

class ImageFadeOut : public engine::Component {
  ENGINE_TYPE(ImageFadeOut, engine::Component)
 public:
  float seconds = 1;     // wall-clock time from fully shown to gone
  float startAlpha = 1;  // the image's opacity when shown

  static void Describe(engine::TypeBuilder<ImageFadeOut>& t) {
    t.Field("seconds", &ImageFadeOut::seconds).Field("startAlpha", &ImageFadeOut::startAlpha);
  }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  float shown_ = 0;  // unscaled seconds since it was shown
};
