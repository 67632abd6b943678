// Every tap on a menu button is heard, once: the main menu's buttons whose
// operations play no click of their own (those opening a screen) as well as
// those that do (free cash, the store links).
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Button.h"
#include "tests/menus/MenuFixture.h"

namespace {

class ClickSoundTest : public menustest::MenuFixture {
 protected:
  int Clicks() {
    int n = 0;
    for (const engine::PlaybackRecord& r : engine_.audio().Playbacks()) n += r.clip == "click";
    return n;
  }
};

}  // namespace

TEST_F(ClickSoundTest, EveryMainMenuButtonClicksOnce) {
  for (const char* button : {"Play", "Characters", "Weapons", "Settings", "ChangeName", "FreeCash", "RateUs",
                             "MoreGames", "Facebook", "Privacy"}) {
    SCOPED_TRACE(button);
    OpenMenus();
    auto* click = Screen<engine::AudioSource>("Audio/ButtonClick");
    ASSERT_NE(click, nullptr);
    auto* tap = Screen<engine::Button>(std::string("Canvas/MainMenu/Panel/") + button);
    ASSERT_NE(tap, nullptr);
    engine_.audio().ClearPlaybacks();
    tap->Click();
    EXPECT_GE(Clicks(), 1);
    EXPECT_TRUE(click->isPlaying());
    // An operation that plays the click itself restarts the same voice: one click is heard.
    EXPECT_EQ(
        engine_.audio().VoiceCount() - (Screen<engine::AudioSource>("Audio/Music")->isPlaying() ? 1u : 0u),
        1u);
  }
}
