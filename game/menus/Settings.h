// The settings screen: sound, music, the colour effect, three quality levels
// (0, 3, 5) and three resolutions (506, 720, 1080). Each change is stored at
// once; Initialization reads everything anew from the profile.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Toggle.h"

class Settings : public engine::Component {
  ENGINE_TYPE(Settings, engine::Component)
 public:
  static constexpr int kLowQuality = 0, kMediumQuality = 3, kHighQuality = 5;
  static constexpr int kLowResolution = 506, kMediumResolution = 720, kHighResolution = 1080;

  engine::Ref<engine::Toggle> AmbientSound;
  engine::Ref<engine::Toggle> AmbientMusic;
  engine::Ref<engine::Toggle> amplifyColor;
  engine::Ref<engine::Toggle> lowQualityToggle, midQualityToggle, highQualityToggle;
  engine::Ref<engine::Toggle> lowResToggle, medResToggle, highResToggle;
  engine::Ref<engine::AudioSource> buttonAudioSource;   // its object is off while sound is off
  engine::Ref<engine::AudioSource> bgMusicAudioSource;  // its object is off while music is off

  void Initialization();
  void TurnSound();
  void TurnMusic();
  void Set_AmbientSound();
  void Set_AmbientMusic();
  void Set_AmplifyColor();
  void SetQualityLevel(int id);
  void SetResolution(int id);

  static void Describe(engine::TypeBuilder<Settings>& t);

 private:
  void LoadQualityChoice();
  void LoadResolutionChoice();
};
