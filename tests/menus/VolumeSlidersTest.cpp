// The settings screen's volume block: the sliders open at the stored volumes
// without storing anything, a slide stores its own volume and is heard at
// once, and stored values a build never wrote read as a safe volume.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "game/profile/StoredVolumes.h"
#include "tests/menus/MenuFixture.h"

namespace {

using Volume = StoredVolumes::Volume;

// Stored values are written straight to PlayerPrefs, and slides go through the slider itself, so
// reading and storing are tested apart.
class VolumeSlidersTest : public menustest::MenuFixture {
 protected:
  // Opens the menus first, then activates the settings object. A stored volume that the sliders
  // should open at must be written before this call.
  void Open() {
    OpenMenus();
    At("Canvas/Settings")->SetActive(true);
  }
  engine::Slider* Slider(const std::string& name) {
    return Screen<engine::Slider>("Canvas/Settings/Volume/" + name);
  }
  engine::AudioSystem& audio() { return engine_.audio(); }
};

}  // namespace

TEST_F(VolumeSlidersTest, TheSlidersOpenAtTheStoredVolumesWithoutStoringAny) {
  engine::PlayerPrefs::SetFloat("MusicVolume", 0.4f);
  Open();
  EXPECT_FLOAT_EQ(Slider("Master")->value(), 1.0f) << "absent: full";
  EXPECT_FLOAT_EQ(Slider("Music")->value(), 0.4f);
  EXPECT_FLOAT_EQ(Slider("Effects")->value(), 1.0f);
  // A slider at 1.0 with its key still absent shows that the default was read and not written
  // back.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("MasterVolume"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("EffectsVolume"));
}

TEST_F(VolumeSlidersTest, EachSlideStoresItsVolumeAndIsHeardAtOnce) {
  struct Case {
    const char* slider;
    const char* key;
    float value;
  };
  const Case cases[] = {
      {"Master", "MasterVolume", 0.5f}, {"Music", "MusicVolume", 0.25f}, {"Effects", "EffectsVolume", 0.0f}};
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slider);
    Slider(c.slider)->Drag(c.value);
    // The fallback of -1 matches no case, so a missing key fails even for Effects, whose expected
    // value is 0.
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(c.key, -1), c.value);
  }
  // Read after all three slides, so a slide that disturbed an earlier volume would show here.
  EXPECT_FLOAT_EQ(audio().MasterVolume(), 0.5f);
  EXPECT_FLOAT_EQ(audio().BusVolume(engine::AudioBus::Music), 0.25f);
  EXPECT_FLOAT_EQ(audio().BusVolume(engine::AudioBus::Effects), 0.0f);
}

TEST_F(VolumeSlidersTest, StoredValuesOutOfRangeOrNotNumbersReadAsASafeVolume) {
  struct Case {
    float stored, read;
  };
  // Finite values clamp to the range 0 to 1, so -2 reads as 0 and 7 as 1. NaN and infinity read as
  // full volume.
  const Case cases[] = {{0.3f, 0.3f}, {-2.0f, 0.0f}, {7.0f, 1.0f}, {std::nanf(""), 1.0f}, {INFINITY, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    engine::PlayerPrefs::SetFloat("EffectsVolume", c.stored);
    EXPECT_FLOAT_EQ(StoredVolumes::Get(Volume::Effects), c.read);
    // No slider moves here, so Apply is what carries the stored value to the effects bus.
    StoredVolumes::Apply();
    EXPECT_FLOAT_EQ(audio().BusVolume(engine::AudioBus::Effects), c.read);
  }
}
