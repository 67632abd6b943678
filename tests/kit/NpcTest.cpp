#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/store/PlayerPrefs.h"
#include "kit/combat/WorldFloor.h"
#include "kit/nav/NavAgent.h"
#include "kit/npc/NpcAttack.h"
#include "kit/npc/NpcBrain.h"
#include "kit/npc/NpcDifficulty.h"
#include "kit/npc/NpcHealth.h"
#include "kit/npc/NpcHitZone.h"
#include "kit/platform/MinimapMarker.h"
#include "tests/engine/ContentFolder.h"
#include "tests/kit/NavFixture.h"

namespace kittest {
namespace {

using engine::Vec3;
using State = kit::NpcBrain::State;

// Height is left out, so a crouched player or a soldier whose origin sits a little above the floor
// measures the same as one on the ground.
float FlatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The arena with its mesh built, and one soldier switched on as the enemy
// manager does it.
class NpcTest : public NavFixture {
 protected:
  // One frame runs after the build and before a test places anything, so soldiers enter an arena
  // that has already been through an update.
  void SetUp() override {
    NavArena::Build();
    Run(1);
  }
  // Passes on the null from Soldier when no soldier could be made, so the calling test can stop
  // with an assertion instead of reading through it.
  engine::GameObject* ActiveSoldier(Vec3 feet, float yaw = 0) {
    engine::GameObject* soldier = Soldier(feet, yaw);
    if (!soldier) return nullptr;
    soldier->GetComponent<kit::NpcBrain>()->SetEnabled(true);
    soldier->GetComponent<kit::NpcHealth>()->SetEnabled(true);
    soldier->GetComponent<kit::NpcAttack>()->SetEnabled(true);
    return soldier;
  }
  // The direction is fixed at -z whatever the attacker's position, so a test that cares which way
  // the body is thrown must have the shot come from +z. The position is what tells the soldier
  // where its attacker stands.
  static kit::DamageInfo Shot(float amount, Vec3 from = {0, 1.6f, 25}) {
    kit::DamageInfo info;
    info.amount = amount;
    info.direction = Vec3{0, 0, -1};
    info.attackerPosition = from;
    info.fromPlayer = true;
    return info;
  }
};

// What the weapon, mines and enemy manager rely on: NPC colliders tagged
// "Flesh" on layer 13, the kit components off until the manager switches
// them on, 100 hit points, a head that counts double.
TEST_F(NpcTest, TheSoldierTemplateFollowsTheSceneConventions) {
  // Made with Soldier and not ActiveSoldier, because the point is the state the template leaves
  // the components in before anything switches them on.
  engine::GameObject* soldier = Soldier({0, 0, 20});
  ASSERT_NE(soldier, nullptr);
  const auto colliders = soldier->GetComponentsInChildren<engine::Collider>();
  ASSERT_EQ(colliders.size(), 2u);
  for (engine::Collider* c : colliders) {
    EXPECT_EQ(c->gameObject()->tag, "Flesh");
    EXPECT_EQ(c->gameObject()->layer(), 13);
    // A trigger would be treated as a zone rather than a solid body, so both colliders have to be
    // solid.
    EXPECT_FALSE(c->isTrigger);
  }
  EXPECT_FALSE(soldier->GetComponent<kit::NpcBrain>()->enabled());
  EXPECT_FALSE(soldier->GetComponent<kit::NpcHealth>()->enabled());
  EXPECT_FALSE(soldier->GetComponent<kit::NpcAttack>()->enabled());
  EXPECT_FALSE(soldier->GetComponent<kit::MinimapMarker>()->enabled()) << "off the minimap while asleep";
  EXPECT_FLOAT_EQ(soldier->GetComponent<kit::NpcHealth>()->hitPoints, 100);
  EXPECT_FLOAT_EQ(soldier->FindChild("Head")->GetComponent<kit::NpcHitZone>()->damageMultiplier, 2);
  EXPECT_NE(soldier->FindChild("Head/Helmet"), nullptr);
}

// The soldier stands at z -20 looking along +z. The player at z -8 is 12 m ahead; the one at (-14,
// -19) is 11 m to the side but 1 m ahead, about 85 degrees off the line of sight. The last case is
// 1.2 m behind the soldier and is still noticed, so closeness counts even outside the cone, while
// 8 m behind is not enough.
TEST_F(NpcTest, SeesThePlayerOnlyInItsViewConeWithNothingSolidBetween) {
  struct Case {
    const char* name;
    Vec3 player;
    bool wall;  // a full wall across the line of sight
    bool lowCover;
    bool sees;
  };
  const Case cases[] = {
      {"in the open ahead", {-25, 0, -8}, false, false, true},
      {"behind a wall", {-25, 0, -8}, true, false, false},
      {"crouched behind low cover", {-25, -0.6f, -8}, false, true, false},
      {"behind its back", {-25, 0, -28}, false, false, false},
      {"far off to the side", {-14, 0, -19}, false, false, false},
      {"close by, behind its back", {-25, 0, -21.2f}, false, false, true},
  };
  for (const Case& c : cases) {
    // The cases share one arena, so the trace names the one that failed.
    SCOPED_TRACE(c.name);
    std::vector<engine::GameObject*> placed;
    placed.push_back(NavArena::Player(c.player)->gameObject());
    if (c.wall) placed.push_back(NavArena::Box({{-25, 1.5f, -14}, {4, 3, 0.5f}}));
    // The box is 1.2 m high and stands 1.5 m in front of the player. The player is also sunk by
    // 0.6 m to stand in for crouching; cover this low is meant to hide them only in that pose.
    if (c.lowCover) placed.push_back(NavArena::Box({{-25, 0.6f, -9.5f}, {4, 1.2f, 0.5f}}));
    engine::GameObject* soldier = ActiveSoldier({-25, 0, -20});
    ASSERT_NE(soldier, nullptr);
    placed.push_back(soldier);
    // Half a second gives the brain time to look around before its answer is read.
    RunSeconds(0.5f);
    EXPECT_EQ(soldier->GetComponent<kit::NpcBrain>()->canSeePlayer(), c.sees);
    // What a case placed must be gone before the next one, or an old wall or a second player would
    // decide the result. The extra frame lets the destruction take effect.
    for (engine::GameObject* o : placed) engine::GameObject::Destroy(o);
    Run(1);
  }
}

// Starts 30 m apart, from z -5 to z 25, which is beyond the attack range, so the soldier has to
// pass through Chase before it can reach Attack.
TEST_F(NpcTest, StandsIdleUntilSwitchedOnThenClosesInAndFires) {
  DamageProbe* player = NavArena::Player({-25, 0, 25});
  engine::GameObject* soldier = Soldier({-25, 0, -5});
  ASSERT_NE(soldier, nullptr);
  // Three seconds with the components off must leave both the player unhurt and the soldier in
  // place; 0.1 m allows for settling.
  RunSeconds(3);
  EXPECT_TRUE(player->hits.empty());
  EXPECT_LT(FlatDistance(soldier->transform().position(), {-25, 0, -5}), 0.1f);
  soldier->GetComponent<kit::NpcHealth>()->SetEnabled(true);
  soldier->GetComponent<kit::NpcAttack>()->SetEnabled(true);
  soldier->GetComponent<kit::NpcBrain>()->SetEnabled(true);
  auto* brain = soldier->GetComponent<kit::NpcBrain>();
  RunSeconds(0.5f);
  EXPECT_EQ(brain->state(), State::Chase) << "30 m away: out of range";
  RunSeconds(8);
  EXPECT_EQ(brain->state(), State::Attack);
  const float distance = FlatDistance(soldier->transform().position(), player->transform().position());
  // The bounds follow the brain's own attackRange, so tuning the range does not break the test.
  // One metre over allows for stopping late, three under for the way it still covers while
  // halting.
  EXPECT_LE(distance, brain->attackRange + 1.0f);
  EXPECT_GE(distance, brain->attackRange - 3.0f) << "stops once in range";
  ASSERT_FALSE(player->hits.empty());
  // With no difficulty chosen here, a hit has to stay within the unscaled 5 to 10 points. The hit
  // must also name this soldier as its attacker and not count as the player's.
  for (const kit::DamageInfo& hit : player->hits) {
    EXPECT_GE(hit.amount, 5.0f);
    EXPECT_LE(hit.amount, 10.0f);
    EXPECT_FALSE(hit.fromPlayer);
    EXPECT_EQ(hit.attacker.Get(), soldier);
  }
}

// Then, with no route and nobody found, it walks back to its post and holds
// it again, still watching, instead of standing where it searched for good.
TEST_F(NpcTest, SearchesWhereThePlayerWasLastSeenWhenSightIsLostThenGoesBackToItsPost) {
  // The player starts 10 m ahead of the post at z -8, near enough for the soldier to attack within
  // the first second.
  DamageProbe* player = NavArena::Player({-25, 0, 2});
  engine::GameObject* soldier = ActiveSoldier({-25, 0, -8});
  ASSERT_NE(soldier, nullptr);
  auto* brain = soldier->GetComponent<kit::NpcBrain>();
  RunSeconds(1);
  ASSERT_EQ(brain->state(), State::Attack);
  // The player ducks round the end of the middle wall.
  player->transform().SetPosition({-10, 0, 6});
  RunSeconds(0.5f);
  EXPECT_EQ(brain->state(), State::Search);
  // The remembered place must be where the player stood before slipping away, not (-10, 6) where
  // they are now; otherwise the soldier would be tracking someone it cannot see.
  EXPECT_LT(FlatDistance(brain->lastSeenPosition(), {-25, 0, 2}), 0.1f);
  RunSeconds(2);
  // From 10 m away at its post, being within 6 m of the last known place means it has walked at
  // least 4 m towards it.
  EXPECT_LT(FlatDistance(soldier->transform().position(), {-25, 0, 2}), 6.0f)
      << "walks to the last known place";
  player->transform().SetPosition({20, 0, 25});  // gone out of sight, far off
  // The wait is the brain's own searchTime plus 10 s for the walk home, so a longer search setting
  // stretches the test with it.
  RunSeconds(brain->searchTime + 10);
  EXPECT_EQ(brain->state(), State::Idle);
  EXPECT_LT(FlatDistance(soldier->transform().position(), {-25, 0, -8}), 1.0f) << "back at its post";
  // The player returns to the spot 10 m along +z from the post, so the soldier must be back and
  // looking that way again to react within a second.
  player->transform().SetPosition({-25, 0, 2});
  RunSeconds(1);
  EXPECT_EQ(brain->state(), State::Attack) << "and on watch";
}

// The soldier looks along +z and the player stands 12 m behind it, out of the cone and too far to
// be noticed by closeness. The attacker position carried by the damage is what gives the player
// away. The 20 points leave it 80, so it lives to turn round.
TEST_F(NpcTest, AShotFromAnUnseenPlayerBringsItRoundToFight) {
  DamageProbe* player = NavArena::Player({-25, 0, -26});
  engine::GameObject* soldier = ActiveSoldier({-25, 0, -14});  // facing away, 12 m off
  ASSERT_NE(soldier, nullptr);
  auto* brain = soldier->GetComponent<kit::NpcBrain>();
  RunSeconds(0.5f);
  ASSERT_FALSE(brain->canSeePlayer());
  soldier->GetComponent<kit::NpcHealth>()->ApplyDamage(Shot(20, {-25, 1.6f, -26}));
  RunSeconds(2);
  EXPECT_EQ(brain->state(), State::Attack);
  // Two more seconds cover the reaction delay and the first shots after it has turned.
  RunSeconds(2);
  EXPECT_FALSE(player->hits.empty());
}

// Only the brain is switched on, since walking a route needs neither health nor attack.
TEST_F(NpcTest, PatrolsItsRouteInTurn) {
  engine::GameObject* a = engine::GameObject::Create("A");
  engine::GameObject* b = engine::GameObject::Create("B");
  a->transform().SetPosition({-25, 0, -25});
  b->transform().SetPosition({-25, 0, -10});
  engine::GameObject* soldier = Soldier({-20, 0, -20});
  ASSERT_NE(soldier, nullptr);
  auto* brain = soldier->GetComponent<kit::NpcBrain>();
  // The route is filled in before the brain is enabled, so the soldier has it from its first
  // update. The brain holds references to the two points, not copies of their positions.
  brain->patrolRoute = {engine::Ref<engine::GameObject>(a), engine::Ref<engine::GameObject>(b)};
  brain->SetEnabled(true);
  std::vector<char> visits;
  // The limit is 30 s. The walk is about 7 m to A, then 15 m to B and 15 m back, some 37 m in all,
  // so an average of about 1.25 m/s is enough. The loop ends early at the third visit.
  for (float t = 0; t < 30 && visits.size() < 3; t += kDt) {
    Run(1);
    // Being within 0.6 m counts as a visit, and 0 means near neither point.
    const char at = FlatDistance(soldier->transform().position(), a->transform().position()) < 0.6f   ? 'A'
                    : FlatDistance(soldier->transform().position(), b->transform().position()) < 0.6f ? 'B'
                                                                                                      : 0;
    // A soldier spends several frames close to a point, so a letter is added only when it differs
    // from the last one. Without that, one stop would read as "AAAA".
    if (at && (visits.empty() || visits.back() != at)) visits.push_back(at);
  }
  EXPECT_EQ(std::string(visits.begin(), visits.end()), "ABA");
  EXPECT_EQ(brain->state(), State::Patrol);
}

// Worked through: 100 less 20 to the body is 80, then 20 to the head counts as 40 and leaves 40.
TEST_F(NpcTest, DamageToTheBodyCountsOnceAndToTheHeadTwice) {
  engine::GameObject* soldier = ActiveSoldier({-25, 0, -20});
  ASSERT_NE(soldier, nullptr);
  auto* health = soldier->GetComponent<kit::NpcHealth>();
  auto* head = soldier->FindChild("Head")->GetComponent<kit::NpcHitZone>();
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->brain(), soldier->GetComponent<kit::NpcBrain>());
  EXPECT_FLOAT_EQ(health->hitPoints, 100);
  health->ApplyDamage(Shot(20));
  EXPECT_FLOAT_EQ(health->hitPoints, 80);
  head->ApplyDamage(Shot(20));
  EXPECT_FLOAT_EQ(health->hitPoints, 40);
  // A negative amount would heal, and NaN would spread into the hit points and make later
  // comparisons with zero false. Infinity is ignored too rather than treated as a kill.
  for (float bad : {-5.0f, 0.0f, NAN, INFINITY}) health->ApplyDamage(Shot(bad));
  EXPECT_FLOAT_EQ(health->hitPoints, 40) << "no healing, no poisoned values";
  health->SetEnabled(false);
  health->ApplyDamage(Shot(20));
  EXPECT_FLOAT_EQ(health->hitPoints, 40) << "a health not yet switched on takes nothing";
}

// The fight comes first, so that the silence afterwards shows the soldier stopped because it died
// and not because it never started.
TEST_F(NpcTest, ADeadSoldierFallsStopsActingAndRaisesItsDeathOnce) {
  DamageProbe* player = NavArena::Player({-25, 0, -10});
  engine::GameObject* soldier = ActiveSoldier({-25, 0, -20});
  ASSERT_NE(soldier, nullptr);
  auto* health = soldier->GetComponent<kit::NpcHealth>();
  int deaths = 0;
  health->onDeath.AddListener([&deaths] { ++deaths; });
  // A small spread makes hits within the first two seconds dependable at 10 m.
  soldier->GetComponent<kit::NpcAttack>()->spread = 1;
  RunSeconds(2);
  ASSERT_FALSE(player->hits.empty()) << "it was fighting";
  EXPECT_TRUE(soldier->GetComponent<kit::MinimapMarker>()->enabled()) << "on the minimap while awake";
  // 150 points is more than the 100 it has, so one blow kills it and the overshoot must not raise
  // a second death.
  health->ApplyDamage(Shot(150, {-25, 1.6f, -10}));
  EXPECT_TRUE(health->IsDead());
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(soldier->GetComponent<kit::NpcBrain>()->enabled());
  EXPECT_FALSE(soldier->GetComponent<kit::NpcAttack>()->enabled());
  EXPECT_FALSE(soldier->GetComponent<kit::NavAgent>()->enabled());
  EXPECT_FALSE(soldier->GetComponent<kit::MinimapMarker>()->enabled()) << "off the minimap once dead";
  for (engine::Collider* c : soldier->GetComponentsInChildren<engine::Collider>()) EXPECT_FALSE(c->enabled());
  // Taken right after the death, so hits landed during the fight are not counted against the dead
  // soldier.
  const size_t shots = player->hits.size();
  const Vec3 where = soldier->transform().position();
  RunSeconds(2);
  EXPECT_EQ(player->hits.size(), shots) << "the dead do not shoot";
  EXPECT_LT(FlatDistance(soldier->transform().position(), where), 0.01f);
  // Lying down, thrown back away from the shot (which came from +z).
  EXPECT_LT(soldier->transform().up().y, 0.05f);
  // The up vector runs from feet to head. Near -1 in z means the head points away from +z, where
  // the shot came from; falling forward would give +1.
  EXPECT_LT(soldier->transform().up().z, -0.95f);
  health->ApplyDamage(Shot(50));
  // Both ways in, the body and the head, are tried on the corpse, and the count of deaths must
  // stay at one.
  soldier->FindChild("Head")->GetComponent<kit::NpcHitZone>()->ApplyDamage(Shot(50));
  EXPECT_EQ(deaths, 1);
}

// A soldier that left the map (thrown off an edge, pushed out of a wall) dies
// at the floor of the world, once, as from a shot: its death counts as a kill.
TEST_F(NpcTest, ASoldierBelowTheFloorOfTheWorldDiesThereOnce) {
  NavArena::Player({-25, 0, -10});
  engine::GameObject* soldier = ActiveSoldier({-25, 0, -20});
  ASSERT_NE(soldier, nullptr);
  auto* health = soldier->GetComponent<kit::NpcHealth>();
  int deaths = 0;
  health->onDeath.AddListener([&deaths] { ++deaths; });
  soldier->GetComponent<kit::NavAgent>()->SetEnabled(false);  // falling, off the mesh
  soldier->transform().SetPosition({-25, kit::kWorldFloorHeight + 1, -20});
  Run(1);
  EXPECT_FALSE(health->IsDead()) << "still above the floor";
  soldier->transform().SetPosition({-25, kit::kWorldFloorHeight - 1, -20});
  Run(1);
  EXPECT_TRUE(health->IsDead());
  EXPECT_EQ(deaths, 1);
  Run(10);
  EXPECT_EQ(deaths, 1);
}

// The template binds the death event by name, as the enemy template binds
// NPCEnemey.Dead; the binding is checked when the file loads.
class DeathListener : public engine::Component {
  ENGINE_TYPE(DeathListener, engine::Component)
 public:
  int calls = 0;
  void Dead() { ++calls; }
  // Registers the method under the string that a template uses, which is how the name in the JSON
  // finds the function.
  static void Describe(engine::TypeBuilder<DeathListener>& t) { t.Method("Dead", &DeathListener::Dead); }
};

TEST_F(NpcTest, TheDeathEventCallsTheOperationTheTemplateNames) {
  // Comes before the load, because the template names DeathListener as a component type and has to
  // find it in the registry.
  engine::TypeRegistry::Global().Register<DeathListener>();
  enginetest::ContentFolder folder;
  // Splices the method name into an otherwise fixed template, so the good and the broken file
  // differ in that word alone.
  auto write = [&folder](const std::string& method) {
    folder.Write("templates/Npc.json", R"({"objects": [{"name": "Npc", "components": [
      {"type": "DeathListener"},
      {"type": "NpcHealth", "hitPoints": 30,
       "onDeath": [{"target": "Npc", "component": "DeathListener", "method": ")" +
                                           method + R"("}]}]}]})");
  };
  write("Dead");
  engine::Engine game({folder.Root(), 5});
  engine::LoadContext ctx("templates/Npc.json", &game.assets());
  auto npc = game.assets().Load<engine::Template>("templates/Npc.json", ctx);
  // The first error is read only when there is one, as front() on an empty list is undefined.
  ASSERT_TRUE(npc) << (ctx.Ok() ? "" : ctx.Errors().front());
  engine::GameObject* o = npc->Instantiate();
  // 40 points against the template's 30 kill in one blow. No SetEnabled call is needed, since this
  // template leaves the component on.
  o->GetComponent<kit::NpcHealth>()->ApplyDamage(Shot(40));
  EXPECT_EQ(o->GetComponent<DeathListener>()->calls, 1);

  write("Deadd");
  // A second engine has its own assets, so the rewritten file is read afresh and not answered from
  // the template loaded above.
  engine::Engine broken({folder.Root(), 5});
  engine::LoadContext badCtx("templates/Npc.json", &broken.assets());
  EXPECT_FALSE(broken.assets().Load<engine::Template>("templates/Npc.json", badCtx));
  ASSERT_FALSE(badCtx.Ok());
  // The message has to quote the misspelt name, so whoever wrote the content can find it.
  EXPECT_NE(badCtx.Errors().front().find("Deadd"), std::string::npos);
}

// The soldier's aim trails the player by its reaction time, blended between
// the two sightings around the delayed moment. After a gap in the sightings
// (a long frame, the player darting aside meanwhile) the delayed moment lies
// a quarter of the way into the gap, so the aim stays near where the player
// was: the shot meets what stands there, not the player.
TEST_F(NpcTest, AfterAGapTheDelayedAimStaysNearTheOlderSighting) {
  const Vec3 before{-25.6f, 0, 4}, after{-24.4f, 0, 4};  // 1.2 m apart across the line of fire
  DamageProbe* player = NavArena::Player(before);
  engine::GameObject* soldier = Soldier({-25, 0, -10});
  ASSERT_NE(soldier, nullptr);
  // Its brain left off, the soldier only follows the player with its aim and never fires by itself.
  auto* attack = soldier->GetComponent<kit::NpcAttack>();
  attack->SetEnabled(true);
  attack->spread = 0;
  RunSeconds(0.5f);
  player->transform().SetPosition(after);
  engine::GameObject* left = NavArena::Box({{before.x, 0.9f, before.z}, {0.7f, 1.8f, 0.7f}});
  auto* behind = left->AddComponent<DamageProbe>();
  const float gap = 1.0f / 3;
  ASSERT_NEAR(attack->aimDelay, gap * 0.75f, 1e-4f);
  engine_.Tick(gap);
  EXPECT_TRUE(attack->Fire());
  EXPECT_EQ(behind->hits.size(), 1u) << "the shot goes where the player was";
  EXPECT_TRUE(player->hits.empty()) << "not where the player is now";
}

// Fire is called directly and no frame runs, so the brain adds no shots of its own. The first shot
// lands, and the 20 after the wall goes up must leave the count at one.
TEST_F(NpcTest, CoverStopsTheShot) {
  DamageProbe* player = NavArena::Player({-25, 0, -10});
  engine::GameObject* soldier = ActiveSoldier({-25, 0, -20});
  ASSERT_NE(soldier, nullptr);
  auto* attack = soldier->GetComponent<kit::NpcAttack>();
  attack->spread = 0;
  EXPECT_TRUE(attack->Fire());
  NavArena::Box({{-25, 1.5f, -15}, {4, 3, 0.5f}});
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(attack->Fire());
  EXPECT_EQ(player->hits.size(), 1u);
}

// A soldier 14 m off fires at a player for 20 s: standing still, strafing
// at walking pace (turning every second), and crouched behind low cover,
// where it cannot even see them. The aim trails the player, so a strafing
// player is hit far less than a standing one, and not never.
TEST_F(NpcTest, MovingAndCoverBothCutTheHits) {
  struct Case {
    const char* name;
    float strafeSpeed;  // m/s across the line of fire
    bool cover;
  };
  const Case cases[] = {{"standing", 0, false}, {"strafing", 4.5f, false}, {"behind cover", 0, true}};
  size_t hits[3] = {};
  for (size_t i = 0; i < 3; ++i) {
    const Case& c = cases[i];
    // The same seed starts the three cases alike, so the difference between them comes from
    // movement and cover rather than from luck.
    engine::Random::InitState(5);
    DamageProbe* player = NavArena::Player({-25, 0, 4});
    engine::GameObject* soldier = ActiveSoldier({-25, 0, -10});
    engine::GameObject* cover = c.cover ? NavArena::Box({{-25, 0.75f, 2.5f}, {4, 1.5f, 0.4f}}) : nullptr;
    auto* attack = soldier->GetComponent<kit::NpcAttack>();
    float direction = 1, leg = 0;
    for (int frame = 0; frame < 20 * 60; ++frame) {
      // leg counts seconds since the last turn. At 4.5 m/s the player covers about 4.5 m, then
      // heads back, and so stays within a strip beside the starting point.
      if ((leg += 1.0f / 60) > 1.0f) leg = 0, direction = -direction;
      player->transform().Translate({direction * c.strafeSpeed / 60, 0, 0}, false);
      Run(1);
    }
    hits[i] = player->hits.size();
    std::printf("[ hits     ] %-13s %zu of %d shots\n", c.name, hits[i], attack->shotsFired());
    // cover is null in the two cases without a box, hence the check before destroying.
    for (engine::GameObject* o : {player->gameObject(), soldier, cover})
      if (o) engine::GameObject::Destroy(o);
    Run(1);
  }
  EXPECT_GT(hits[0], 20u) << "a standing player at 14 m is hit often";
  // Multiplying the smaller count avoids integer division. With 40 hits standing, strafing may
  // score at most 19 (38 < 40), and the last check allows at most 9 behind cover (36 < 40).
  EXPECT_LT(hits[1] * 2, hits[0]) << "strafing at least halves the hits";
  EXPECT_GT(hits[1], 0u) << "a strafing player is still hit now and then";
  EXPECT_LT(hits[2] * 4, hits[0]) << "low cover stops most shots";
}

// Values outside 0 to 3 go to the nearest end: -4 becomes 0 and 99 becomes 3. A missing value must
// not be read as 0, because 0 is a real choice, easy.
TEST(NpcDifficultyTest, StoredDifficultyIsHeldToTheKnownLevels) {
  struct Case {
    const char* name;
    bool stored;
    int value;
    int level;
  };
  const Case cases[] = {{"absent reads as medium", false, 0, 1},
                        {"easy", true, 0, 0},
                        {"medium", true, 1, 1},
                        {"hard", true, 2, 2},
                        {"impossible", true, 3, 3},
                        {"negative", true, -4, 0},
                        {"too high", true, 99, 3}};
  // Starting values that level 0 is sure to beat, so the loop below can compare it like the
  // others. After that, each level is held against the one before it.
  float spread = 10, damage = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case stored, without which the absent case would depend on the
    // order of the table.
    engine::PlayerPrefs::DeleteAll();
    if (c.stored) engine::PlayerPrefs::SetInt(kit::NpcDifficulty::kPrefKey, c.value);
    EXPECT_EQ(kit::NpcDifficulty::Stored().level, c.level);
  }
  for (int level = 0; level <= 3; ++level) {
    kit::NpcDifficulty d = kit::NpcDifficulty::ForLevel(level);
    EXPECT_LT(d.spreadScale, spread) << "harder aims tighter";
    EXPECT_GT(d.damageScale, damage) << "harder hits harder";
    spread = d.spreadScale;
    damage = d.damageScale;
  }
  EXPECT_FLOAT_EQ(kit::NpcDifficulty::ForLevel(1).damageScale, 1.0f) << "medium is the soldier as designed";
  // Leaves no difficulty behind for the tests that run next.
  engine::PlayerPrefs::DeleteAll();
}

// Many shots at a player 25 m off: the stored difficulty shows in how often
// and how hard they hit.
TEST_F(NpcTest, DifficultyScalesAccuracyAndDamage) {
  DamageProbe* player = NavArena::Player({-25, 0, 5});
  struct Outcome {
    size_t hits;
    float meanDamage;
  };
  // The level is stored before the soldier is made, so a new soldier starts under it. The 400
  // shots are fired without a frame between them, with both sides standing still, so only spread
  // and damage vary.
  auto shoot = [&](int difficulty) {
    engine::PlayerPrefs::SetInt(kit::NpcDifficulty::kPrefKey, difficulty);
    engine::GameObject* soldier = ActiveSoldier({-25, 0, -20});
    auto* attack = soldier->GetComponent<kit::NpcAttack>();
    player->hits.clear();
    for (int i = 0; i < 400; ++i) attack->Fire();
    engine::GameObject::Destroy(soldier);
    Run(1);
    // A run without hits reports a mean of 0 instead of dividing by zero.
    return Outcome{player->hits.size(), player->hits.empty() ? 0 : player->Total() / player->hits.size()};
  };
  // Seeded once for the three runs, which draw from the sequence one after another; changing their
  // order or the number of shots changes the figures.
  engine::Random::InitState(77);
  const Outcome easy = shoot(0), medium = shoot(1), impossible = shoot(3);
  EXPECT_LT(easy.hits, medium.hits);
  EXPECT_LT(medium.hits, impossible.hits);
  EXPECT_GT(impossible.hits, 200u) << "most shots land at 25 m";
  // 7.5 is the middle of the 5 to 10 points a hit does at medium. Easy scales it to 4.5 and
  // impossible to 12, where single hits also vary more, hence the wider tolerance of 0.8.
  EXPECT_NEAR(easy.meanDamage, 7.5f * 0.6f, 0.5f);
  EXPECT_NEAR(medium.meanDamage, 7.5f, 0.5f);
  EXPECT_NEAR(impossible.meanDamage, 7.5f * 1.6f, 0.8f);
}

}  // namespace
}  // namespace kittest
