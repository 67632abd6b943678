/*
 * Checks the life of objects and components from creation to destruction, along with activation,
 * lookup, parenting, layers and calls by name. Most tests attach a Probe, change the object's
 * state, advance frames with Run, and compare the shared Journal with the exact hooks expected.
 * Some effects come at once, such as Awake, OnEnable and OnDisable, while Start and the final
 * destruction need a frame, so where Run stands among the steps matters. Tests clear the Journal
 * when earlier hooks would blur the next comparison.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;
using namespace enginetest;

namespace {
using Lines = std::vector<std::string>;

class LifecycleTest : public EngineFixture {};

TEST_F(LifecycleTest, HooksRunInOrderFromCreationToDestruction) {
  GameObject* o = GameObject::Create("A");
  Probe* p = o->AddComponent<Probe>();
  p->logUpdates = true;
  // Both hooks run inside AddComponent, before any frame.
  EXPECT_EQ(Journal(), (Lines{"probe:Awake", "probe:OnEnable"}));
  Journal().clear();
  Run(1, 0.02f);  // exactly one fixed step is due
  EXPECT_EQ(Journal(), (Lines{"probe:Start", "probe:FixedUpdate", "probe:Update", "probe:LateUpdate"}));
  Journal().clear();
  // OnDisable is logged at once. With logUpdates still on, the frame that follows would show any
  // per-frame hook that reached the inactive object.
  o->SetActive(false);
  Run(1);
  GameObject::Destroy(o);
  // The object was already disabled, so Destroy adds no second OnDisable, and OnDestroy waits for
  // the next frame.
  EXPECT_EQ(Journal(), (Lines{"probe:OnDisable"}));
  Run(1);
  EXPECT_EQ(Journal(), (Lines{"probe:OnDisable", "probe:OnDestroy"}));
}

TEST_F(LifecycleTest, AwakeWaitsForFirstActivationAndRunsOnceEvenWhenDisabled) {
  GameObject* o = GameObject::Create("A");
  o->SetActive(false);
  Probe* p = o->AddComponent<Probe>();
  // Awake depends on the object being active, OnEnable on the component being enabled as well.
  // That is why the activation below logs Awake alone.
  p->SetEnabled(false);
  EXPECT_TRUE(Journal().empty());
  o->SetActive(true);
  EXPECT_EQ(Journal(), (Lines{"probe:Awake"}));
  p->SetEnabled(true);
  // Switching off and on before any frame repeats OnEnable but not Awake, and Start, still waiting
  // for its first frame, runs just once.
  o->SetActive(false);
  o->SetActive(true);
  Run(2);
  EXPECT_EQ(Journal(),
            (Lines{"probe:Awake", "probe:OnEnable", "probe:OnDisable", "probe:OnEnable", "probe:Start"}));
}

TEST_F(LifecycleTest, ChildFollowsParentActivationAndInactiveSubtreeStaysAsleep) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = ActiveScene().CreateObject("C", parent);
  GameObject* grandchild = ActiveScene().CreateObject("G", child);
  // Deactivated before the grandchild gets its Probe, so the Probe sleeps although its own object
  // is switched on.
  child->SetActive(false);
  grandchild->AddComponent<Probe>()->label = "g";
  EXPECT_TRUE(Journal().empty());
  EXPECT_FALSE(grandchild->activeInHierarchy());
  child->SetActive(true);
  EXPECT_EQ(Journal(), (Lines{"g:Awake", "g:OnEnable"}));
  // Two levels up: the grandchild loses its activity in the hierarchy but keeps its own flag,
  // which lets it come back with its parent.
  parent->SetActive(false);
  EXPECT_FALSE(grandchild->activeInHierarchy());
  EXPECT_TRUE(grandchild->activeSelf());
  EXPECT_EQ(Journal().back(), "g:OnDisable");
}

TEST_F(LifecycleTest, RefsReadNullOnlyAfterTheFrameOfDestruction) {
  GameObject* o = GameObject::Create("A");
  Ref<GameObject> objectRef(o);
  Ref<Probe> probeRef(o->AddComponent<Probe>());
  // Destroy only marks the object. Until the frame runs, Refs and raw pointers still reach it;
  // afterwards only the Refs may be used.
  GameObject::Destroy(o);
  EXPECT_TRUE(objectRef);
  EXPECT_TRUE(probeRef);
  EXPECT_TRUE(o->IsDestroyPending());
  Run(1);
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(probeRef);
  EXPECT_EQ(probeRef.Get(), nullptr);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  GameObject* o = GameObject::Create("A");
  Ref<Probe> probe(o->AddComponent<Probe>());
  GameObject::Destroy(probe.Get());
  Run(1);
  EXPECT_FALSE(probe);
  EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
  // Destroyed before its first frame: Start never runs.
  EXPECT_EQ(Journal(), (Lines{"probe:Awake", "probe:OnEnable", "probe:OnDisable", "probe:OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyWithDelayFollowsGameTime) {
  Ref<GameObject> o(GameObject::Create("A"));
  // Frames are 1/60 s, so 30 of them reach 0.5 s. The 100 paused frames add no game time, and 40
  // more bring it to about 1.17 s, past the 1 s delay.
  GameObject::Destroy(o.Get(), 1.0f);
  Run(30);
  EXPECT_TRUE(o);
  Time::SetTimeScale(0);
  Run(100);
  EXPECT_TRUE(o);
  Time::SetTimeScale(1);
  Run(40);
  EXPECT_FALSE(o);
}

TEST_F(LifecycleTest, LookupsSeeOnlyActiveObjects) {
  GameObject* a = GameObject::Create("A");
  a->tag = "Player";
  a->AddComponent<Probe>();
  GameObject* b = GameObject::Create("B");
  b->AddComponent<Probe>();
  b->SetActive(false);
  EXPECT_EQ(GameObject::FindWithTag("Player"), a);
  EXPECT_EQ(GameObject::Find("B"), nullptr);
  EXPECT_EQ(GameObject::FindObjectsOfType<Probe>().size(), 1u);
  ActiveScene().CreateObject("Child", b)->AddComponent<Probe>();
  // The count includes b's own Probe as well as the child's. The flag admits inactive objects, and
  // without it neither is found.
  EXPECT_EQ(b->GetComponentsInChildren<Probe>(true).size(), 2u);
  EXPECT_EQ(b->GetComponentsInChildren<Probe>(false).size(), 0u);
  EXPECT_EQ(b->FindChild("Child")->Path(), "B/Child");
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPoseAndRefusesCycles) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  a->transform().SetPosition({1, 2, 3});
  // The turn and offset make the check meaningful: had b kept its numbers as a local pose, its
  // world x would end near 1 instead of 5.
  a->transform().SetRotation(Quat::Euler(0, 90, 0));
  b->transform().SetPosition({5, 0, 0});
  b->SetParent(a);
  EXPECT_NEAR(b->transform().position().x, 5, 1e-5);
  EXPECT_NEAR(b->transform().position().z, 0, 1e-5);
  // b is already a child of a, so this would close a loop. It is refused with a log line and a
  // stays a root.
  a->SetParent(b);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_TRUE(Log::Contains("own descendant"));
}

TEST_F(LifecycleTest, LayersOutsideTheRangeAreRefused) {
  GameObject* a = GameObject::Create("A");
  a->SetLayer(13);
  // 32 and -1 lie just past either end of the range, and both leave the earlier 13 in place.
  a->SetLayer(32);
  a->SetLayer(-1);
  EXPECT_EQ(a->layer(), 13);
}

TEST_F(LifecycleTest, CallByNameChecksTheArgument) {
  Probe* p = GameObject::Create("A")->AddComponent<Probe>();
  // The result says whether the method was found, not whether it accepted the argument, so only
  // the unknown name gives false. The count of 4 shows that the string added nothing.
  EXPECT_TRUE(p->Call("Add", 4));
  EXPECT_TRUE(p->Call("Add", std::string("x")));  // wrong kind: refused inside, logged
  EXPECT_FALSE(p->Call("Missing"));
  EXPECT_EQ(p->count, 4);
  EXPECT_TRUE(Log::Contains("wrong argument"));
}
}  // namespace
