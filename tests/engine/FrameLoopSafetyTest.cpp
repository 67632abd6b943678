// Hostile timing: scene switches asked for mid-frame, components destroyed
// inside trigger handlers, absurd time scales and waits, and objects made
// while a scene is being torn down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponentTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

using Lines = std::vector<std::string>;

// On a keep-alive object: switches the scene from its Update, the way the test asks.
class Switcher : public Component {
  ENGINE_TYPE(Switcher, Component)
 public:
  static void Describe(TypeBuilder<Switcher>&) {}
  enum class How { None, LoadNow, SwitchScene } how = How::None;

 protected:
  void Update() override {
    How now = std::exchange(how, How::None);
    if (now == How::LoadNow) {
      EXPECT_TRUE(Engine::Current()->sceneLoader().LoadNow(1));
    } else if (now == How::SwitchScene) {
      Engine::Current()->SwitchScene(std::make_unique<Scene>("Elsewhere", -1));
    }
  }
};

// Logs trigger events; on the first Enter destroys what the test names.
class Sensor : public Component {
  ENGINE_TYPE(Sensor, Component)
 public:
  static void Describe(TypeBuilder<Sensor>&) {}
  std::string label = "sensor";
  Ref<Component> destroyOnEnter;

 protected:
  void OnTriggerEnter(Collider& other) override {
    Note("Enter", other);
    if (Component* c = destroyOnEnter.Get()) GameObject::Destroy(c);
    destroyOnEnter = nullptr;
  }
  void OnTriggerStay(Collider& other) override { Note("Stay", other); }

 private:
  void Note(const char* phase, Collider& other) {
    Journal().push_back(label + ":" + phase + ":" + other.gameObject()->name);
  }
};

// Makes an object in its OnDestroy, in the scene being torn down.
class Spawner : public Component {
  ENGINE_TYPE(Spawner, Component)
 public:
  static void Describe(TypeBuilder<Spawner>&) {}
  static inline Ref<GameObject> spawned;

 protected:
  void OnDestroy() override {
    GameObject* o = GameObject::Create("Spawn");
    o->AddComponent<Probe>()->label = "spawn";
    spawned = o;
  }
};

class Waiter : public Component {
  ENGINE_TYPE(Waiter, Component)
 public:
  static void Describe(TypeBuilder<Waiter>&) {}
  long long resumedAt = -1;
  Routine Wait(double seconds) {
    co_await WaitForSeconds(seconds);
    resumedAt = Time::frameCount();
  }
};

class FrameLoopSafetyTest : public EngineFixture {
 protected:
  FrameLoopSafetyTest() {
    RegisterPhysicsTypes();
    EXPECT_TRUE(engine_.sceneLoader().LoadBuildList("build.json"));
  }
};

TEST_F(FrameLoopSafetyTest, ScenesSwitchOnlyAtTheEndOfTheFrame) {
  ASSERT_TRUE(engine_.sceneLoader().LoadNow(0));
  GameObject* keeper = GameObject::Create("Keeper");
  GameObject::DontDestroyOnLoad(keeper);
  auto* switcher = keeper->AddComponent<Switcher>();
  Run(2);
  Ref<GameObject> local(GameObject::Find("Local"));
  ASSERT_TRUE(local);
  local->GetComponent<Probe>()->logUpdates = true;
  Journal().clear();
  switcher->how = Switcher::How::LoadNow;
  Run(1);
  // The old scene's objects finished the frame before it went.
  const Lines& journal = Journal();
  auto late = std::find(journal.begin(), journal.end(), "local:LateUpdate");
  EXPECT_NE(late, journal.end());
  EXPECT_LT(late - journal.begin(),
            std::find(journal.begin(), journal.end(), "local:OnDestroy") - journal.begin());
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
  EXPECT_FALSE(local);
}

TEST_F(FrameLoopSafetyTest, ADirectSwitchMidFrameLeavesNothingDangling) {
  ASSERT_TRUE(engine_.sceneLoader().LoadNow(0));
  GameObject* keeper = GameObject::Create("Keeper");
  GameObject::DontDestroyOnLoad(keeper);
  auto* switcher = keeper->AddComponent<Switcher>();
  Run(2);
  switcher->how = Switcher::How::SwitchScene;
  Run(3);  // the sanitizer build checks that no pass touches the freed scene
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Elsewhere");
  EXPECT_EQ(GameObject::Find("Local"), nullptr);
}

// A trigger zone, a ball resting in it, and a sensor on each side. Each frame
// runs three fixed steps.
struct TriggerCase {
  const char* name;
  bool destroyZoneCollider;  // else the zone's sensor itself
  Lines expected;            // a destroyed collider takes no part in an event from then on, on either side
};

class TriggerDestroyTest : public FrameLoopSafetyTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerDestroyTest, WhatADispatchDestroysGetsNoMoreEventsThatFrame) {
  GameObject* zone = GameObject::Create("Zone");
  auto* box = zone->AddComponent<BoxCollider>();
  box->isTrigger = true;
  auto* zoneSensor = zone->AddComponent<Sensor>();
  zoneSensor->label = "zone";
  GameObject* ball = GameObject::Create("Ball");
  ball->AddComponent<SphereCollider>()->radius = 0.2f;
  ball->AddComponent<Rigidbody>()->isKinematic = true;
  ball->AddComponent<Sensor>()->label = "ball";
  if (GetParam().destroyZoneCollider)
    zoneSensor->destroyOnEnter = box;
  else
    zoneSensor->destroyOnEnter = zoneSensor;
  Run(1, 3 * Time::fixedDeltaTime());
  EXPECT_EQ(Journal(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TriggerDestroyTest,
                         ::testing::Values(TriggerCase{"TheTriggerCollider", true, {"zone:Enter:Ball"}},
                                           TriggerCase{"TheListeningComponent",
                                                       false,
                                                       {"zone:Enter:Ball", "ball:Enter:Zone",
                                                        "ball:Stay:Zone", "ball:Stay:Zone"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameLoopSafetyTest, HugeTimeScalesAreCutAndFixedStepsBounded) {
  int fixedUpdates = 0;
  class Counter : public Component {
   public:
    int* count = nullptr;

   protected:
    void FixedUpdate() override { ++*count; }
  };
  GameObject::Create("C")->AddComponent<Counter>()->count = &fixedUpdates;
  Time::SetTimeScale(1e9f);
  EXPECT_EQ(Time::timeScale(), TimeState::kMaxTimeScale);
  EXPECT_TRUE(Log::Contains("cut to"));
  Run(1, 1.0f);
  EXPECT_LE(fixedUpdates, TimeState::kMaxFixedStepsPerFrame);
  EXPECT_TRUE(Log::Contains("fixed steps fall behind"));
  // The backlog is gone, not carried into later frames.
  Time::SetTimeScale(1);
  fixedUpdates = 0;
  Run(1, 0.1f);
  EXPECT_LE(fixedUpdates, 6);
}

class BadWaitTest : public FrameLoopSafetyTest, public ::testing::WithParamInterface<double> {};

TEST_P(BadWaitTest, ResumesInTheNextFrame) {
  auto* w = GameObject::Create("W")->AddComponent<Waiter>();
  Run(1);
  long long started = Time::frameCount();
  w->StartRoutine(w->Wait(GetParam()));
  Run(2);
  EXPECT_EQ(w->resumedAt, started + 1);
}

INSTANTIATE_TEST_SUITE_P(Seconds, BadWaitTest,
                         ::testing::Values(std::nan(""), -1.0, -std::numeric_limits<double>::infinity()));

TEST_F(FrameLoopSafetyTest, ObjectsMadeWhileASceneIsTornDownGetNoHooks) {
  GameObject::Create("Dying")->AddComponent<Spawner>();
  Run(1);
  Journal().clear();
  engine_.SwitchScene(std::make_unique<Scene>("Next", -1));
  EXPECT_TRUE(Journal().empty()) << Journal().front();
  EXPECT_FALSE(Spawner::spawned);
  EXPECT_EQ(ActiveScene().ObjectCount(), 0u);
  Run(2);
  EXPECT_TRUE(Journal().empty());
}

}  // namespace
