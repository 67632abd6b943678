/*
 * Spawns grenades, arrows and shell casings from the effects pool into a small physics world and
 * checks whom they hurt, where they come to rest and that they go back to the pool. The fixture
 * places the pool well below the ground and lays a ground slab with its top at y = 0. A test then
 * spawns by pool index, sets fields on the live instance, runs simulated time and reads the
 * result. Instances that have gone home can still be read, because they are deactivated and not
 * destroyed.
 */
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "kit/combat/PhysicsLayers.h"
#include "kit/effects/ObjectPool.h"
#include "kit/effects/ShellCasing.h"
#include "kit/projectiles/ArrowProjectile.h"
#include "kit/projectiles/GrenadeProjectile.h"
#include "tests/kit/KitFixture.h"

using namespace engine;
using namespace kittest;

namespace {

// Spawn takes a bare position in the pool's list, so these numbers must change together with the
// order in the template.
enum Index { kShell = 7, kGrenade = 8, kArrow = 9 };  // of templates/EffectsPool.json

class ProjectileTest : public KitFixture {
 protected:
  void SetUp() override {
    GameObject* o = Place("templates/EffectsPool.json", {0, -50, 0});
    ASSERT_NE(o, nullptr);
    pool = o->GetComponent<kit::ObjectPool>();
    Box("Ground", {0, -0.5f, 0}, {100, 1, 100});
  }
  // The draw runs from 0 to 1 in these tests and scales the added damage: 0.5 with a damageAdd of
  // 60 adds 30. Both draw fields are set before Initialize, and the velocity after it, so that the
  // test's own speed is the one that stands. Without gravity the flight is a straight line, which
  // the position checks rely on.
  kit::ArrowProjectile* Shoot(Vec3 from, Vec3 velocity, float draw) {
    GameObject* o = pool->Spawn(kArrow, from, Quat::LookRotation(velocity));
    auto* arrow = o->GetComponent<kit::ArrowProjectile>();
    arrow->damageAddAmt = draw * arrow->damageAdd;
    arrow->velFactor = draw;
    arrow->Initialize();
    auto* body = o->GetComponent<Rigidbody>();
    body->useGravity = false;
    body->SetVelocity(velocity);
    return arrow;
  }

  kit::ObjectPool* pool = nullptr;
};

TEST_F(ProjectileTest, AGrenadeBlowsUpWhenItsFuseRunsOut) {
  GameObject* grenade = pool->Spawn(kGrenade, {0, 0.2f, 0}, Quat::Identity());
  grenade->GetComponent<kit::GrenadeProjectile>()->fuseTime = 1.0f;
  // Both victims stand 3 m from the grenade, on opposite sides. The wall at x = -1.5 covers just
  // one of them, so cover and not distance makes the difference.
  DamageProbe* soldier = Victim("Soldier", {3, 0.5f, 0});
  DamageProbe* hidden = Victim("Hidden", {-3, 0.5f, 0});
  Box("Wall", {-1.5f, 0.5f, 0}, {0.3f, 3, 4});
  // Held by Ref, which reads as false once the barrel is destroyed, where a raw pointer would
  // dangle.
  Ref<GameObject> barrel = Place("templates/ExplosiveBarrel.json", {0, 0, 3});

  // The two waits bracket the 1 s fuse: nothing at 0.9 s, the blast by 1.1 s.
  RunSeconds(0.9f);
  EXPECT_TRUE(soldier->hits.empty());
  RunSeconds(0.2f);
  ASSERT_EQ(soldier->hits.size(), 1u);
  EXPECT_TRUE(soldier->hits[0].explosion);
  EXPECT_TRUE(soldier->hits[0].fromPlayer);
  EXPECT_TRUE(hidden->hits.empty());
  EXPECT_FALSE(grenade->activeSelf()) << "back in the pool";
  EXPECT_EQ(pool->FreeCount(kGrenade), pool->InstanceCount(kGrenade));
  RunSeconds(0.2f);
  EXPECT_FALSE(barrel) << "a barrel in reach is hurt through Damageable like anyone, and goes off";
}

TEST_F(ProjectileTest, AnArrowHurtsWithItsDrawAndSticks) {
  DamageProbe* target = Victim("Target", {0, 1, 10});
  kit::ArrowProjectile* arrow = Shoot({0, 1, 0}, {0, 0, 60}, 0.5f);
  RunSeconds(0.5f);
  ASSERT_EQ(target->hits.size(), 1u);
  EXPECT_FLOAT_EQ(target->hits[0].amount, 40.0f + 30.0f) << "damage plus half of damageAdd";
  EXPECT_EQ(target->hits[0].direction, (Vec3{0, 0, 1}));
  EXPECT_TRUE(arrow->stuck());
  EXPECT_EQ(arrow->gameObject()->parent(), target->gameObject()) << "rides along with what it hurt";
  float z = arrow->transform().position().z;
  // The arrow's origin lies tipOffset behind its tip, so the tip is what gets compared. It must be
  // past the target's near face at z = 9.5, but no deeper than the penetration.
  EXPECT_GT(z + arrow->tipOffset, 9.5f);
  EXPECT_LT(z + arrow->tipOffset, 9.5f + arrow->penetration);
  RunSeconds(1);
  EXPECT_EQ(target->hits.size(), 1u) << "a stuck arrow hurts once";
  RunSeconds(arrow->stuckLifetime);
  EXPECT_FALSE(arrow->gameObject()->activeSelf());
}

TEST_F(ProjectileTest, AFastArrowDoesNotPassThroughAThinWall) {
  // At 3 m a step the arrow's origin would go from z = 18 to z = 21 and never be inside a plank
  // 0.02 thick at z = 20. Checking positions alone would miss the hit.
  Box("Plank", {0, 1, 20}, {2, 2, 0.02f});
  kit::ArrowProjectile* arrow = Shoot({0, 1, 0}, {0, 0, 150}, 1.0f);  // 3 m per fixed step
  RunSeconds(0.5f);
  EXPECT_TRUE(arrow->stuck());
  EXPECT_LT(arrow->transform().position().z, 20.5f);
  EXPECT_EQ(arrow->gameObject()->parent(), nullptr) << "a static wall keeps the arrow in the world";
}

TEST_F(ProjectileTest, AShellInheritsThePlayersVelocityLandsOnTheGroundAndGoesHome) {
  auto* player = Crate("Player", {0, 1, 0});
  player->gameObject()->SetLayer(kit::layers::kPlayer);  // shells pass through the thrower
  player->SetVelocity({0, 0, 5});
  Step();
  GameObject* o = pool->Spawn(kShell, {0.5f, 1.5f, 0}, Quat::Identity());
  auto* shell = o->GetComponent<kit::ShellCasing>();
  shell->playerRigidbody.Reset(player);
  shell->duration = 2.0f;
  shell->Throw(Vec3{1, 0.5f, 0} * (0.02f * shell->mass));  // 2 m/s out and 1 m/s up
  Step();
  // The throw has no z part, so this speed can come only from the player's 5 m/s.
  EXPECT_GT(shell->velocity().z, 4.0f) << "it keeps up with the running player";
  EXPECT_GT(o->transform().position().x, 0.5f);
  RunSeconds(1.5f);
  EXPECT_TRUE(shell->landed());
  EXPECT_EQ(shell->flight(), kit::ShellCasing::Flight::Resting);
  EXPECT_NEAR(o->transform().position().y, 0, 0.02f) << "it lies on the ground, not in it or under it";
  const Vec3 lying = o->transform().position();
  // About 1.82 s have passed since the throw when the resting place is compared, still under the 2
  // s duration. The next 0.3 s takes it to about 2.12 s, and the shell goes home.
  RunSeconds(0.3f);
  EXPECT_EQ(o->transform().position(), lying) << "at rest";
  RunSeconds(0.3f);
  EXPECT_FALSE(o->activeSelf());
  EXPECT_EQ(pool->FreeCount(kShell), pool->InstanceCount(kShell));
}

// Thrown hard at a wall, a shell bounces back off it instead of passing through.
TEST_F(ProjectileTest, AShellBouncesOffAWall) {
  Box("Wall", {3, 1, 0}, {0.2f, 4, 4});
  GameObject* o = pool->Spawn(kShell, {0, 1.5f, 0}, Quat::Identity());
  auto* shell = o->GetComponent<kit::ShellCasing>();
  shell->Throw(Vec3{1, 0, 0} * (20 * shell->mass));
  RunSeconds(1.0f);
  // The wall is 0.2 thick around x = 3, so its near face is at 2.9.
  EXPECT_LT(o->transform().position().x, 2.9f);
  EXPECT_TRUE(shell->landed());
}

}  // namespace
