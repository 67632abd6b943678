/*
 * Checks how stored settings reach the controls and how a moved control reaches the profile, the
 * platform, the sounds and a running level. Some tests use the shipped settings screen, opened
 * over the menu scene; others build a slider and its script by hand, wire them together and switch
 * the object on, since activation is when the scripts load their values. Stored values therefore
 * have to be written before the object becomes active, and changes afterwards are expected to take
 * effect without a further frame.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/menus/Settings.h"
#include "game/menus/SliderSettings.h"
#include "game/ui/SlidersScript.h"
#include "kit/camera/LookController.h"
#include "tests/engine/CaseName.h"
#include "tests/menus/MenuFixture.h"

using P = PlayerPrefsManager;

namespace {

struct RoundCase {
  const char* name;
  float slider;
  int stored;
};

class ViewDistanceRoundingTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(ViewDistanceRoundingTest, StoresTheNearestWholeNumberWithHalvesToEven) {
  EXPECT_EQ(SlidersScript::RoundedViewDistance(GetParam().slider), GetParam().stored);
}

// A tie goes to the even neighbour, so 150.5 gives 150 but 151.5 gives 152. 1e20 is beyond an int,
// and converting it directly is undefined in C++, so the result has to stop at the largest int.
const RoundCase kRoundCases[] = {
    {"JustBelow", 149.6f, 150},
    {"JustAbove", 150.4f, 150},
    {"HalfToEvenDown", 150.5f, 150},
    {"HalfToEvenUp", 151.5f, 152},
    {"Whole", 300.0f, 300},
    {"NegativeHalf", -0.5f, 0},
    {"Huge", 1e20f, std::numeric_limits<int>::max()},
};
INSTANTIATE_TEST_SUITE_P(Values, ViewDistanceRoundingTest, ::testing::ValuesIn(kRoundCases),
                         enginetest::CaseName());

struct ZoomCase {
  const char* name;
  int weapon;
  float minimum;  // the slider's own minimum (0) when the weapon has none
};

class ZoomMinimumTest : public menustest::MenuFixture, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(ZoomMinimumTest, TheSelectedWeaponSetsTheZoomSlidersMinimum) {
  P::SetCurrentlySelectedGun(GetParam().weapon);
  engine::GameObject* o = engine::GameObject::Create("Zoom");
  // The object stays off while it is put together, so that SliderSettings first becomes active
  // with its slider already assigned.
  o->SetActive(false);
  auto* slider = o->AddComponent<engine::Slider>();
  // The range has to reach past the largest minimum in the table, the Striker SMG's 8.
  slider->SetMaxValue(10);
  auto* zoom = o->AddComponent<SliderSettings>();
  zoom->slider = slider;
  o->SetActive(true);
  EXPECT_FLOAT_EQ(slider->minValue(), GetParam().minimum);
}

// Weapons 4 and -1 have no minimum of their own, so the slider keeps its 0 and the index must not
// be used for a lookup.
const ZoomCase kZoomCases[] = {
    {"Carbine", 0, 6},
    {"Pistol", 1, 2},
    {"StrikerSmg", 2, 8},
    {"Breacher", 3, 1},
    {"HammerLmg_Unchanged", 4, 0},
    {"Negative_Unchanged", -1, 0},
};
INSTANTIATE_TEST_SUITE_P(Weapons, ZoomMinimumTest, ::testing::ValuesIn(kZoomCases), enginetest::CaseName());

class SettingsTest : public menustest::MenuFixture {
 protected:
  // The menu scene opens with its main screen, so the settings object is switched on by hand;
  // profile values a test wants shown must be stored before this call.
  Settings* Open() {
    OpenMenus();
    At("Canvas/Settings")->SetActive(true);
    return Screen<Settings>("Canvas/Settings");
  }
  engine::Toggle* Toggle(const std::string& path) {
    return Screen<engine::Toggle>("Canvas/Settings/" + path);
  }
};

TEST_F(SettingsTest, AfterTheFirstRunSoundAndMusicAreOnAndQualityIsLow) {
  Open();
  EXPECT_TRUE(Toggle("Sound")->isOn());
  EXPECT_TRUE(Toggle("Music")->isOn());
  EXPECT_FALSE(Toggle("ColorEffect")->isOn());
  EXPECT_TRUE(Toggle("Quality/Low")->isOn());
  EXPECT_FALSE(Toggle("Quality/High")->isOn());
  EXPECT_TRUE(Toggle("Resolution/Medium")->isOn());  // "Resolution" unset: the scene's default stays
  EXPECT_FLOAT_EQ(Screen<engine::Slider>("Canvas/Settings/Sensitivity")->value(), 1.2f);
  EXPECT_FLOAT_EQ(Screen<engine::Slider>("Canvas/Settings/ViewDistance")->value(), 150);
}

TEST_F(SettingsTest, SoundOffSwitchesTheClickObjectOffBeforeItsOwnClick) {
  Open();
  auto* click = Screen<engine::AudioSource>("Audio/ButtonClick");
  Toggle("ColorEffect")->Click();
  EXPECT_TRUE(click->isPlaying()) << "with sound on a change clicks";
  // Ten frames, about 0.17 s, let the first click run out; otherwise the checks below could not
  // tell an old sound from a new one.
  Run(10);
  ASSERT_FALSE(click->isPlaying());
  Toggle("Sound")->Click();
  EXPECT_EQ(P::GetAmbientSound(), 0);
  EXPECT_FALSE(At("Audio/ButtonClick")->activeSelf());
  EXPECT_FALSE(click->isPlaying());
  // Playing through a source that is already off would leave a refusal in the log, so this catches
  // a click attempted after the switch.
  for (const auto& line : engine::Log::Tail()) EXPECT_EQ(line.find("refused"), std::string::npos) << line;
  Screen<engine::Button>("Canvas/Settings/Back")->Click();
  EXPECT_FALSE(click->isPlaying()) << "every menu button clicks through the silenced source";
  At("Canvas/Settings")->SetActive(true);
  Toggle("Sound")->Click();
  EXPECT_TRUE(click->isPlaying()) << "turning sound back on is heard";
  Toggle("Music")->Click();
  EXPECT_EQ(P::GetAmbientMusic(), 0);
  EXPECT_FALSE(At("Audio/Music")->activeSelf());
}

TEST_F(SettingsTest, HighQualityIsStoredAsFiveAndAppliedAtOnce) {
  Open();
  Toggle("Quality/High")->Click();
  EXPECT_EQ(P::GetQuality(), 5);
  EXPECT_EQ(engine_.platform().qualityLevel, 5);
  // The change has to be requested as an inexpensive one, so that picking a quality in the menu
  // does not ask for the costly kind.
  EXPECT_FALSE(engine_.platform().lastQualityChangeExpensive);
  EXPECT_TRUE(Toggle("Quality/High")->isOn());
  EXPECT_FALSE(Toggle("Quality/Low")->isOn());
}

TEST_F(SettingsTest, StoredChoicesOutsideTheThreeLeaveTheirToggles) {
  P::SetQuality(2);
  P::SetResolution(999);
  Open();
  EXPECT_TRUE(Toggle("Quality/Low")->isOn());
  EXPECT_TRUE(Toggle("Resolution/Medium")->isOn());
  // Initialization reads the profile again, so a value it knows moves the toggles without
  // reloading the scene. 1080 selects High, and Medium goes off with it.
  P::SetResolution(1080);
  Screen<Settings>("Canvas/Settings")->Initialization();
  EXPECT_TRUE(Toggle("Resolution/High")->isOn());
  EXPECT_FALSE(Toggle("Resolution/Medium")->isOn());
}

TEST_F(SettingsTest, TheSlidersLoadWithoutStoringAndEachChangeReachesTheLevelAtOnce) {
  // The campaign and level must be stored before scene 2 loads, as the level scene picks what to
  // play from them.
  P::SetSMap(1);  // the first level: its player's camera and look
  P::SetCurrentLevelOfStoryOne(1);
  ASSERT_TRUE(engine_.sceneLoader().LoadNow(2));
  Run(2);
  engine::Camera* camera = engine::Camera::main();
  auto* look = engine::GameObject::FindObjectOfType<kit::LookController>();
  ASSERT_NE(camera, nullptr);
  ASSERT_NE(look, nullptr);
  auto slider = [](const char* name, float min, float max) {
    auto* s = engine::GameObject::Create(name)->AddComponent<engine::Slider>();
    // Setting the maximum first keeps the range in order at each step: the minimum of 50 arrives
    // when the maximum is already 500.
    s->SetMaxValue(max);
    s->SetMinValue(min);
    return s;
  };
  engine::Slider* viewDistance = slider("ViewDistance", 50, 500);
  engine::Slider* sensitivity = slider("Sensitivity", 0.2f, 5);
  engine::GameObject* panel = engine::GameObject::Create("PausePanel");
  panel->SetActive(false);
  auto* sliders = panel->AddComponent<SlidersScript>();
  sliders->farSlider = viewDistance;
  sliders->sensitivitySlider = sensitivity;
  // The listeners are in place before the panel opens, so values set while loading can pass
  // through the same handlers as a player's change.
  viewDistance->onValueChanged.AddListener([sliders](float) { sliders->OnChangeFOV(); });
  sensitivity->onValueChanged.AddListener([sliders](float) { sliders->OnChangeSensitivity(); });
  P::SetFAR(300);
  P::SetSensitivity(2.0f);

  panel->SetActive(true);
  // Opening the panel must show the stored values and leave them intact; the camera and the look
  // controller hold the same numbers.
  EXPECT_FLOAT_EQ(viewDistance->value(), 300);
  EXPECT_FLOAT_EQ(sensitivity->value(), 2.0f);
  EXPECT_FLOAT_EQ(camera->farClipPlane, 300);
  EXPECT_FLOAT_EQ(look->sensitivity, 2.0f);

  // The view distance is rounded on its way out, so 149.6 is stored as 150 and the camera gets 150
  // as well.
  viewDistance->SetValue(149.6f);
  EXPECT_EQ(P::GetFAR(), 150);
  EXPECT_FLOAT_EQ(camera->farClipPlane, 150);
  sensitivity->SetValue(2.75f);
  EXPECT_FLOAT_EQ(P::GetSensitivity(), 2.75f);  // as slid, not rounded
  EXPECT_FLOAT_EQ(look->sensitivity, 2.75f);
}

TEST_F(SettingsTest, TheZoomSliderReturnsToItsMaximumWhenHidden) {
  P::SetCurrentlySelectedGun(2);
  engine::GameObject* o = engine::GameObject::Create("Zoom");
  auto* slider = o->AddComponent<engine::Slider>();
  slider->SetMaxValue(20);
  auto* zoom = o->AddComponent<SliderSettings>();
  zoom->slider = slider;
  slider->onValueChanged.AddListener([zoom](float) { zoom->OnChangeFunction(); });
  // The script was added to an active object before it had a slider, so it is switched off and on
  // again to read weapon 2's minimum of 8.
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_FLOAT_EQ(slider->minValue(), 8);
  slider->SetValue(12);
  EXPECT_TRUE(zoom->shouldZoom);
  // Hiding moves the slider from 12 back to 20 with the listener still attached, and shouldZoom
  // must end up false even so.
  o->SetActive(false);
  EXPECT_FLOAT_EQ(slider->value(), 20);
  EXPECT_FALSE(zoom->shouldZoom);
}

}  // namespace
