// A soldier's shot as the player sees and hears it: the muzzle flashes for a
// moment, the shot sounds from the soldier's gun as a 3D source, and a round
// that goes by the listener close, without hitting the player, is heard
// passing from where it passed.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "kit/npc/NpcAttack.h"
#include "kit/npc/NpcBrain.h"
#include "kit/npc/NpcGunfire.h"
#include "kit/npc/NpcHealth.h"
#include "tests/kit/NavFixture.h"

namespace kittest {
namespace {

using engine::Vec3;

class NpcGunfireTest : public NavFixture {
 protected:
  void SetUp() override {
    NavArena::Build();
    NavArena::Player({-25, 0, -10});
    soldier_ = Soldier({-25, 0, -20});
    ASSERT_NE(soldier_, nullptr);
    for (engine::Component* c : {static_cast<engine::Component*>(soldier_->GetComponent<kit::NpcBrain>()),
                                 static_cast<engine::Component*>(soldier_->GetComponent<kit::NpcHealth>()),
                                 static_cast<engine::Component*>(attack())})
      c->SetEnabled(true);
    attack()->spread = 0;
    Run(2);
  }
  kit::NpcAttack* attack() { return soldier_->GetComponent<kit::NpcAttack>(); }
  kit::NpcGunfire* gunfire() { return soldier_->GetComponent<kit::NpcGunfire>(); }
  int Played(const std::string& clip) {
    int n = 0;
    for (const engine::PlaybackRecord& r : engine_.audio().Playbacks()) n += r.clip == clip;
    return n;
  }

  engine::GameObject* soldier_ = nullptr;
};

}  // namespace

TEST_F(NpcGunfireTest, EveryShotFlashesTheMuzzleForAMomentAndSoundsFromTheSoldiersGun) {
  kit::NpcGunfire* effects = gunfire();
  ASSERT_NE(effects, nullptr);
  engine::GameObject* flash = effects->muzzleFlash.Get();
  ASSERT_NE(flash, nullptr);
  EXPECT_FALSE(flash->activeSelf());
  engine_.audio().ClearPlaybacks();
  attack()->Fire();
  EXPECT_TRUE(flash->activeSelf());
  EXPECT_EQ(Played("carbine_shot"), 1);
  engine::AudioSource* gun = effects->gunSource.Get();
  ASSERT_NE(gun, nullptr);
  const engine::AudioSourceSettings* heard = engine_.audio().Settings(gun->id());
  ASSERT_NE(heard, nullptr);
  EXPECT_EQ(heard->SpatialBlend(), 1.0f) << "heard from where the soldier stands";
  EXPECT_LT(Vec3::Distance(heard->Position(), soldier_->transform().position()), 2.0f);
  RunSeconds(effects->flashTime + 0.05f);
  EXPECT_FALSE(flash->activeSelf()) << "the flash lasts a moment";
}

TEST_F(NpcGunfireTest, ARoundIsHeardGoingByOnlyCloseToTheListenerAndNotWhenItHitsThePlayer) {
  struct Case {
    const char* what;
    bool cover;     // a wall stops the round halfway
    Vec3 listener;  // the player's ears
    int whizzes;
  };
  const Case cases[] = {
      {"the round hits the player", false, {-25, 1.6f, -10}, 0},
      {"it strikes cover a metre from the ears", true, {-24, 1.4f, -16}, 1},
      {"it strikes cover far from the ears", true, {-10, 1.4f, -16}, 0},
      {"it stops in cover short of ears beyond it", true, {-25, 1.4f, -11}, 0},
  };
  engine::GameObject* wall = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.cover && !wall) wall = NavArena::Box({{-25, 1.5f, -15}, {4, 3, 0.5f}});
    engine_.audio().SetListener({c.listener, Vec3::Right()});
    const int before = gunfire()->nearMisses();
    engine_.audio().ClearPlaybacks();
    attack()->Fire();
    EXPECT_EQ(gunfire()->nearMisses() - before, c.whizzes);
    EXPECT_EQ(Played("bullet_whiz"), c.whizzes);
    if (c.whizzes) {
      const engine::AudioSource* whiz = gunfire()->whizSource.Get();
      EXPECT_LT(Vec3::Distance(whiz->transform().position(), c.listener), gunfire()->nearMissDistance);
    }
  }
}

}  // namespace kittest
