// Connects the menu scene's screens. Each screen is a template of its own, so
// its fields cannot name another screen's objects; the scene file names them
// here instead, and this component hands them over when the scene comes up.
// It must be the scene's first root object, so that it wakes before any
// screen is enabled. All screens click through one audio source, so that the
// sound setting silences every menu button.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

class CharacterSelection;
class GearSelection;
class InfoDialoge;
class LevelSelect;
class MainMenu;
class NameManager;
class Settings;
class Tutorial;

class MenuLinks : public engine::Component {
  ENGINE_TYPE(MenuLinks, engine::Component)
 public:
  engine::Ref<MainMenu> mainMenu;
  engine::Ref<LevelSelect> levelSelect;
  engine::Ref<GearSelection> gearSelection;
  engine::Ref<CharacterSelection> characterSelection;
  engine::Ref<Settings> settings;
  engine::Ref<Tutorial> tutorial;
  engine::Ref<engine::GameObject> nameDialog;
  engine::Ref<InfoDialoge> infoDialoge;
  engine::Ref<engine::AudioSource> buttonAudioSource;
  engine::Ref<engine::AudioSource> bgMusicAudioSource;

  static void Describe(engine::TypeBuilder<MenuLinks>& t) {
    t.Field("mainMenu", &MenuLinks::mainMenu)
        .Field("levelSelect", &MenuLinks::levelSelect)
        .Field("gearSelection", &MenuLinks::gearSelection)
        .Field("characterSelection", &MenuLinks::characterSelection)
        .Field("settings", &MenuLinks::settings)
        .Field("tutorial", &MenuLinks::tutorial)
        .Field("nameDialog", &MenuLinks::nameDialog)
        .Field("infoDialoge", &MenuLinks::infoDialoge)
        .Field("buttonAudioSource", &MenuLinks::buttonAudioSource)
        .Field("bgMusicAudioSource", &MenuLinks::bgMusicAudioSource);
  }

 protected:
  void Awake() override;

 private:
  void LinkSounds();
};
