// Collider fields and transforms changed at run time reach the world.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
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

class Entered : public Component {
 public:
  int enters = 0, exits = 0;

 protected:
  void OnTriggerEnter(Collider&) override { ++enters; }
  void OnTriggerExit(Collider&) override { ++exits; }
};

class PhysicsChangesTest : public EngineFixture {
 protected:
  PhysicsChangesTest() { RegisterPhysicsTypes(); }
  void Step(int steps = 1) { Run(steps, Time::fixedDeltaTime()); }
  static float DistanceAlongZ() {
    RaycastHit hit;
    return Physics::Raycast({0, 0, -10}, {0, 0, 1}, hit) ? hit.distance : -1;
  }
};

TEST_F(PhysicsChangesTest, ShapeFieldsReachTheWorldAtTheNextStep) {
  auto* box = GameObject::Create("Box")->AddComponent<BoxCollider>();
  Step();
  EXPECT_NEAR(DistanceAlongZ(), 9.5f, 1e-3f);
  box->size = {4, 4, 4};
  box->center = {0, 0, -1};
  Step();
  EXPECT_NEAR(DistanceAlongZ(), 7.0f, 1e-3f);
  box->transform().SetPosition({0, 0, 3});
  EXPECT_NEAR(DistanceAlongZ(), 10.0f, 1e-3f) << "a moved transform counts at once";
}

TEST_F(PhysicsChangesTest, TheTriggerFlagReachesTheWorldAtTheNextStep) {
  auto* box = GameObject::Create("Box")->AddComponent<BoxCollider>();
  GameObject* ball = GameObject::Create("Ball");
  ball->AddComponent<SphereCollider>()->radius = 0.2f;
  ball->AddComponent<Rigidbody>()->isKinematic = true;
  auto* log = ball->AddComponent<Entered>();
  Step(2);
  EXPECT_EQ(log->enters, 0);
  box->isTrigger = true;
  Step(2);
  EXPECT_EQ(log->enters, 1);
  box->isTrigger = false;
  Step(2);
  EXPECT_EQ(log->exits, 1);
}

// Only what moved is pushed to the world: a collider must still follow a
// move of any object above it, a change of parent, and a move made between
// two queries, each seen by the next query without a step.
TEST_F(PhysicsChangesTest, QueriesSeeCollidersMovedThroughTheirParents) {
  GameObject* root = GameObject::Create("Root");
  GameObject* arm = ActiveScene().CreateObject("Arm", root);
  GameObject* hand = ActiveScene().CreateObject("Hand", arm);
  hand->AddComponent<BoxCollider>();
  hand->transform().SetLocalPosition({0, 0, 5});
  EXPECT_NEAR(DistanceAlongZ(), 14.5f, 1e-3f);
  root->transform().SetPosition({0, 0, -2});
  EXPECT_NEAR(DistanceAlongZ(), 12.5f, 1e-3f);
  arm->transform().SetLocalPosition({0, 0, 1});
  root->transform().SetPosition({0, 0, 0});  // a second write above, before the query
  EXPECT_NEAR(DistanceAlongZ(), 15.5f, 1e-3f);

  GameObject* holder = GameObject::Create("Holder");
  holder->transform().SetPosition({0, 0, 3});
  hand->SetParent(holder, false);
  EXPECT_NEAR(DistanceAlongZ(), 17.5f, 1e-3f);
  root->transform().SetPosition({0, 0, -9});  // its old parent no longer carries it
  EXPECT_NEAR(DistanceAlongZ(), 17.5f, 1e-3f);
  holder->SetActive(false);
  EXPECT_FLOAT_EQ(DistanceAlongZ(), -1);
  holder->transform().SetPosition({0, 0, 0});  // moved while out of the world
  holder->SetActive(true);
  EXPECT_NEAR(DistanceAlongZ(), 14.5f, 1e-3f);
}

// A ray meets only its layers, so a move elsewhere may wait to be pushed; it
// must never be lost, and a collider that changed layer is met where the
// world has it until the change is pushed.
TEST_F(PhysicsChangesTest, AMoveOnLayersARayCannotSeeWaitsForOneThatCan) {
  auto along = [](int layer) {
    RaycastHit hit;
    return Physics::Raycast({0, 0, -10}, {0, 0, 1}, hit, 100, 1u << layer) ? hit.distance : -1;
  };
  auto* box = GameObject::Create("Box")->AddComponent<BoxCollider>();
  box->gameObject()->SetLayer(5);
  auto* other = GameObject::Create("Other")->AddComponent<BoxCollider>();
  other->transform().SetPosition({0, 0, 20});
  Step();
  EXPECT_NEAR(along(5), 9.5f, 1e-3f);

  box->transform().SetPosition({0, 0, 3});
  EXPECT_NEAR(along(0), 29.5f, 1e-3f);
  other->transform().SetPosition({0, 0, 10});  // a later move, on the ray's layer
  EXPECT_NEAR(along(0), 19.5f, 1e-3f);
  EXPECT_NEAR(along(5), 12.5f, 1e-3f) << "the move that waited";

  box->gameObject()->SetLayer(6);
  EXPECT_NEAR(along(0), 19.5f, 1e-3f);
  EXPECT_FLOAT_EQ(along(5), -1) << "left layer 5 though no ray on 6 came";
  EXPECT_NEAR(along(6), 12.5f, 1e-3f);
}

}  // namespace
