// The frame loop's bookkeeping: which hooks a type is listed for, changes
// made to the lists while a pass walks them, cached activity, scene removal
// and the order of scheduled calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

using Lines = std::vector<std::string>;

// Overrides Update only; on its turn it can disable, enable or add others.
class Stepper : public Component {
  ENGINE_TYPE(Stepper, Component)
 public:
  std::string label = "stepper";
  Ref<Component> disableOnUpdate;
  Ref<Component> enableOnUpdate;
  bool addOnUpdate = false;
  int scheduled = 0;

  void Mark() { Journal().push_back(label + ":Mark" + std::to_string(++scheduled)); }
  void MarkAndAgain() {
    Mark();
    Invoke("Mark", 0);
  }
  static void Describe(TypeBuilder<Stepper>& t) {
    t.Method("Mark", &Stepper::Mark).Method("MarkAndAgain", &Stepper::MarkAndAgain);
  }

 protected:
  void Update() override {
    Journal().push_back(label + ":Update");
    if (Component* c = disableOnUpdate.Get()) c->SetEnabled(false);
    if (Component* c = enableOnUpdate.Get()) c->SetEnabled(true);
    if (addOnUpdate) {
      addOnUpdate = false;
      gameObject()->AddComponent<Stepper>()->label = label + "+";
    }
  }
};

// Keeps Update private: a type derived from it cannot name the hook, so it
// must still be listed for it.
class SealedBase : public Component {
  ENGINE_TYPE(SealedBase, Component)
 public:
  static void Describe(TypeBuilder<SealedBase>&) {}
  int updates = 0;

 private:
  void Update() override { ++updates; }
};

class Sealed : public SealedBase {
  ENGINE_TYPE(Sealed, SealedBase)
 public:
  static void Describe(TypeBuilder<Sealed>&) {}
};

// No ENGINE_TYPE of its own: its LateUpdate must still be called.
class Unregistered : public Stepper {
 public:
  int lateUpdates = 0;

 protected:
  void LateUpdate() override { ++lateUpdates; }
};

class FrameLoopTest : public EngineFixture {
 protected:
  Stepper* Make(const std::string& label, GameObject* on = nullptr) {
    auto* s = (on ? on : GameObject::Create(label))->AddComponent<Stepper>();
    s->label = label;
    return s;
  }
  static Lines Only(const std::string& hook) {
    Lines out;
    for (const auto& line : Journal())
      if (line.find(":" + hook) != std::string::npos) out.push_back(line);
    return out;
  }
  static Lines Updates() { return Only("Update"); }
};

TEST_F(FrameLoopTest, HookMasksComeFromTheTypeDeclaration) {
  EXPECT_EQ(Stepper::EngineHookMaskOf(), kHookUpdate);
  EXPECT_EQ(Probe::EngineHookMaskOf(), kHookStart | kHookFixedUpdate | kHookUpdate | kHookLateUpdate);
  EXPECT_EQ(Sealed::EngineHookMaskOf() & kHookUpdate, kHookUpdate);

  auto* sealed = GameObject::Create("S")->AddComponent<Sealed>();
  auto* unregistered = GameObject::Create("U")->AddComponent<Unregistered>();
  Run(3);
  EXPECT_EQ(sealed->updates, 3);
  EXPECT_EQ(unregistered->lateUpdates, 3);
}

TEST_F(FrameLoopTest, ChangesDuringAPassFollowTheLifecycle) {
  Stepper* a = Make("a");
  Stepper* b = Make("b");
  Stepper* c = Make("c");
  Run(2);
  Journal().clear();
  // a disables c before c's turn: c is not updated in that pass.
  a->disableOnUpdate = c;
  a->addOnUpdate = true;
  Run(1);
  EXPECT_EQ(Updates(), (Lines{"a:Update", "b:Update"}));
  // The component added during the pass starts in the next frame, after the others.
  Journal().clear();
  a->disableOnUpdate = nullptr;
  b->enableOnUpdate = c;
  Run(1);
  EXPECT_EQ(Updates(), (Lines{"a:Update", "b:Update", "a+:Update"}));
  Journal().clear();
  Run(1);
  EXPECT_EQ(Updates(), (Lines{"a:Update", "b:Update", "a+:Update", "c:Update"}));
}

TEST_F(FrameLoopTest, DestroyedComponentsLeaveTheListsAtOnce) {
  Stepper* a = Make("a");
  Stepper* b = Make("b");
  Run(2);
  GameObject::Destroy(b);
  Journal().clear();
  Run(1);
  EXPECT_EQ(Updates(), (Lines{"a:Update"}));
  GameObject::Destroy(a->gameObject());
  Run(1);
  Journal().clear();
  Run(2);
  EXPECT_TRUE(Updates().empty());
}

// Activity is cached on each object; every way of changing it must reach
// the whole subtree, and no Update may reach an object that is not active.
TEST_F(FrameLoopTest, CachedActivityFollowsActivationAndReparenting) {
  GameObject* root = GameObject::Create("Root");
  GameObject* mid = GameObject::Create("Mid");
  GameObject* leaf = GameObject::Create("Leaf");
  GameObject* other = GameObject::Create("Other");
  mid->SetParent(root);
  leaf->SetParent(mid);
  Stepper* leafStepper = Make("leaf", leaf);
  Run(2);
  auto expect = [&](bool r, bool m, bool l) {
    EXPECT_EQ(root->activeInHierarchy(), r);
    EXPECT_EQ(mid->activeInHierarchy(), m);
    EXPECT_EQ(leaf->activeInHierarchy(), l);
    EXPECT_EQ(leafStepper->isActiveAndEnabled(), l);
  };
  expect(true, true, true);
  root->SetActive(false);
  expect(false, false, false);
  mid->SetParent(other);
  expect(false, true, true);
  other->SetActive(false);
  leaf->SetParent(root);
  expect(false, false, false);
  root->SetActive(true);
  expect(true, false, true);
  leaf->SetActive(false);
  mid->SetParent(nullptr);
  expect(true, true, false);
  Journal().clear();
  Run(1);
  EXPECT_TRUE(Updates().empty());
  EXPECT_EQ(GameObject::Find("Leaf"), nullptr);
  EXPECT_EQ(GameObject::Find("Mid"), mid);
}

TEST_F(FrameLoopTest, RemovalKeepsTheOrderOfTheRest) {
  std::vector<GameObject*> all;
  for (int i = 0; i < 10; ++i) {
    all.push_back(GameObject::Create("Twin"));
    all.back()->tag = "T" + std::to_string(i);
  }
  for (int i = 0; i < 10; i += 2) GameObject::Destroy(all[i]);
  Run(1);
  EXPECT_EQ(ActiveScene().ObjectCount(), 5u);
  EXPECT_EQ(GameObject::Find("Twin"), all[1]);
  std::vector<GameObject*> roots = ActiveScene().RootObjects();
  EXPECT_EQ(roots, (std::vector<GameObject*>{all[1], all[3], all[5], all[7], all[9]}));
  engine_.SwitchScene(std::make_unique<Scene>("Next", -1));
  EXPECT_EQ(ActiveScene().ObjectCount(), 0u);
}

TEST_F(FrameLoopTest, ScheduledCallsRunByDueTimeThenByOrder) {
  Stepper* a = Make("a");
  Stepper* b = Make("b");
  b->Invoke("Mark", 0.5f);
  a->Invoke("Mark", 0.2f);
  a->Invoke("MarkAndAgain", 0.5f);
  b->Invoke("Mark", 0.2f);
  engine_.calls().Cancel(*b, "Nothing");
  Journal().clear();
  Run(60);
  // A call scheduled while calls run waits for the next frame, even when due.
  EXPECT_EQ(Only("Mark"), (Lines{"a:Mark1", "b:Mark1", "b:Mark2", "a:Mark2", "a:Mark3"}));
  EXPECT_EQ(engine_.calls().Pending(), 0u);
}

}  // namespace
