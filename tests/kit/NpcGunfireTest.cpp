// A soldier's shot as the player sees and hears it: the muzzle flashes for a
// moment, the shot sounds from the soldier's gun as a 3D source, and a round
// that goes by the listener close, without hitting the player, is heard
// passing from where it passed.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "kit/effects/BulletTracer.h"
#include "kit/npc/NpcAttack.h"
#include "kit/npc/NpcBrain.h"
#include "kit/npc/NpcGunfire.h"
#include "kit/npc/NpcHealth.h"
#include "tests/kit/NavFixture.h"

namespace kittest {
namespace {

using engine::Vec3;

// Soldier and player stand 10 m apart on the line x = -25, the player towards +z, so the tests can
// place walls and ears by z alone.
class NpcGunfireTest : public NavFixture {
 protected:
  void SetUp() override {
    NavArena::Build();
    NavArena::Player({-25, 0, -10});
    soldier_ = Soldier({-25, 0, -20});
    ASSERT_NE(soldier_, nullptr);
    // The soldier template leaves these three switched off, so the fixture does the switching on
    // that the enemy manager does in a level.
    for (engine::Component* c : {static_cast<engine::Component*>(soldier_->GetComponent<kit::NpcBrain>()),
                                 static_cast<engine::Component*>(soldier_->GetComponent<kit::NpcHealth>()),
                                 static_cast<engine::Component*>(attack())})
      c->SetEnabled(true);
    // Without spread a shot follows the aim exactly, so what it strikes depends on where things
    // stand and not on random numbers.
    attack()->spread = 0;
    // Two frames are far shorter than the soldier's reaction delay, so the shots counted below are
    // the ones the tests fire themselves.
    Run(2);
  }
  kit::NpcAttack* attack() { return soldier_->GetComponent<kit::NpcAttack>(); }
  kit::NpcGunfire* gunfire() { return soldier_->GetComponent<kit::NpcGunfire>(); }
  // The scene's effects pool, as a level has it.
  void Effects() {
    engine::LoadContext ctx("test", &engine_.assets());
    auto pool = engine_.assets().Load<engine::Template>("templates/EffectsPool.json", ctx);
    // An ASSERT here leaves only this helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
    // to stop the test as well.
    ASSERT_TRUE(pool);
    ASSERT_NE(pool->Instantiate({}, engine::Quat::Identity()), nullptr);
    Run(1);
  }
  int Shown(const char* effect) {
    int n = 0;
    // Adds 1 for each match. Copies parked in the pool bear the same names but are inactive, so
    // only effects in use count.
    for (const auto& o : engine_.ActiveScene().objects()) n += o->name == effect && o->activeInHierarchy();
    return n;
  }
  int Played(const std::string& clip) {
    int n = 0;
    // Counts since the last ClearPlaybacks, so a test clears the records just before the shot it
    // measures.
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
  // The soldier's position is at its feet and the gun is held higher, hence the allowance of 2 m.
  EXPECT_LT(Vec3::Distance(heard->Position(), soldier_->transform().position()), 2.0f);
  RunSeconds(effects->flashTime + 0.05f);
  EXPECT_FALSE(flash->activeSelf()) << "the flash lasts a moment";
}

// The shot flies along x = -25 towards +z, and the wall's near face is at z = -15.25. Ears at x =
// -24, z = -16 are 1 m beside the path and 0.75 m before the wall, so the round passes them. Ears
// at z = -11 are in line with the shot but 4.25 m past the point where it stops.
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
  // The wall is built for the first case that needs it and then stays, so cases without cover must
  // come before those with it.
  engine::GameObject* wall = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.cover && !wall) wall = NavArena::Box({{-25, 1.5f, -15}, {4, 3, 0.5f}});
    engine_.audio().SetListener({c.listener, Vec3::Right()});
    // The near miss count runs on over the soldier's life, so each case checks only the difference
    // its own shot makes.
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

// The first shot has a clear path and hits the player; the second is fired after a wall has gone
// up between them.
TEST_F(NpcGunfireTest, ARoundMarksTheCoverItStrikesButNeverThePlayersBodyAndItsTracerStopsShortOfTheEyes) {
  ASSERT_NO_FATAL_FAILURE(Effects());
  const Vec3 eyes{-25, 1.6f, -10};
  engine_.audio().SetListener({eyes, Vec3::Right()});
  attack()->Fire();
  EXPECT_EQ(Shown("BulletMark"), 0) << "a mark on the player's body would sit in front of the camera";
  EXPECT_EQ(Shown("ImpactPuff"), 0);
  ASSERT_EQ(Shown("EnemyTracer"), 1);
  for (const auto& o : engine_.ActiveScene().objects())
    if (o->name == "EnemyTracer" && o->activeInHierarchy()) {
      // No frame has run since the shot, so the tracer is still where it appeared, and its
      // position plus forward times maxDistance is where its flight will end. The two bounds hold
      // that end to within half a metre of kClearOfEyes, neither in the player's face nor far too
      // short.
      const float reach = o->GetComponent<kit::BulletTracer>()->maxDistance;
      EXPECT_LT(Vec3::Distance(o->transform().position() + o->transform().forward() * reach, eyes),
                kit::NpcGunfire::kClearOfEyes + 0.5f);
      EXPECT_GT(Vec3::Distance(o->transform().position() + o->transform().forward() * reach, eyes),
                kit::NpcGunfire::kClearOfEyes - 0.5f);
    }
  NavArena::Box({{-25, 1.5f, -15}, {4, 3, 0.5f}});
  attack()->Fire();
  // The first shot left no mark or puff, so the one of each found here comes from the shot into
  // the wall.
  EXPECT_EQ(Shown("BulletMark"), 1);
  EXPECT_EQ(Shown("ImpactPuff"), 1);
}

}  // namespace kittest
