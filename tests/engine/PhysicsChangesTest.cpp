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

}  // namespace
