/*
 * Builds small scenes from inline JSON and checks how collider and rigidbody components behave
 * through queries, trigger events and motion. Load turns the text into live objects, the tests
 * change fields or transforms, and Step runs frames of one fixed step each. Trigger events are
 * judged through a shared journal of text lines, compared as a whole, so order, repeats and
 * missing events all count, and tests clear it between phases. Queries are expected to see
 * transform, layer and activation changes at once, while forces and trigger events wait for the
 * next step.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponentTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

using Lines = std::vector<std::string>;

// Writes "label:Phase:Other" into the shared journal for every trigger event.
class TriggerLog : public Component {
  ENGINE_TYPE(TriggerLog, Component)
 public:
  std::string label = "log";
  // Destroys the other object from inside the handler, while the world may still have events for
  // it to deliver.
  bool destroyOtherOnEnter = false;
  // Replaces the whole scene from inside the handler, including the object that is handling the
  // event.
  bool switchSceneOnEnter = false;

  // The names given here are the keys the JSON scenes use, as in "label": "zone", so renaming one
  // means changing the scenes too.
  static void Describe(TypeBuilder<TriggerLog>& t) {
    t.Field("label", &TriggerLog::label)
        .Field("destroyOtherOnEnter", &TriggerLog::destroyOtherOnEnter)
        .Field("switchSceneOnEnter", &TriggerLog::switchSceneOnEnter);
  }

 protected:
  // The event is noted before anything is destroyed or switched, because the note reads the other
  // object's name and the tests expect the line to be there.
  void OnTriggerEnter(Collider& other) override {
    Note("Enter", other);
    if (destroyOtherOnEnter) GameObject::Destroy(other.gameObject());
    if (switchSceneOnEnter) Engine::Current()->SwitchScene(std::make_unique<Scene>("Elsewhere", -1));
  }
  void OnTriggerStay(Collider& other) override { Note("Stay", other); }
  void OnTriggerExit(Collider& other) override { Note("Exit", other); }

 private:
  // Names the other object rather than its collider: label "zone" touched by the ball gives
  // "zone:Enter:Ball".
  void Note(const char* phase, Collider& other) {
    Journal().push_back(label + ":" + phase + ":" + other.gameObject()->name);
  }
};

class PhysicsComponentsTest : public EngineFixture {
 protected:
  PhysicsComponentsTest() {
    RegisterPhysicsTypes();
    // The scenes ask for TriggerLog by its type name, so it is registered before a test body can
    // call Load.
    TypeRegistry::Global().Register<TriggerLog>();
  }

  // Builds a content file's objects into the active scene and wakes them.
  void Load(const char* text) {
    LoadContext ctx("inline scene", &engine_.assets());
    ObjectBuilder builder(ActiveScene(), ctx);
    builder.Build(nlohmann::json::parse(text));
    // Runs after Build has made all the objects, and before the error check, so errors from both
    // stages are caught there.
    builder.Resolve();
    // A fatal assertion leaves only this function: the objects are then not activated, but the
    // calling test carries on.
    ASSERT_TRUE(ctx.Ok()) << ctx.Errors().front();
    builder.Activate();
  }

  // Frames of exactly one fixed step each.
  void Step(int steps = 1) { Run(steps, Time::fixedDeltaTime()); }

  static GameObject& Object(const std::string& name) {
    GameObject* o = GameObject::Find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  // Gives "-" when nothing was hit, which lets a table of cases write "no hit" as just another
  // name.
  static std::string HitName(const RaycastHit& hit) {
    return hit.gameObject() ? hit.gameObject()->name : "-";
  }
};

// Three panes along +Z: glass on layer 8, a wall on layer 0, a body on layer 0.
constexpr const char* kRange = R"({"objects": [
  {"name": "Glass", "layer": 8, "position": [0, 0, 5],
   "components": [{"type": "BoxCollider", "size": [4, 4, 0.2], "isTrigger": true}]},
  {"name": "Wall", "position": [0, 0, 10],
   "components": [{"type": "BoxCollider", "size": [4, 4, 1]}]},
  {"name": "Crate", "position": [0, 0, 15],
   "components": [{"type": "BoxCollider", "size": [1, 2, 1]},
                  {"type": "Rigidbody", "mass": 2, "useGravity": false}]}
]})";

// Checks that JSON values arrive in the components, and that a collider finds the Rigidbody on its
// own object while one without a body reports null.
TEST_F(PhysicsComponentsTest, LoadedCollidersKeepTheirFieldsAndLayers) {
  Load(kRange);
  auto* glass = Object("Glass").GetComponent<BoxCollider>();
  auto* crate = Object("Crate").GetComponent<Rigidbody>();
  ASSERT_TRUE(glass && crate);
  EXPECT_TRUE(glass->isTrigger);
  EXPECT_EQ(glass->size, (Vec3{4, 4, 0.2f}));
  EXPECT_EQ(glass->attachedRigidbody(), nullptr);
  EXPECT_EQ(crate->mass, 2.0f);
  EXPECT_FALSE(crate->useGravity);
  EXPECT_EQ(Object("Crate").GetComponent<BoxCollider>()->attachedRigidbody(), crate);
}

TEST_F(PhysicsComponentsTest, RayStopsAtTheFirstColliderOnTheMask) {
  Load(kRange);
  struct Case {
    std::uint32_t mask;
    const char* first;
    float distance;
  };
  // Distances run to the near face. The glass is 0.2 thick at z = 5, so 5 - 0.1 = 4.9; the wall is
  // 1 thick at z = 10, so 10 - 0.5 = 9.5. A mask of 0 selects no layer, and the hit then keeps its
  // initial distance of 0.
  const Case cases[] = {
      {kDefaultRaycastLayers, "Glass", 4.9f},
      {~(1u << 8), "Wall", 9.5f},
      {1u << 8, "Glass", 4.9f},
      {0, "-", 0.0f},
  };
  for (const Case& c : cases) {
    // Made anew for each case, so the row without a hit cannot pass or fail on what the row before
    // left behind.
    RaycastHit hit;
    bool found = Physics::Raycast(Vec3::Zero(), Vec3::Forward(), hit, 100.0f, c.mask);
    EXPECT_EQ(found, c.first != std::string("-")) << c.first;
    EXPECT_EQ(HitName(hit), c.first);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.first;
  }
  EXPECT_FALSE(Physics::Raycast(Vec3::Zero(), Vec3::Forward(), 4.0f)) << "too short to reach the glass";
}

// With the wall on the ignored layer and the glass moved aside to x = 50, the crate becomes the
// first thing on the ray. No Step is called, so the queries themselves have to pick up both
// changes.
TEST_F(PhysicsComponentsTest, QueriesSeeLayerAndTransformChangesBeforeAnyStep) {
  Load(kRange);
  Object("Wall").SetLayer(kIgnoreRaycastLayer);
  Object("Glass").transform().SetPosition({50, 0, 5});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3::Zero(), Vec3::Forward(), hit));
  EXPECT_EQ(HitName(hit), "Crate");
  EXPECT_EQ(hit.rigidbody, Object("Crate").GetComponent<Rigidbody>());
  EXPECT_EQ(hit.transform(), &Object("Crate").transform());
  // The crate is 1 deep at z = 15, so its near face lies at 14.5 and the normal points back
  // towards the ray's origin.
  EXPECT_NEAR(hit.point.z, 14.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast({50, 0, 0}, Vec3::Forward(), hit));
  EXPECT_EQ(HitName(hit), "Glass");
}

// The wall fills z = 9.5 to 10.5. The segment from 7 to 13 crosses it and reaches nothing else,
// since the glass lies behind its start and the crate begins at 14.5; the one from 7 to 9 ends
// before the wall.
TEST_F(PhysicsComponentsTest, LinecastIsBlockedByAWallUntilTheWallGoes) {
  Load(kRange);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Linecast({0, 0, 7}, {0, 0, 13}, hit));
  EXPECT_EQ(HitName(hit), "Wall");
  EXPECT_FALSE(Physics::Linecast({0, 0, 7}, {0, 0, 9}));
  GameObject& wall = Object("Wall");
  wall.GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(Physics::Linecast({0, 0, 7}, {0, 0, 13}));
  // Enabled again before the object is deactivated, so the next miss is due to the object's state
  // alone and not to the collider's.
  wall.GetComponent<BoxCollider>()->SetEnabled(true);
  wall.SetActive(false);
  EXPECT_FALSE(Physics::Linecast({0, 0, 7}, {0, 0, 13}));
  wall.SetActive(true);
  EXPECT_TRUE(Physics::Linecast({0, 0, 7}, {0, 0, 13}));
}

TEST_F(PhysicsComponentsTest, SphereCastAndOverlapAnswerComponents) {
  Load(kRange);
  RaycastHit hit;
  // The wall is 4 wide and ends at x = 2. A centre at x = 2.4 with radius 0.5 reaches in to 1.9,
  // so it clips the wall. The mask leaves out layer 8, as the glass is just as wide and would be
  // met first.
  ASSERT_TRUE(Physics::SphereCast({2.4f, 0, 0}, 0.5f, Vec3::Forward(), hit, 100.0f, ~(1u << 8)));
  EXPECT_EQ(HitName(hit), "Wall") << "the ray line misses the wall, the sphere does not";
  // The sphere spans z = 9.9 to 15.1, which takes in the wall's far face at 10.5 and the crate's
  // near face at 14.5, but not the glass near 5.
  std::vector<Collider*> near = Physics::OverlapSphere({0, 0, 12.5f}, 2.6f);
  ASSERT_EQ(near.size(), 2u);
  // Searched for rather than indexed, so the test does not depend on the order of the results.
  EXPECT_NE(std::find(near.begin(), near.end(), Object("Wall").GetComponent<Collider>()), near.end());
  EXPECT_NE(std::find(near.begin(), near.end(), Object("Crate").GetComponent<Collider>()), near.end());
}

// A static trigger zone at the origin and a kinematic ball that code moves through it.
constexpr const char* kZone = R"({"objects": [
  {"name": "Zone", "components": [{"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true},
                                  {"type": "TriggerLog", "label": "zone"}]},
  {"name": "Ball", "position": [-5, 0, 0],
   "components": [{"type": "SphereCollider", "radius": 0.5},
                  {"type": "Rigidbody", "isKinematic": true},
                  {"type": "TriggerLog", "label": "ball"}]}
]})";

// The zone reaches 1 m from the origin and the ball has radius 0.5, so at x = -5 and x = 5 they
// are well apart. The test follows one visit through Enter, Stay and Exit, with the zone's line
// ahead of the ball's each time.
TEST_F(PhysicsComponentsTest, TriggerEventsReachBothObjectsStepByStep) {
  Load(kZone);
  Transform& ball = Object("Ball").transform();
  Step();
  EXPECT_TRUE(Journal().empty());
  ball.SetPosition(Vec3::Zero());
  Step();
  EXPECT_EQ(Journal(), (Lines{"zone:Enter:Ball", "ball:Enter:Zone"}));
  Journal().clear();
  // Two steps inside give two full rounds of Stay, one per step, and no second Enter.
  Step(2);
  EXPECT_EQ(Journal(), (Lines{"zone:Stay:Ball", "ball:Stay:Zone", "zone:Stay:Ball", "ball:Stay:Zone"}));
  Journal().clear();
  ball.SetPosition({5, 0, 0});
  // The second step shows that Exit comes once and that no Stay follows it.
  Step(2);
  EXPECT_EQ(Journal(), (Lines{"zone:Exit:Ball", "ball:Exit:Zone"}));
}

// At time scale 0 frames still run but no fixed step does, so the overlap goes unnoticed. It is
// not lost: the first step after time resumes reports it as an Enter.
TEST_F(PhysicsComponentsTest, NoTriggerEventsWhileTimeStandsStill) {
  Load(kZone);
  Time::SetTimeScale(0);
  Object("Ball").transform().SetPosition(Vec3::Zero());
  Run(10);
  EXPECT_TRUE(Journal().empty());
  // Must come before Step, whose frames would otherwise advance the simulation by nothing.
  Time::SetTimeScale(1);
  Step();
  EXPECT_EQ(Journal(), (Lines{"zone:Enter:Ball", "ball:Enter:Zone"}));
}

TEST_F(PhysicsComponentsTest, IgnoredPairsRaiseNoTriggerEvents) {
  Load(kZone);
  auto* zone = Object("Zone").GetComponent<Collider>();
  auto* ball = Object("Ball").GetComponent<Collider>();
  // Set before the ball moves in, so the pair has never been reported as touching.
  Physics::IgnoreCollision(*zone, *ball);
  Object("Ball").transform().SetPosition(Vec3::Zero());
  Step(2);
  EXPECT_TRUE(Journal().empty());
  EXPECT_TRUE(Physics::Raycast({0, 5, 0}, -Vec3::Up())) << "queries still see both";
  // Passing false lifts the ignore. The ball is already inside, yet the pair starts with Enter and
  // not Stay, since no Enter was raised for it before.
  Physics::IgnoreCollision(*zone, *ball, false);
  Step();
  EXPECT_EQ(Journal(), (Lines{"zone:Enter:Ball", "ball:Enter:Zone"}));
}

// Switching off only the collider leaves both objects active, so both hear the Exit. Switching off
// the ball's object silences its own log, and only the zone hears it. Either way coming back
// counts as a new Enter.
TEST_F(PhysicsComponentsTest, DisablingOrDeactivatingInsideATriggerExitsAtTheNextStep) {
  Load(kZone);
  Object("Ball").transform().SetPosition(Vec3::Zero());
  Step();
  Journal().clear();
  auto* collider = Object("Ball").GetComponent<SphereCollider>();
  collider->SetEnabled(false);
  // Disabling raises nothing by itself; the Exit is left to the next step.
  EXPECT_TRUE(Journal().empty());
  Step(2);
  EXPECT_EQ(Journal(), (Lines{"zone:Exit:Ball", "ball:Exit:Zone"}));
  collider->SetEnabled(true);
  // Lets the ball enter again so that the second half starts from an overlap; the Enter lines this
  // adds are then cleared.
  Step();
  Journal().clear();
  // An inactive object's components hear nothing; the zone still sees it leave.
  GameObject& ballObject = Object("Ball");
  ballObject.SetActive(false);
  Step(2);
  EXPECT_EQ(Journal(), (Lines{"zone:Exit:Ball"}));
  Journal().clear();
  ballObject.SetActive(true);
  Step();
  EXPECT_EQ(Journal(), (Lines{"zone:Enter:Ball", "ball:Enter:Zone"}));
}

// No object has a position, so all three overlap at the origin and the ball would be due events
// with the mine's two logs, its own and the witness. The mine's first log destroys it, and the
// exact journal shows that the remaining Enter events are dropped, even the one for the second log
// on the same object.
TEST_F(PhysicsComponentsTest, DestroyingInsideATriggerHandlerIsSafe) {
  Load(R"({"objects": [
    {"name": "Mine", "components": [{"type": "SphereCollider", "radius": 1, "isTrigger": true},
                                    {"type": "TriggerLog", "label": "mine", "destroyOtherOnEnter": true},
                                    {"type": "TriggerLog", "label": "after"}]},
    {"name": "Ball", "components": [{"type": "SphereCollider", "radius": 0.5},
                                    {"type": "Rigidbody", "isKinematic": true},
                                    {"type": "TriggerLog", "label": "ball"}]},
    {"name": "Witness", "components": [{"type": "SphereCollider", "radius": 0.5, "isTrigger": true},
                                       {"type": "TriggerLog", "label": "witness"}]}
  ]})");
  Step();
  // The ball is doomed as soon as the mine hears of it: it hears nothing more,
  // and once gone nobody hears of it again.
  EXPECT_EQ(Journal(), (Lines{"mine:Enter:Ball"}));
  Journal().clear();
  Step(3);
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(GameObject::Find("Ball"), nullptr);
}

// The first log on the exit switches the scene, so neither the second log on that object nor the
// ball may be called afterwards. Finding no ball shows that the new scene is already the one
// searched.
TEST_F(PhysicsComponentsTest, SwitchingSceneInsideATriggerHandlerIsSafe) {
  Load(R"({"objects": [
    {"name": "Exit", "components": [{"type": "BoxCollider", "isTrigger": true},
                                    {"type": "TriggerLog", "label": "exit", "switchSceneOnEnter": true},
                                    {"type": "TriggerLog", "label": "after"}]},
    {"name": "Ball", "components": [{"type": "SphereCollider", "radius": 0.2},
                                    {"type": "Rigidbody", "isKinematic": true},
                                    {"type": "TriggerLog", "label": "ball"}]}
  ]})");
  Step();
  EXPECT_EQ(Journal(), (Lines{"exit:Enter:Ball"}));
  EXPECT_EQ(GameObject::Find("Ball"), nullptr);
  // Nothing is compared here: the step has to run cleanly in the new scene after the old one was
  // dropped in the middle of its events.
  Step();
}

// Three free balls (no gravity) at 2, 4 and 8 m east of the origin.
constexpr const char* kBalls = R"({"objects": [
  {"name": "Near", "position": [2, 0, 0],
   "components": [{"type": "SphereCollider"}, {"type": "Rigidbody", "useGravity": false}]},
  {"name": "Mid", "position": [4, 0, 0],
   "components": [{"type": "SphereCollider"}, {"type": "Rigidbody", "useGravity": false}]},
  {"name": "Far", "position": [8, 0, 0],
   "components": [{"type": "SphereCollider"}, {"type": "Rigidbody", "useGravity": false}]}
]})";

// The radius of 6 takes in the balls at 2 and 4 but not the one at 8. The blast is centred on
// their line and has no lift, so the push is along x alone, and the far ball must keep its exact
// position.
TEST_F(PhysicsComponentsTest, ExplosionPushesNearerBodiesHarderAndNothingBeyondItsRadius) {
  Load(kBalls);
  for (const char* name : {"Near", "Mid", "Far"})
    Object(name).GetComponent<Rigidbody>()->AddExplosionForce(10, Vec3::Zero(), 6, 0, ForceMode::Impulse);
  Step();
  Vec3 nearVelocity = Object("Near").GetComponent<Rigidbody>()->velocity();
  Vec3 midVelocity = Object("Mid").GetComponent<Rigidbody>()->velocity();
  EXPECT_GT(nearVelocity.x, midVelocity.x);
  EXPECT_GT(midVelocity.x, 0.0f);
  EXPECT_NEAR(nearVelocity.y, 0.0f, 1e-5f);
  EXPECT_EQ(Object("Far").GetComponent<Rigidbody>()->velocity(), Vec3::Zero());
  EXPECT_GT(Object("Near").transform().position().x, 2.0f) << "the transform follows the body";
  EXPECT_EQ(Object("Far").transform().position(), (Vec3{8, 0, 0}));
}

// An impulse of 2 on a mass of 2 gives 1 m/s, which also shows that the mass set just before is
// the one used. Fifty steps at 50 Hz last one second, taking the ball from x = 8 to 9.
TEST_F(PhysicsComponentsTest, ImpulseSetsVelocityAtTheNextStepAndTheObjectMovesOn) {
  Load(kBalls);
  auto* body = Object("Far").GetComponent<Rigidbody>();
  body->mass = 2;
  body->AddForce({2, 0, 0}, ForceMode::Impulse);
  EXPECT_EQ(body->velocity(), Vec3::Zero()) << "forces wait for the step";
  Step(50);
  EXPECT_NEAR(body->velocity().x, 1.0f, 1e-4f);
  EXPECT_NEAR(Object("Far").transform().position().x, 9.0f, 1e-3f);
  EXPECT_NEAR(body->position().x, 9.0f, 1e-3f);
}

TEST_F(PhysicsComponentsTest, GravityDropsDynamicTransformsOnly) {
  Load(R"({"objects": [
    {"name": "Falling", "position": [0, 10, 0], "components": [{"type": "SphereCollider"}, {"type": "Rigidbody"}]},
    {"name": "Held", "position": [5, 10, 0],
     "components": [{"type": "SphereCollider"}, {"type": "Rigidbody", "isKinematic": true}]}
  ]})");
  Step(50);
  // One second of semi-implicit Euler at 50 Hz: 9.81 * 0.02² * (50 * 51 / 2) ≈ 5.0 m.
  EXPECT_NEAR(Object("Falling").transform().position().y, 5.0f, 0.05f);
  EXPECT_EQ(Object("Held").transform().position().y, 10.0f);
  // Left dynamic, ten more steps would take it to about 10 - 9.81 * 0.02² * (60 * 61 / 2) ≈ 2.8,
  // so staying at 5 shows that the new flag stopped the fall.
  Object("Falling").GetComponent<Rigidbody>()->isKinematic = true;
  Step(10);
  EXPECT_NEAR(Object("Falling").transform().position().y, 5.0f, 0.05f) << "changed fields reach the body";
}

// MovePosition is a request for the next step: the transform still reads -5 right after the call.
// The step brings body and transform to the target and raises the Enter events as well.
TEST_F(PhysicsComponentsTest, KinematicMovePositionTakesTheTransformAlongAfterTheStep) {
  Load(kZone);
  auto* body = Object("Ball").GetComponent<Rigidbody>();
  body->MovePosition(Vec3::Zero());
  EXPECT_EQ(Object("Ball").transform().position(), (Vec3{-5, 0, 0}));
  Step();
  EXPECT_EQ(Object("Ball").transform().position(), Vec3::Zero());
  EXPECT_EQ(Journal(), (Lines{"zone:Enter:Ball", "ball:Enter:Zone"}));
}

TEST_F(PhysicsComponentsTest, ReactivatedBodyStartsAfreshWhereItsObjectIs) {
  Load(kBalls);
  GameObject& ball = Object("Near");
  auto* body = ball.GetComponent<Rigidbody>();
  body->SetVelocity({3, 0, 0});
  ball.SetActive(false);
  // Looks straight down through the ball's old place, which is empty as soon as the object is
  // inactive.
  EXPECT_FALSE(Physics::Raycast({2, 5, 0}, -Vec3::Up()));
  ball.transform().SetPosition({2, 0, 20});
  ball.SetActive(true);
  Step();
  // The 3 m/s set before deactivation is dropped. Had it survived, one step would have shifted the
  // ball by 3 * 0.02 = 0.06 in x, and the exact position check below would fail.
  EXPECT_EQ(body->velocity(), Vec3::Zero());
  EXPECT_EQ(ball.transform().position(), (Vec3{2, 0, 20}));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({2, 5, 20}, -Vec3::Up(), hit));
  EXPECT_EQ(hit.rigidbody, body);
}

// Pooled copies (shells) are switched off and on many times a second and keep
// their physics objects meanwhile: each use must fall, tumble and land exactly
// like the first, and a copy that comes back at another size collides at it.
TEST_F(PhysicsComponentsTest, PooledBodySwitchedOffAndOnFallsAndLandsLikeANewOne) {
  Load(R"({"objects": [
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
    {"name": "Shell", "position": [0, 2, 0],
     "components": [{"type": "Rigidbody", "mass": 0.01}, {"type": "BoxCollider", "size": [0.2, 0.2, 0.4]}]}
  ]})");
  GameObject& shell = Object("Shell");
  // One use of the shell: the pose is set while it is inactive, then it is activated and pushed.
  // An impulse of 0.01 on a mass of 0.01 gives 1 m/s along x. Ninety steps last 1.8 s; falling
  // from 2 m takes about 0.6 s, which leaves time to settle, and the drift stays well within the
  // 20 m floor.
  auto drop = [&] {
    shell.transform().SetPositionAndRotation({0, 2, 0}, Quat::Euler(0, 30, 0));
    shell.SetActive(true);
    shell.GetComponent<Rigidbody>()->AddForce({0.01f, 0, 0.005f}, ForceMode::Impulse);
    std::vector<float> heights;
    for (int i = 0; i < 90; ++i) {
      Step();
      heights.push_back(shell.transform().position().y);
    }
    return heights;
  };
  // The shell was loaded active, so it is switched off first to make the first drop start from
  // activation like the later ones.
  shell.SetActive(false);
  const std::vector<float> first = drop();
  // The floor's top is at -0.5 + 0.5 = 0, so a shell lying on a long side has its centre at half
  // of 0.2, which is 0.1.
  EXPECT_NEAR(first.back(), 0.1f, 0.02f) << "rests on the floor";
  for (int use = 2; use <= 4; ++use) {
    shell.SetActive(false);
    // Every height along the way is compared with the first drop, not just the last, so leftover
    // speed or spin shows up at the step where the paths part.
    const std::vector<float> again = drop();
    ASSERT_EQ(again.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i)
      ASSERT_NEAR(again[i], first[i], 1e-4f) << "use " << use << ", step " << i;
  }
  shell.SetActive(false);
  // Scaled while inactive. The resting height becomes 0.2 * 5 / 2 = 0.5, so a body that kept its
  // old shape would come to rest far too low.
  shell.transform().SetLocalScale({5, 5, 5});
  EXPECT_NEAR(drop().back(), 0.5f, 0.05f) << "a copy back at five times the size rests on its new size";
}

}  // namespace
