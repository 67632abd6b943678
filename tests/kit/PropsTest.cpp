/*
 * Drives barrels, a breakable crate and a hanging fruit through their damage calls in a running
 * scene, and judges them by their effect: hits recorded by probes, velocities of nearby bodies,
 * objects that disappear. State flags such as exploded() change within the damage call and are
 * read straight after it, whereas destruction and motion need frames to pass. The tests therefore
 * alternate between applying damage and stepping the engine.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "kit/props/BreakableProp.h"
#include "kit/props/ExplosiveProp.h"
#include "kit/props/FallingFruit.h"
#include "tests/kit/KitFixture.h"

using namespace engine;
using namespace kittest;

namespace {

constexpr const char* kBarrel = "templates/ExplosiveBarrel.json";

class PropsTest : public KitFixture {
 protected:
  kit::ExplosiveProp* Barrel(Vec3 at) {
    GameObject* o = Place(kBarrel, at);
    return o ? o->GetComponent<kit::ExplosiveProp>() : nullptr;
  }
  int BarrelsLeft() {
    int n = 0;
    for (auto& o : engine_.ActiveScene().objects())
      if (o && o->GetComponent<kit::ExplosiveProp>()) ++n;
    return n;
  }
};

TEST_F(PropsTest, ABarrelShotToZeroExplodesHurtsWhatItSeesAndIsDestroyed) {
  kit::ExplosiveProp* barrel = Barrel({0, 0, 0});
  ASSERT_NE(barrel, nullptr);
  // Held as a Ref because the object is gone after the next step; the Ref then tests false, where
  // a raw pointer would dangle.
  Ref<GameObject> barrelObject = barrel->gameObject();
  DamageProbe* open = Victim("Soldier", {2, 0.5f, 0});
  DamageProbe* sheltered = Victim("Hidden", {-3, 0.5f, 0});
  // The wall stands at x = -1.5, halfway between the barrel and the victim at x = -3, so distance
  // alone does not spare that victim.
  Box("Wall", {-1.5f, 0.5f, 0}, {0.3f, 3, 4});
  Rigidbody* crate = Crate("Crate", {0, 0.5f, 3});
  Step();

  barrel->ApplyDamage(20);
  EXPECT_FALSE(barrel->exploded()) << "30 hit points, 20 taken";
  kit::DamageInfo shot = kit::PlainDamage(15);
  shot.fromPlayer = true;
  barrel->ApplyDamage(shot);
  EXPECT_TRUE(barrel->exploded());
  ASSERT_EQ(open->hits.size(), 1u);
  EXPECT_TRUE(open->hits[0].explosion);
  EXPECT_TRUE(open->hits[0].fromPlayer) << "the player's shot makes it the player's blast";
  EXPECT_GT(open->hits[0].amount, 100.0f) << "200 at the centre, 2 m of 5 away";
  EXPECT_TRUE(sheltered->hits.empty());

  Step();
  EXPECT_FALSE(barrelObject) << "destroyed at the end of the frame";
  EXPECT_GT(crate->velocity().z, 0.5f) << "pushed away";
}

TEST_F(PropsTest, BadDamageAndADisabledBarrelDoNothing) {
  kit::ExplosiveProp* barrel = Barrel({0, 0, 0});
  // NaN compares false with every number, so a guard written as amount <= 0 would let it through.
  for (float amount : {-50.0f, 0.0f, std::nanf("")}) barrel->ApplyDamage(amount);
  EXPECT_FALSE(barrel->exploded());
  barrel->SetEnabled(false);  // waiting for the level's play button
  barrel->ApplyDamage(1000);
  EXPECT_FALSE(barrel->exploded());
  barrel->SetEnabled(true);
  // Exactly the barrel's 30 hit points: had the -50 above healed it to 80, this hit would not set
  // it off.
  barrel->ApplyDamage(30);
  EXPECT_TRUE(barrel->exploded());
}

// A ring of barrels, each within reach of its neighbours: setting off one
// sets off all of them, each exactly once, both when a blast sets its
// neighbour off at once and after a delay.
TEST_F(PropsTest, ChainReactionsReachEveryBarrelOnceAndEnd) {
  for (float delay : {0.0f, 0.15f}) {
    SCOPED_TRACE(delay);
    std::vector<kit::ExplosiveProp*> ring;
    for (int i = 0; i < 8; ++i) {
      // Eight barrels on a circle of radius 3 stand 2 * 3 * sin(22.5 degrees), about 2.3 m, apart,
      // and the bystander in the middle is 3 m from each.
      float a = i * 2 * Mathf::PI / 8;
      kit::ExplosiveProp* b = Barrel({3 * std::cos(a), 0, 3 * std::sin(a)});
      b->chainDelay = delay;
      ring.push_back(b);
    }
    DamageProbe* bystander = Victim("Bystander", {0, 0.5f, 0});
    Step();
    ring[0]->ApplyDamage(100);
    // Leaves time for eight delays in a row plus a margin: 8 * 0.15 + 0.2 = 1.4 s.
    RunSeconds(8 * delay + 0.2f);
    EXPECT_EQ(BarrelsLeft(), 0);
    EXPECT_EQ(bystander->hits.size(), 8u) << "each barrel blew up exactly once";
    GameObject::Destroy(bystander->gameObject());
    Run(1);
  }
}

TEST_F(PropsTest, ABreakablePropBreaksIntoPiecesThatFlyAlongTheBlow) {
  GameObject* crate = Box("Crate", {0, 5, 0}, Vec3::One(), 1);
  auto* breakable = crate->AddComponent<kit::BreakableProp>();
  breakable->hitPoints = 20;
  breakable->brokenPrefab = LoadTemplate("templates/BrokenCrate.json");
  crate->SetActive(false);
  crate->SetActive(true);
  Ref<GameObject> whole = crate;

  kit::DamageInfo shot;
  shot.amount = 10;
  shot.direction = {0, 0, 1};
  breakable->ApplyDamage(shot);
  EXPECT_FALSE(breakable->broken());
  breakable->ApplyDamage(shot);
  EXPECT_TRUE(breakable->broken());
  Step(3);
  EXPECT_FALSE(whole);
  auto pieces = GameObject::FindObjectsOfType<Rigidbody>();
  ASSERT_EQ(pieces.size(), 4u);
  for (Rigidbody* piece : pieces) EXPECT_GT(piece->velocity().z, 1.0f) << piece->gameObject()->name;
}

TEST_F(PropsTest, FruitFallsWhenHitAndOnlyThen) {
  GameObject* tree = GameObject::Create("Tree");
  GameObject* fruit = Box("Coconut", {0, 4, 0}, {0.3f, 0.3f, 0.3f});
  fruit->SetParent(tree);
  auto* falling = fruit->AddComponent<kit::FallingFruit>();
  Run(30);
  EXPECT_NEAR(fruit->transform().position().y, 4.0f, 1e-4f) << "hangs until hit";

  falling->ApplyDamage(5);
  EXPECT_TRUE(falling->fallen());
  EXPECT_EQ(fruit->parent(), nullptr);
  // Half a second of free fall at 9.81 m/s2 covers about 1.2 m, from 4 down to 2.8, hence the
  // bound of 3.
  RunSeconds(0.5f);
  EXPECT_LT(fruit->transform().position().y, 3.0f) << "falls under gravity";
  falling->ApplyDamage(5);  // a second hit changes nothing
  int bodies = 0;
  // Counts over the component list, since GetComponent returns a single body and would hide a
  // duplicate added by the second hit.
  for (const auto& c : fruit->components()) bodies += dynamic_cast<Rigidbody*>(c.get()) != nullptr;
  EXPECT_EQ(bodies, 1);
}

}  // namespace
