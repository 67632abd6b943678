/*
 * Checks the effects pool, and the impact effects that draw on it, against the shipped
 * EffectsPool.json template. A copy is either parked, which means inactive and a child of the pool
 * object, or in use at the root of the scene. Spawning takes a copy out, and Release or the end of
 * its lifetime brings it back. The tests follow this through the instance and free counts. They
 * read prewarm and cap numbers from the template, so those can be tuned, but the order of its
 * entries must match Index.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "kit/effects/ImpactEffects.h"
#include "kit/effects/ObjectPool.h"
#include "tests/kit/KitFixture.h"

using namespace engine;
using namespace kittest;

namespace {

// Registry indices of templates/EffectsPool.json.
enum Index { kPuff = 0, kBlood = 1, kSparks = 2, kMark = 4, kExplosion = 5, kTracer = 6, kShell = 7 };

class ObjectPoolTest : public KitFixture {
 protected:
  void SetUp() override {
    GameObject* o = Place("templates/EffectsPool.json", {});
    // A fatal failure in SetUp makes gtest skip the test body, so no test goes on without the
    // placed pool.
    ASSERT_NE(o, nullptr);
    pool = o->GetComponent<kit::ObjectPool>();
    effects = o->GetComponent<kit::ImpactEffects>();
  }
  size_t ObjectsInScene() { return engine_.ActiveScene().objects().size(); }
  int Prewarm(Index i) const { return pool->entries[i].prewarm; }
  int Cap(Index i) const { return pool->entries[i].maxInstances; }

  kit::ObjectPool* pool = nullptr;
  kit::ImpactEffects* effects = nullptr;
};

TEST_F(ObjectPoolTest, EntriesAreWarmAtStart) {
  // With nothing warmed, the equalities below would hold at zero and prove nothing.
  ASSERT_GT(Prewarm(kPuff), 0);
  EXPECT_EQ(pool->InstanceCount(kPuff), Prewarm(kPuff));
  EXPECT_EQ(pool->FreeCount(kPuff), Prewarm(kPuff));
  EXPECT_EQ(pool->InstanceCount(kShell), Prewarm(kShell));
  // Asking about an entry that does not exist gives zero.
  EXPECT_EQ(pool->InstanceCount(99), 0);
}

// Once warm, a steady stream of effects that come and go builds no new
// object: every spawn is served from the parked copies.
TEST_F(ObjectPoolTest, SteadyStateBuildsNothing) {
  size_t objects = ObjectsInScene();
  for (int round = 0; round < 50; ++round) {
    // Six puffs are out at once, so the template must keep at least six warm; with fewer the entry
    // would grow and the counts below would differ.
    for (int i = 0; i < 6; ++i) ASSERT_NE(pool->Spawn(kPuff, {0, 1, float(i)}, Quat::Identity()), nullptr);
    RunSeconds(1.1f);  // the puffs' lifetime: they go home by themselves
    ASSERT_EQ(pool->FreeCount(kPuff), Prewarm(kPuff)) << "round " << round;
  }
  EXPECT_EQ(pool->InstanceCount(kPuff), Prewarm(kPuff));
  // The instance count covers the puffs alone; the scene's object count would also show anything
  // else built along the way.
  EXPECT_EQ(ObjectsInScene(), objects);
}

TEST_F(ObjectPoolTest, ADryEntryGrowsUpToItsCapThenTakesBackTheOldest) {
  ASSERT_LT(Prewarm(kBlood), Cap(kBlood)) << "the shipped pool leaves the blood sprays room to grow";
  GameObject* first = pool->Spawn(kBlood, {}, Quat::Identity());
  // Starts at 1 because the first copy is already out, which brings the total to exactly the cap.
  // No frame runs in between, so no copy goes home by itself and the oldest has to be told by
  // order of spawning.
  for (int i = 1; i < Cap(kBlood); ++i) pool->Spawn(kBlood, {}, Quat::Identity());
  EXPECT_EQ(pool->InstanceCount(kBlood), Cap(kBlood));
  EXPECT_EQ(pool->FreeCount(kBlood), 0);
  GameObject* again = pool->Spawn(kBlood, {5, 0, 0}, Quat::Identity());
  EXPECT_EQ(again, first) << "the oldest copy in use is taken back";
  EXPECT_TRUE(again->activeSelf());
  EXPECT_EQ(again->transform().position(), (Vec3{5, 0, 0}));
  EXPECT_EQ(pool->InstanceCount(kBlood), Cap(kBlood));
}

TEST_F(ObjectPoolTest, ReturnsReleasesAndBadIndices) {
  GameObject* shell = pool->Spawn(kShell, {1, 2, 3}, Quat::Identity());
  ASSERT_NE(shell, nullptr);
  EXPECT_EQ(shell->parent(), nullptr);
  // Release is static and is given only the object, so the copy itself must lead back to its pool.
  kit::ObjectPool::Release(shell);
  EXPECT_FALSE(shell->activeSelf());
  EXPECT_EQ(shell->parent(), pool->gameObject());
  EXPECT_EQ(pool->FreeCount(kShell), Prewarm(kShell));

  EXPECT_EQ(pool->Spawn(-1, {}, Quat::Identity()), nullptr);
  EXPECT_EQ(pool->Spawn(42, {}, Quat::Identity()), nullptr);
  EXPECT_TRUE(Log::Contains("ObjectPool has no entry 42"));

  // Held by a Ref because it reads as empty once the object is destroyed, where a raw pointer
  // would dangle. The frame run after the release lets the destruction take effect.
  Ref<GameObject> stranger = GameObject::Create("NotPooled");
  kit::ObjectPool::Release(stranger.Get());
  Run(1);
  EXPECT_FALSE(stranger) << "what no pool owns is destroyed";
}

TEST_F(ObjectPoolTest, ContentAskingForAbsurdlyManyCopiesIsHeldToTheLimit) {
  // Two billion still fits in a 32-bit int, so the number itself is readable and it is the pool's
  // own limit that must hold it down.
  Load(R"({"objects": [{"name": "Greedy", "components": [{"type": "ObjectPool", "entries": [
      {"prefab": "templates/effects/BulletMark.json", "prewarm": 2000000000},
      {"prefab": null}]}]}]})");
  auto* greedy = GameObject::Find("Greedy")->GetComponent<kit::ObjectPool>();
  EXPECT_EQ(greedy->InstanceCount(0), kit::ObjectPool::kMaxCopies);
  EXPECT_TRUE(Log::Contains("asks for more than 1000 copies"));
  EXPECT_EQ(greedy->Spawn(1, {}, Quat::Identity()), nullptr) << "an entry without a prefab spawns nothing";
  EXPECT_TRUE(Log::Contains("has no prefab"));
}

TEST_F(ObjectPoolTest, ImpactEffectsFollowTheSurfaceTag) {
  struct Case {
    const char* tag;
    bool npcAttack;
    const char* shown;  // null: nothing
  };
  // Glass has no effect of its own here and falls back to the puff, as Untagged does. The Player
  // tag shows nothing only when an NPC fired.
  const Case cases[] = {
      {"Flesh", false, "BloodSpray"},    {"Metal", false, "MetalSparks"},
      {"Untagged", false, "ImpactPuff"}, {"Concrete", false, "ImpactConcrete"},
      {"Sand", false, "ImpactSand"},     {"Glass", false, "ImpactPuff"},
      {"Player", true, nullptr},         {"Player", false, "ImpactPuff"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + (c.npcAttack ? " by an NPC" : ""));
    GameObject* surface = Box("Surface", {0, 0, 10}, Vec3::One());
    surface->tag = c.tag;
    // The collider is handed over directly with no ray cast, so only the tag and the shooter vary
    // between cases.
    GameObject* shown = effects->ImpactEffect(surface->GetComponent<Collider>(), {0, 0, 9.5f}, c.npcAttack,
                                              false, {0, 0, -1});
    if (c.shown) {
      ASSERT_NE(shown, nullptr);
      EXPECT_EQ(shown->name, c.shown);
      EXPECT_EQ(shown->transform().position(), (Vec3{0, 0, 9.5f}));
    } else {
      EXPECT_EQ(shown, nullptr);
    }
    GameObject::Destroy(surface);
    Run(1);
  }
}

TEST_F(ObjectPoolTest, BulletMarksStayOnStaticSolidSurfacesOnly) {
  Box("Wall", {0, 1, 10}, {4, 2, 1});
  Crate("Crate", {5, 1, 10});
  GameObject* trigger = Box("Zone", {-5, 1, 10}, {1, 2, 1});
  trigger->GetComponent<BoxCollider>()->isTrigger = true;
  Step();
  struct Case {
    const char* name;
    float x;
    bool marked;
  };
  for (const Case c : {Case{"wall", 0, true}, Case{"moving crate", 5, false}, Case{"trigger", -5, false}}) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    // The ray has to hit the trigger too, or this assertion fails. The missing mark is therefore
    // BulletMark's decision and not a ray that found nothing.
    ASSERT_TRUE(Physics::Raycast({c.x, 1, 0}, {0, 0, 1}, hit));
    GameObject* mark = effects->BulletMark(hit, false);
    EXPECT_EQ(mark != nullptr, c.marked);
    if (mark) {
      // The wall's front face is at z = 9.5, and the mark sits markOffset nearer the shooter, so
      // it does not share a plane with the surface and flicker.
      EXPECT_NEAR(mark->transform().position().z, hit.point.z - effects->markOffset, 1e-4f);
    }
  }
}

TEST_F(ObjectPoolTest, TracersFlyToTheWallAndEffectsGoHomeAfterTheirLifetime) {
  Box("Wall", {0, 1, 30}, {4, 4, 1});
  GameObject* tracer = effects->BulletTracer({0, 0, 1}, {0, 1, 0}, 2.0f, 0.5f, true);
  ASSERT_NE(tracer, nullptr);
  EXPECT_NEAR(tracer->transform().position().z, 2.0f, 1e-4f) << "appears the tracer distance ahead";
  // At 60 frames a second and 250 m/s, two frames carry the tracer about 8 m, well short of the
  // wall's face at z = 29.5.
  Run(2);
  EXPECT_TRUE(tracer->activeSelf());
  Run(10);  // 250 m/s covers the 28 m in well under 10 frames
  EXPECT_FALSE(tracer->activeSelf());
  EXPECT_EQ(pool->FreeCount(kTracer), pool->InstanceCount(kTracer));

  GameObject* blast = effects->ExplosionEffect({0, 0, 0});
  ASSERT_NE(blast, nullptr);
  // Checked at 2.5 s and again at 3.5 s, so the lifetime is bracketed from both sides.
  RunSeconds(2.5f);
  EXPECT_TRUE(blast->activeSelf());
  RunSeconds(1.0f);
  EXPECT_FALSE(blast->activeSelf()) << "3 s lifetime";
}

}  // namespace
