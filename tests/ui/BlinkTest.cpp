#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/ui/Blink.h"
#include "tests/engine/EngineFixture.h"

namespace {

class BlinkTest : public enginetest::EngineFixture {
 protected:
  BlinkTest() {
    engine::GameObject* o = engine::GameObject::Create("Notice");
    o->SetActive(false);
    image_ = o->AddComponent<engine::Image>();
    blink_ = o->AddComponent<Blink>();
    blink_->imageToToggle = image_;
    blink_->interval = 0.5f;
    blink_->BeforeStart = 1;
    o->SetActive(true);
  }
  // Lit at each tenth of a second from now, for `seconds`.
  std::string Pattern(float seconds) {
    std::string lit;
    for (int tenth = 0; tenth < static_cast<int>(seconds * 10 + 0.5f); ++tenth) {
      Run(6, 1.0f / 60);
      lit += image_->enabled() ? '#' : '.';
    }
    return lit;
  }

  engine::Image* image_ = nullptr;
  Blink* blink_ = nullptr;
};

TEST_F(BlinkTest, WaitsItsStartDelayThenTurnsEveryIntervalAndRestoresItsStateWhenDisabled) {
  // Frames land on the tenths, so each half blink is five tenths; the first
  // change comes at 1 s, in the tenth that ends there.
  EXPECT_EQ(Pattern(3), "#########.....#####.....#####.");
  blink_->SetEnabled(false);
  EXPECT_TRUE(image_->enabled());
  EXPECT_EQ(Pattern(1), "##########") << "a disabled blink stays in its default state";
  blink_->SetEnabled(true);
  EXPECT_EQ(Pattern(1.5f), "#########.....#") << "enabling again waits the start delay afresh";
}

TEST_F(BlinkTest, ADefaultOffStateBlinksOnFirst) {
  blink_->SetEnabled(false);
  blink_->defaultState = false;
  blink_->SetEnabled(true);
  EXPECT_FALSE(image_->enabled());
  EXPECT_EQ(Pattern(1.5f), ".........#####.");
}

}  // namespace
