/*
 * Keeps three things in step: the profile's stored values, the toggles and the two audio objects.
 * Initialization goes from profile to toggles to audio; the Set_ methods, run after a toggle has
 * changed, go from toggle to profile. Quality and resolution arrive as an id instead, are stored,
 * and the toggles are then redrawn from the profile.
 */
#include "game/menus/Settings.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "game/menus/MenuCommon.h"
#include "game/profile/PlayerPrefsManager.h"

using P = PlayerPrefsManager;
using engine::Ref;
using engine::Toggle;

void Settings::Describe(engine::TypeBuilder<Settings>& t) {
  t.Field("AmbientSound", &Settings::AmbientSound)
      .Field("AmbientMusic", &Settings::AmbientMusic)
      .Field("amplifyColor", &Settings::amplifyColor)
      .Field("lowQualityToggle", &Settings::lowQualityToggle)
      .Field("midQualityToggle", &Settings::midQualityToggle)
      .Field("highQualityToggle", &Settings::highQualityToggle)
      .Field("lowResToggle", &Settings::lowResToggle)
      .Field("medResToggle", &Settings::medResToggle)
      .Field("highResToggle", &Settings::highResToggle)
      .Field("buttonAudioSource", &Settings::buttonAudioSource)
      .Field("bgMusicAudioSource", &Settings::bgMusicAudioSource)
      .Method("Initialization", &Settings::Initialization)
      .Method("TurnSound", &Settings::TurnSound)
      .Method("TurnMusic", &Settings::TurnMusic)
      .Method("Set_AmbientSound", &Settings::Set_AmbientSound)
      .Method("Set_AmbientMusic", &Settings::Set_AmbientMusic)
      .Method("Set_AmplifyColor", &Settings::Set_AmplifyColor)
      .Method("SetQualityLevel", &Settings::SetQualityLevel)
      .Method("SetResolution", &Settings::SetResolution);
}

namespace {
// Loading a toggle must not fire its change event: that would store it again and click.
void Load(const Ref<Toggle>& toggle, bool on) {
  if (toggle) toggle->SetIsOnWithoutNotify(on);
}

// An unset toggle reads as off, so TurnSound and TurnMusic then switch their audio object off.
bool IsOn(const Ref<Toggle>& toggle) { return toggle && toggle->isOn(); }

// Turns on the toggle of the stored choice among three and the others off; a
// value that is none of the three leaves them as they are.
void LoadChoice(int stored, std::array<int, 3> values, std::array<const Ref<Toggle>*, 3> toggles) {
  // With values 506, 720 and 1080, a stored 720 matches at i = 1 and loads off, on, off. A stored
  // 600 matches nothing, so no toggle is touched.
  for (size_t i = 0; i < values.size(); ++i) {
    if (stored != values[i]) continue;
    for (size_t j = 0; j < toggles.size(); ++j) Load(*toggles[j], j == i);
  }
}

void SwitchObject(const Ref<engine::AudioSource>& source, bool on) {
  // The whole object is switched, not just the source; PlayClick checks for this and stays silent.
  if (source) source->gameObject()->SetActive(on);
}
}  // namespace

void Settings::Initialization() {
  Load(AmbientSound, P::IsYes(P::GetAmbientSound()));
  Load(amplifyColor, P::IsYes(P::GetAmbientColor()));
  Load(AmbientMusic, P::IsYes(P::GetAmbientMusic()));
  LoadResolutionChoice();
  LoadQualityChoice();
  // TurnSound and TurnMusic read the toggles, not the profile, so they must follow the loading
  // above.
  TurnSound();
  TurnMusic();
}

void Settings::LoadQualityChoice() {
  // Values and toggles are paired by position, so both lists must keep the same order.
  LoadChoice(P::GetQuality(), {kLowQuality, kMediumQuality, kHighQuality},
             {&lowQualityToggle, &midQualityToggle, &highQualityToggle});
}

void Settings::LoadResolutionChoice() {
  LoadChoice(P::GetResolution(), {kLowResolution, kMediumResolution, kHighResolution},
             {&lowResToggle, &medResToggle, &highResToggle});
}

void Settings::TurnSound() { SwitchObject(buttonAudioSource, IsOn(AmbientSound)); }

void Settings::TurnMusic() { SwitchObject(bgMusicAudioSource, IsOn(AmbientMusic)); }

void Settings::Set_AmbientSound() {
  P::SetAmbientSound(IsOn(AmbientSound) ? P::kYes : P::kNo);
  // Applied before the click: switching sound on is heard at once, and switching it off makes no
  // click.
  TurnSound();
  menus::PlayClick(buttonAudioSource);
}

void Settings::Set_AmbientMusic() {
  P::SetAmbientMusic(IsOn(AmbientMusic) ? P::kYes : P::kNo);
  TurnMusic();
  // The click uses the button source, so it depends on the sound setting and still plays when
  // music is turned off.
  menus::PlayClick(buttonAudioSource);
}

void Settings::Set_AmplifyColor() {
  P::SetAmbientColor(IsOn(amplifyColor) ? P::kYes : P::kNo);
  menus::PlayClick(buttonAudioSource);
}

void Settings::SetQualityLevel(int id) {
  menus::PlayClick(buttonAudioSource);
  P::SetQuality(id);
  // The level is read back rather than taken from id, so the platform and the toggles both follow
  // what the profile holds.
  engine::Platform::SetQualityLevel(P::GetQuality(), false);
  LoadQualityChoice();  // the three choices show the one just made
}

void Settings::SetResolution(int id) {
  menus::PlayClick(buttonAudioSource);
  P::SetResolution(id);
  // Redrawing from the profile turns the other two toggles off without firing their change events.
  LoadResolutionChoice();
}
