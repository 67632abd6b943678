// What the weapon does with what its aim finds: soldiers not yet switched on,
// a bomb's defusable part, a soldier's back; and how sustained fire widens
// the aim and lets go of it after a pause.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Animator.h"
#include "game/play/MineExplosion.h"
#include "game/weapons/WeaponBehavior.h"
#include "kit/camera/CameraController.h"
#include "kit/npc/NpcBrain.h"
#include "kit/npc/NpcHealth.h"
#include "tests/weapons/WeaponFixture.h"

namespace {

using engine::Vec3;
using kit::InputAction;

class WeaponAimTest : public weapontest::WeaponFixture {
 protected:
  Vec3 Eye() { return player()->cameraController()->transform().position(); }
  // Turns the view onto `point` through the look input.
  void LookAt(Vec3 point) {
    const Vec3 to = point - Eye();
    const float yaw = std::atan2(to.x, to.z) * engine::Mathf::Rad2Deg;
    const float pitch = std::atan2(to.y, std::hypot(to.x, to.z)) * engine::Mathf::Rad2Deg;
    script().Look(yaw - look()->yaw, pitch - look()->pitch);
    Run(1);
  }
  engine::GameObject* Soldier(Vec3 feet, float yaw) {
    engine::LoadContext ctx("test", &engine_.assets());
    auto soldier = engine_.assets().Load<engine::Template>("templates/EnemySoldier.json", ctx);
    EXPECT_TRUE(ctx.Ok()) << (ctx.Errors().empty() ? "" : ctx.Errors().front());
    return soldier ? soldier->Instantiate(feet, engine::Quat::Euler(0, yaw, 0)) : nullptr;
  }
};

// A level switches its soldiers on when it starts: until then a shot at one,
// body or head, hurts nothing and shows no hit marker.
struct SoldierCase {
  const char* name;
  float aimHeight;  // metres above the soldier's feet: the body, or the head's hit zone
  bool switchedOn;
};

class IdleSoldierTest : public WeaponAimTest, public ::testing::WithParamInterface<SoldierCase> {
 protected:
  static constexpr float kShoulders = 1.45f;
};

TEST_P(IdleSoldierTest, OnlyASoldierSwitchedOnTakesTheHit) {
  const SoldierCase& c = GetParam();
  WeaponBehavior* pistol = Hold(1);
  ASSERT_NE(pistol, nullptr);
  engine::GameObject* soldier = Soldier({0, 0, 3}, 180);
  ASSERT_NE(soldier, nullptr);
  auto* health = soldier->GetComponent<kit::NpcHealth>();
  if (c.aimHeight > kShoulders) {
    // The shipped soldier's body capsule encloses its head, so no ray reaches
    // the head's own hit zone: a body cut at the shoulders lets one in.
    soldier->SetActive(false);
    auto* body = soldier->GetComponent<engine::CapsuleCollider>();
    body->height = kShoulders;
    body->center = {0, kShoulders / 2, 0};
    soldier->SetActive(true);
  }
  if (c.switchedOn) {
    soldier->GetComponent<kit::NpcBrain>()->SetEnabled(true);
    health->SetEnabled(true);
  }
  RunSeconds(1);
  LookAt({0, c.aimHeight, 3});
  script().Press(InputAction::Fire);
  RunSeconds(0.2f);
  ASSERT_EQ(pistol->bulletsLeft, pistol->bulletsPerClip - 1) << "the shot left";
  EXPECT_EQ(player()->hitTime > 0, c.switchedOn) << "the hit marker";
  // The head's zone counts double: the shot reached the part aimed at.
  const float damage = static_cast<float>(pistol->damage) * (c.aimHeight > kShoulders ? 2 : 1);
  EXPECT_FLOAT_EQ(health->hitPoints, c.switchedOn ? 100 - damage : 100) << "the damage";
}

INSTANTIATE_TEST_SUITE_P(BodyAndHead, IdleSoldierTest,
                         ::testing::Values(SoldierCase{"IdleBody", 0.9f, false},
                                           SoldierCase{"IdleHead", 1.65f, false},
                                           SoldierCase{"OnBody", 0.9f, true},
                                           SoldierCase{"OnHead", 1.65f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A bomb is defused by looking at its "Metal" part from close by, with
// whatever the player holds, and not from across the field.
struct ReachCase {
  const char* name;
  float distance;  // metres from the player's feet
  bool defuses;
};

class DefusalReachTest : public WeaponAimTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(DefusalReachTest, OnlyACloseLookDefuses) {
  ASSERT_NE(Hold(1), nullptr);
  engine::GameObject* bomb = Box({0, 1, GetParam().distance}, {0.6f, 0.6f, 0.3f}, {}, "Metal");
  auto* mine = bomb->AddComponent<MineExplosion>();
  const float needed = mine->diffuseTime;
  LookAt({0, 1, GetParam().distance});
  RunSeconds(1);
  EXPECT_EQ(mine->diffuseTime < needed, GetParam().defuses);
}

INSTANTIATE_TEST_SUITE_P(Distances, DefusalReachTest,
                         ::testing::Values(ReachCase{"ArmsLength", 2, true},
                                           ReachCase{"NearTheReach", 3.5f, true},
                                           ReachCase{"TwoSteps", 6, false},
                                           ReachCase{"AcrossTheField", 35, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The knife swings left then right; on a soldier's back it stabs with the
// right-hand swing at once.
struct StabCase {
  const char* name;
  float soldierYaw;  // 0: the soldier, 1 m ahead, faces away from the player
  const char* swing;
};

class KnifeSwingTest : public WeaponAimTest, public ::testing::WithParamInterface<StabCase> {};

TEST_P(KnifeSwingTest, ABackStabSwingsFromTheRight) {
  WeaponBehavior* knife = HoldKnife();
  ASSERT_NE(knife, nullptr);
  engine::GameObject* npc = Box({0, 1, 1}, {0.6f, 2, 0.6f}, {0, GetParam().soldierYaw, 0}, "Flesh");
  npc->SetLayer(13);
  RunSeconds(0.5f);
  // The shipped knife's model has no animation of its own: one that only
  // listens shows which swing the weapon asks for.
  ASSERT_TRUE(knife->weaponMesh);
  auto* model = knife->weaponMesh->AddComponent<engine::Animator>();
  knife->WeaponAnimatorComponent.Reset(model);
  const std::uint64_t since = model->TriggerLog().empty() ? 0 : model->TriggerLog().back().order + 1;
  script().Press(InputAction::Fire);
  RunSeconds(0.1f);
  std::string swings;
  for (const auto& record : model->TriggerLog())
    if (record.order >= since && record.name.rfind("MeleeSwing", 0) == 0) swings += record.name;
  EXPECT_EQ(swings, GetParam().swing);
}

INSTANTIATE_TEST_SUITE_P(Facings, KnifeSwingTest,
                         ::testing::Values(StabCase{"OnTheBack", 0, "MeleeSwingRight"},
                                           StabCase{"FaceToFace", 180, "MeleeSwingLeft"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Sustained fire from the machine gun widens the aim after its first shots;
// a pause longer than a shot's interval lets it close again, so the next
// string starts as narrow as the first did.
TEST_F(WeaponAimTest, AMachineGunsStringOfFireStartsAfreshAfterAPause) {
  WeaponBehavior* lmg = Hold(4);
  ASSERT_NE(lmg, nullptr);
  ASSERT_TRUE(lmg->useRecoilIncrease);
  RunSeconds(1);
  const float narrow = player()->crosshairSpread;
  script().Hold(InputAction::Fire);
  RunSeconds(1);
  script().Release(InputAction::Fire);
  Run(1);
  EXPECT_GT(lmg->bulletsJustFired, lmg->shotsBeforeRecoil);
  EXPECT_GT(player()->crosshairSpread, narrow * 1.2f);
  RunSeconds(lmg->fireRate + 0.3f);
  EXPECT_EQ(lmg->bulletsJustFired, 0);
  EXPECT_FLOAT_EQ(player()->crosshairSpread, narrow);
}

}  // namespace
