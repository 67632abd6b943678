/*
 * Sets off explosions among boxes, victims and crates and checks who is hurt, by how much, and who
 * is pushed. A blast reaches what lies within its radius and in sight of its centre, and the
 * damage falls off in a straight line with distance unless falloff is off. A character built of
 * several colliders counts once, and neither triggers nor the exploding object's own parts give
 * cover. The last test asks the line of sight directly.
 */
#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "kit/combat/Explosion.h"
#include "tests/kit/KitFixture.h"

using namespace engine;
using namespace kittest;

namespace {

class ExplosionTest : public KitFixture {
 protected:
  // The centre is at the same height as the victims, so their distance can be read from x and z
  // alone.
  kit::ExplosionSettings Blast(float radius = 5, float damage = 100) {
    kit::ExplosionSettings blast;
    blast.center = {0, 0.5f, 0};
    blast.radius = radius;
    blast.damage = damage;
    return blast;
  }
};

TEST_F(ExplosionTest, HurtsWhatItSeesAndNotWhatIsBehindAWall) {
  DamageProbe* open = Victim("Open", {3, 0.5f, 0});
  // As near as the open victim, so only the wall can account for its having no hits.
  DamageProbe* sheltered = Victim("Sheltered", {0, 0.5f, 3});
  Box("Wall", {0, 0.5f, 1.5f}, {4, 3, 0.3f});
  DamageProbe* far = Victim("Far", {8, 0.5f, 0});
  // Placed on layer 11 at a distance of 2, so it takes 100 x (1 - 2/5) = 60.
  DamageProbe* player = Victim("Player", {-2, 0.5f, 0}, 11);

  kit::ExplosionResult result = kit::Explosion::Detonate(Blast());

  EXPECT_EQ(result.damaged, 2);
  ASSERT_EQ(open->hits.size(), 1u);
  EXPECT_TRUE(open->hits[0].explosion);
  EXPECT_FALSE(open->hits[0].fromPlayer);
  EXPECT_EQ(open->hits[0].attackerPosition, (Vec3{0, 0.5f, 0}));
  EXPECT_NEAR(open->hits[0].amount, 40.0f, 1e-3f) << "falls linearly: 100 x (1 - 3/5)";
  EXPECT_NEAR(player->Total(), 60.0f, 1e-3f);
  EXPECT_TRUE(sheltered->hits.empty()) << "the wall shields";
  EXPECT_TRUE(far->hits.empty()) << "out of reach";
}

TEST_F(ExplosionTest, DamageByDistanceWithAndWithoutFalloff) {
  struct Case {
    const char* name;
    float distance;
    bool falloff;
    float expected;
  };
  const Case cases[] = {
      {"at the centre", 0.0f, true, 100.0f},   {"half way", 2.5f, true, 50.0f},
      {"near the rim", 4.5f, true, 10.0f},     {"flat, near the rim", 4.5f, false, 100.0f},
      {"flat, half way", 2.5f, false, 100.0f},
  };
  // Each row places its victim at the given distance from a centre at z = 20. With a radius of 5,
  // 4.5 units leave 100 x (1 - 0.9) = 10.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DamageProbe* probe = Victim(c.name, {c.distance, 0.5f, 20});
    kit::ExplosionSettings blast = Blast();
    blast.center = {0, 0.5f, 20};
    blast.falloff = c.falloff;
    kit::Explosion::Detonate(blast);
    ASSERT_EQ(probe->hits.size(), 1u);
    EXPECT_NEAR(probe->hits[0].amount, c.expected, 1e-3f);
    // Removed, with a frame to let it go, so that it neither takes the next blast nor stands in
    // its way.
    GameObject::Destroy(probe->gameObject());
    Run(1);
  }
}

TEST_F(ExplosionTest, ACharacterOfManyCollidersIsHurtOnce) {
  GameObject* npc = GameObject::Create("Npc");
  npc->SetLayer(13);
  npc->transform().SetPosition({3, 0, 0});
  // The one that must receive the hit, though the colliders belong to the children below it.
  auto* health = npc->AddComponent<DamageProbe>();
  for (float y : {0.3f, 1.0f, 1.7f}) {
    GameObject* part = Box("Part", {3, y, 0}, {0.4f, 0.4f, 0.4f}, 13);
    part->SetParent(npc);
    part->AddComponent<DamageProbe>();  // a hit zone: the blast goes to the health above it
  }
  kit::Explosion::Detonate(Blast());
  // Three colliders lie within the radius, yet the damage is dealt once and not three times.
  EXPECT_EQ(health->hits.size(), 1u);
  for (GameObject* part : npc->children()) EXPECT_TRUE(part->GetComponent<DamageProbe>()->hits.empty());
}

TEST_F(ExplosionTest, TriggersAndTheSourceDoNotShieldAndTheSourceIsNotHurt) {
  GameObject* barrel = Box("Barrel", {0, 0.5f, 0}, {0.6f, 1, 0.6f});
  DamageProbe* self = barrel->AddComponent<DamageProbe>();
  GameObject* water = Box("Water", {1.5f, 0.5f, 0}, {0.5f, 3, 3});
  water->GetComponent<BoxCollider>()->isTrigger = true;
  // Stands between the centre and the left victim, and would shield it if it were not a child of
  // the blast's source.
  GameObject* ownShield = Box("OwnPlate", {-1.5f, 0.5f, 0}, {0.2f, 3, 3});
  ownShield->SetParent(barrel);
  DamageProbe* right = Victim("Right", {3, 0.5f, 0});
  DamageProbe* left = Victim("Left", {-3, 0.5f, 0});

  kit::ExplosionSettings blast = Blast();
  blast.source = barrel;
  kit::Explosion::Detonate(blast);

  EXPECT_TRUE(self->hits.empty());
  EXPECT_EQ(right->hits.size(), 1u) << "a trigger volume is no cover";
  EXPECT_EQ(left->hits.size(), 1u) << "the exploding object's own parts are no cover";
}

TEST_F(ExplosionTest, PushesBodiesInSightOnceAwayFromTheCentre) {
  Rigidbody* open = Crate("Open", {3, 0.5f, 0});
  // Gives the crate's object a second collider in reach of the blast, so a push per collider would
  // count two.
  GameObject* secondPart = Box("OpenLid", {3, 1.2f, 0}, {1, 0.2f, 1});
  secondPart->SetParent(open->gameObject());  // a child collider of a body is its own static collider
  Rigidbody* sheltered = Crate("Sheltered", {0, 0.5f, -3});
  Box("Wall", {0, 0.5f, -1.5f}, {4, 3, 0.3f});
  Step();  // the bodies exist in the world

  kit::ExplosionResult result = kit::Explosion::Detonate(Blast());
  // The push shows in the velocities only after the physics step.
  Step();

  // Counts the open crate alone: its lid adds nothing, and the sheltered one is out of sight.
  EXPECT_EQ(result.pushed, 1);
  EXPECT_GT(open->velocity().x, 0.5f);
  EXPECT_GT(open->velocity().y, 0.0f) << "the upward modifier lifts";
  EXPECT_NEAR(sheltered->velocity().Magnitude(), 0.0f, 1e-4f);
}

TEST_F(ExplosionTest, InSightIgnoresTheTargetsOwnOtherColliders) {
  GameObject* npc = GameObject::Create("Npc");
  npc->AddComponent<DamageProbe>();
  // Lies on the line from the centre to the body, but shares the body's parent and so does not
  // hide it.
  GameObject* shield = Box("Shield", {2, 0.5f, 0}, {0.2f, 2, 2});
  shield->SetParent(npc);
  GameObject* body = Box("Body", {3, 0.5f, 0}, Vec3::One());
  body->SetParent(npc);
  EXPECT_TRUE(kit::Explosion::InSight({0, 0.5f, 0}, *body->GetComponent<BoxCollider>(), nullptr,
                                      kDefaultRaycastLayers));
  GameObject* stranger = Box("Stranger", {3, 0.5f, 3}, Vec3::One());
  // On the diagonal to the stranger, halfway there. The turn of 45 degrees sets a flat side square
  // to the line of sight.
  Box("Wall", {1.5f, 0.5f, 1.5f}, {0.2f, 3, 0.2f})->transform().SetRotation(Quat::Euler(0, 45, 0));
  EXPECT_FALSE(kit::Explosion::InSight({0, 0.5f, 0}, *stranger->GetComponent<BoxCollider>(), nullptr,
                                       kDefaultRaycastLayers));
}

}  // namespace
