// An on-screen frame-time and frame-rate counter: "16.7 ms (60 fps)" in dark
// blue in a band across the top of the screen. The frame time is smoothed,
// each frame moving a tenth of the way to the latest unscaled frame time, so
// it keeps counting while the game is paused.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Gui.h"

class FPSDisplay : public engine::Component {
  ENGINE_TYPE(FPSDisplay, engine::Component)
 public:
  static constexpr float kSmoothing = 0.1f;

  float deltaTime = 0;  // smoothed frame time, seconds
  int displaySize = 2;  // font size as a percentage of the screen height
  int anchor = 0;       // text alignment inside the band (Text::Alignment, 0 upper left)

  // The band at the top of a screen `height` pixels high: height * 2 / 100 in whole pixels.
  static engine::GuiRect Band(int width, int height);
  // "16.7 ms (60 fps)" for a frame time of 1/60 s, written into `out` (whose
  // room is kept, so the read-out takes no heap from frame to frame).
  static void WriteLabel(float frameSeconds, std::string& out);
  void Smooth(float unscaledFrameSeconds) { deltaTime += (unscaledFrameSeconds - deltaTime) * kSmoothing; }

  static void Describe(engine::TypeBuilder<FPSDisplay>& t) {
    t.Field("deltaTime", &FPSDisplay::deltaTime)
        .Field("displaySize", &FPSDisplay::displaySize)
        .Field("anchor", &FPSDisplay::anchor);
  }

 protected:
  void Update() override;
  void OnGUI() override;

 private:
  std::string label_;
};
