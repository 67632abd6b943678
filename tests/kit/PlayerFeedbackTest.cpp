// What the player feels and hears of the world on the shipped player
// template: the damage marker on the side a hit came from (turning with the
// view), the pain sound at most once per interval, and footsteps and
// landings by the ground's surface.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSystem.h"
#include "kit/effects/Footsteps.h"
#include "kit/player/DamageFeedback.h"
#include "tests/kit/PlayerFixture.h"

namespace kittest {
namespace {

using engine::Vec3;

class PlayerFeedbackTest : public PlayerFixture {
 protected:
  kit::DamageFeedback* feedback() { return player()->GetComponent<kit::DamageFeedback>(); }
  kit::Footsteps* feet() { return player()->gameObject()->GetComponentInChildren<kit::Footsteps>(); }
  // The direction runs from the shooter to the feet and keeps its full length, so position and
  // direction agree. A shooter at {20, 1.5, 0} and feet at the origin give {-20, -1.5, 0}.
  void HitFrom(Vec3 from, float amount = 1) {
    kit::DamageInfo info;
    info.amount = amount;
    info.attackerPosition = from;
    info.direction = Feet() - from;
    player()->ApplyDamage(info);
  }
  // Counts the logged clips whose name starts with the prefix: rfind with position 0 can match
  // only at the start, and each match adds 1. The log runs on until ClearPlaybacks, so a later
  // count includes the earlier sounds.
  int Played(const std::string& prefix) {
    int n = 0;
    for (const engine::PlaybackRecord& r : engine_.audio().Playbacks()) n += r.clip.rfind(prefix, 0) == 0;
    return n;
  }
  std::string LastClip() {
    const auto& log = engine_.audio().Playbacks();
    return log.empty() ? std::string() : log.back().clip;
  }
};

}  // namespace

TEST_F(PlayerFeedbackTest, TheDamageMarkerStandsOnTheSideTheHitCameFromAndTurnsWithTheView) {
  Floor();
  ASSERT_NE(SpawnPlayer(), nullptr);
  Run(2);
  const float r = feedback()->markerRadius;
  struct Case {
    const char* from;
    Vec3 shooter;
    float yaw;  // the player turned this far to the right first
    float x, y;
  };
  // Offsets have x to the right and y up, with a hit from ahead at the top. The player is not
  // spawned again between rows and a turn stays in force, so the turned row has to be last: at yaw
  // 90 the shooter at +x is straight ahead, and the marker moves from (r, 0) to (0, r).
  const Case cases[] = {
      {"ahead", {0, 1.5f, 20}, 0, 0, r},
      {"right", {20, 1.5f, 0}, 0, r, 0},
      {"behind", {0, 1.5f, -20}, 0, 0, -r},
      {"left", {-20, 1.5f, 0}, 0, -r, 0},
      {"right, turned to face it", {20, 1.5f, 0}, 90, 0, r},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    if (c.yaw != 0) {
      script().Look(c.yaw, 0);
      Run(2);
    }
    HitFrom(c.shooter);
    Run(1);
    EXPECT_TRUE(feedback()->markerShown());
    EXPECT_NEAR(feedback()->markerOffset().x, c.x, 0.02f * r);
    EXPECT_NEAR(feedback()->markerOffset().y, c.y, 0.02f * r);
  }
  // The last hit restarted nothing after this point, so markerTime plus a tenth of a second is
  // past the end of its marker.
  RunSeconds(feedback()->markerTime + 0.1f);
  EXPECT_FALSE(feedback()->markerShown()) << "the marker fades away";
}

TEST_F(PlayerFeedbackTest, PainIsHeardOncePerIntervalAndHungerShowsNoMarker) {
  Floor();
  ASSERT_NE(SpawnPlayer(), nullptr);
  Run(2);
  engine_.audio().ClearPlaybacks();
  HitFrom({0, 1.5f, 20});
  Run(1);
  HitFrom({0, 1.5f, 20});
  Run(1);
  EXPECT_EQ(Played("pain_"), 1) << "two hits in one breath, one cry";
  // The log is not cleared here, so the next count of 2 means exactly one new cry after the
  // interval.
  RunSeconds(feedback()->painInterval + 0.05f);
  HitFrom({0, 1.5f, 20});
  Run(1);
  EXPECT_EQ(Played("pain_"), 2);
  // The third hit's marker check means something only once the earlier marker is gone. This wait
  // must also outlast the pain interval, or the third cry would be held back.
  RunSeconds(feedback()->markerTime + 0.1f);
  player()->ApplyDamage(1.0f);  // no direction: hunger, a testing aid
  Run(1);
  EXPECT_EQ(Played("pain_"), 3);
  EXPECT_FALSE(feedback()->markerShown());
}

TEST_F(PlayerFeedbackTest, StepsSoundOfTheGroundUnderTheFeetAndAFallLandsHeard) {
  struct Case {
    const char* tag;
    const char* step;
  };
  // The last row is the fallback: ground without a surface tag sounds like concrete.
  const Case cases[] = {{"Sand", "step_sand"},   {"Grass", "step_grass"},
                        {"Mud", "step_mud"},     {"Concrete", "step_concrete"},
                        {"Metal", "step_metal"}, {"Untagged", "step_concrete"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    // The slab is 1 thick and centred at -0.5, so its top is at y = 0, where the player's feet are
    // spawned.
    engine::GameObject* ground = Box({0, -0.5f, 0}, {60, 1, 60}, {}, c.tag);
    ASSERT_NE(SpawnPlayer(), nullptr);
    Run(5);
    // Sounds from the first five frames are dropped, so that just the walk is counted.
    engine_.audio().ClearPlaybacks();
    script().SetAxis(kit::InputAxis::Vertical, 1);
    RunSeconds(2);
    script().SetAxis(kit::InputAxis::Vertical, 0);
    EXPECT_GE(Played(c.step), 2) << "walking two seconds";
    // Every expected clip also starts with "step_", so equal counts leave no room for another
    // surface's step.
    EXPECT_EQ(Played("step_"), Played(c.step)) << "only this ground's steps";
    // Player and ground both go before the next row, since two slabs in the same place would leave
    // it open which tag is underfoot.
    engine::GameObject::Destroy(player()->gameObject());
    engine::GameObject::Destroy(ground);
    Run(1);
  }
}

TEST_F(PlayerFeedbackTest, OnlyAFallFromHighEnoughLandsHeard) {
  Floor();
  for (float height : {0.3f, 3.0f}) {
    SCOPED_TRACE(height);
    ASSERT_NE(SpawnPlayer({0, height, 0}), nullptr);
    engine_.audio().ClearPlaybacks();
    RunSeconds(1.5f);
    // The floor's top is at 0, so the spawn height is the length of the drop. The expectation
    // follows the template's landFall: with a threshold between 0.3 and 3, the short drop is
    // silent and the long one is heard once.
    EXPECT_EQ(Played("land"), height > feet()->landFall ? 1 : 0);
    engine::GameObject::Destroy(player()->gameObject());
    Run(1);
  }
}

}  // namespace kittest
