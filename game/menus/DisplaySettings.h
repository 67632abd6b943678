// The window's settings on the settings screen: the window mode (window,
// fullscreen, borderless), its size from the display's list, vertical sync
// and a frame-rate cap. Each change is stored at once and handed to the front
// end through the platform (ApplyStored, also at every start); Initialization
// (when enabled) shows the stored choices anew.
#pragma once

#include <array>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/DisplayRequest.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class DisplaySettings : public engine::Component {
  ENGINE_TYPE(DisplaySettings, engine::Component)
 public:
  // The caps a player steps through, frames per second; 0 is none.
  static constexpr std::array<int, 6> kFrameRateCaps = {0, 30, 60, 120, 144, 240};
  // A stored size beyond this (a hand edit) is no window size.
  static constexpr int kLargestSide = 16384;

  engine::Ref<engine::AudioSource> source;  // the click; may be absent
  engine::Ref<engine::Toggle> windowedToggle, fullscreenToggle, borderlessToggle;
  engine::Ref<engine::Text> resolutionText;  // "1280 x 720"
  engine::Ref<engine::Toggle> vsyncToggle;
  engine::Ref<engine::Text> frameRateText;  // "No cap", "60 fps"

  // The stored choice as a request; a stored value out of its range reads as the default.
  static engine::DisplayRequest Stored();
  // Hands the stored choice to the front end.
  static void ApplyStored();
  static std::string SizeLabel(engine::ScreenSize size);
  static std::string FrameRateLabel(int cap);

  void Initialization();
  void SetWindowMode(int id);
  void NextResolution() { StepResolution(1); }
  void PreviousResolution() { StepResolution(-1); }
  void Set_VSync();
  void NextFrameRateCap() { StepFrameRateCap(1); }
  void PreviousFrameRateCap() { StepFrameRateCap(-1); }

  static void Describe(engine::TypeBuilder<DisplaySettings>& t);

 protected:
  void OnEnable() override { Initialization(); }

 private:
  void StepResolution(int step);
  void StepFrameRateCap(int step);
  // The size shown: the stored one, else the screen's.
  static engine::ScreenSize CurrentSize();
};
