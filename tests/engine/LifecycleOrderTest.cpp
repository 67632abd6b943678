// The order of hooks around objects that come and go in the middle of a
// frame: activation from any hook, destruction of live objects, and
// destruction cascading out of OnDestroy.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/engine/CaseName.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

using Lines = std::vector<std::string>;

// The first three are hooks the engine calls each frame. The last two have no hook of their own,
// so Activator's Start has to set them up.
enum class ActivateIn { FixedUpdate, Update, LateUpdate, Routine, ScheduledCall };

// Activates `target` once, from the hook `when` names.
class Activator : public Component {
  ENGINE_TYPE(Activator, Component)
 public:
  ActivateIn when = ActivateIn::Update;
  Ref<GameObject> target;

  // The per-frame hooks come here every frame. Dropping the target after the first call turns
  // later calls into no-ops.
  void Activate() {
    if (target) target->SetActive(true);
    target.Reset();
  }
  // Invoke finds its method by name, so Activate has to be listed here for the ScheduledCall case
  // to reach it.
  static void Describe(TypeBuilder<Activator>& t) { t.Method("Activate", &Activator::Activate); }

 protected:
  // The 0.01 s delay is half of the 0.02 s frame the test runs, so the call falls due well within
  // its three frames.
  void Start() override {
    if (when == ActivateIn::Routine) StartRoutine(ActivateNextFrame());
    if (when == ActivateIn::ScheduledCall) Invoke("Activate", 0.01f);
  }
  void FixedUpdate() override { ActivateIf(ActivateIn::FixedUpdate); }
  void Update() override { ActivateIf(ActivateIn::Update); }
  void LateUpdate() override { ActivateIf(ActivateIn::LateUpdate); }

 private:
  // All three hooks are overridden whatever the case, so this filter keeps the activation to the
  // one under test.
  void ActivateIf(ActivateIn hook) {
    if (when == hook) Activate();
  }
  // The wait moves the activation out of Start, where the routine is launched, so it happens when
  // the engine resumes routines.
  Routine ActivateNextFrame() {
    co_await NextFrame();
    Activate();
  }
};

// Destroys `next` from its own OnDestroy.
class DestroysNextOnDestroy : public Component {
 public:
  Ref<GameObject> next;

 protected:
  // Asks for another destruction while the engine is still carrying out this one, which is how a
  // chain of objects is built.
  void OnDestroy() override { GameObject::Destroy(next.Get()); }
};

class LifecycleOrderTest : public EngineFixture {
 protected:
  LifecycleOrderTest() { TypeRegistry::Global().Register<Activator>(); }

  // An object with a Probe that notes its hooks as "label:Hook" (the
  // per-frame ones too when `logUpdates`).
  static GameObject* ProbedObject(const std::string& label, GameObject* parent = nullptr,
                                  bool logUpdates = false, bool active = true) {
    GameObject* o = Engine::Current()->ActiveScene().CreateObject(label, parent);
    // Activity is set before the Probe is added. On an inactive object the Probe therefore stays
    // asleep, and its Awake is put off until the activation under test.
    o->SetActive(active);
    Probe* p = o->AddComponent<Probe>();
    // On an active object Awake and OnEnable have already run inside AddComponent, under the
    // default label, so HooksOf(label) does not return them. On an inactive one the label is in
    // place first, and all hooks carry it.
    p->label = label;
    p->logUpdates = logUpdates;
    return o;
  }
  // Matches the label only at the start of a line and together with its colon, then cuts both off:
  // "late:Start" gives "Start" for "late", and a label that merely begins with "late" does not
  // match.
  static Lines HooksOf(const std::string& label) {
    Lines hooks;
    for (const auto& line : Journal())
      if (line.rfind(label + ":", 0) == 0) hooks.push_back(line.substr(label.size() + 1));
    return hooks;
  }
};

struct Activation {
  const char* name;
  ActivateIn when;
  friend void PrintTo(const Activation& c, std::ostream* os) { *os << c.name; }
};

// The fixture supplies the objects and the journal, the parameter supplies the hook to activate
// from, and the suite below runs the test once for each.
class MidFrameActivationTest : public LifecycleOrderTest, public ::testing::WithParamInterface<Activation> {};

TEST_P(MidFrameActivationTest, StartRunsBeforeTheFirstUpdate) {
  auto* activator = GameObject::Create("Activator")->AddComponent<Activator>();
  activator->when = GetParam().when;
  // Created after the activator, so the frame's hook passes reach it after the activation.
  GameObject* late = ProbedObject("late", nullptr, true, false);
  activator->target = late;
  Journal().clear();
  Run(3, 0.02f);  // one fixed step a frame
  Lines hooks = HooksOf("late");
  // Also guards the indexing below. Four lines mean Awake, OnEnable, Start and at least one
  // per-frame hook.
  ASSERT_GE(hooks.size(), 4u) << "never activated";
  // Only the first three are pinned. Which per-frame hook comes fourth depends on where in the
  // frame the activation happened.
  EXPECT_EQ((Lines{hooks[0], hooks[1], hooks[2]}), (Lines{"Awake", "OnEnable", "Start"}));
  EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "Start"), 1);
  EXPECT_NE(std::find(hooks.begin(), hooks.end(), "Update"), hooks.end());
}

INSTANTIATE_TEST_SUITE_P(Hooks, MidFrameActivationTest,
                         ::testing::Values(Activation{"FixedUpdate", ActivateIn::FixedUpdate},
                                           Activation{"Update", ActivateIn::Update},
                                           Activation{"LateUpdate", ActivateIn::LateUpdate},
                                           Activation{"Routine", ActivateIn::Routine},
                                           Activation{"ScheduledCall", ActivateIn::ScheduledCall}),
                         CaseName());

TEST_F(LifecycleOrderTest, DestroyingALiveObjectDisablesThenDestroysItsWholeTree) {
  GameObject* parent = ProbedObject("parent");
  ProbedObject("child", parent);
  Run(1);
  // Drops what the set-up frame logged, so the lists below hold only hooks caused by the
  // destruction.
  Journal().clear();
  GameObject::Destroy(parent);
  Run(1);
  EXPECT_EQ(HooksOf("parent"), (Lines{"OnDisable", "OnDestroy"}));
  EXPECT_EQ(HooksOf("child"), (Lines{"OnDisable", "OnDestroy"}));
}

TEST_F(LifecycleOrderTest, ObjectsDestroyedFromOnDestroyAreGoneByTheEndOfTheSameFrame) {
  GameObject* first = ProbedObject("first");
  GameObject* second = ProbedObject("second");
  GameObject* third = ProbedObject("third");
  // Destroying first asks for second from its OnDestroy, and second asks for third in the same
  // way, so one call sets off the whole chain.
  first->AddComponent<DestroysNextOnDestroy>()->next = second;
  second->AddComponent<DestroysNextOnDestroy>()->next = third;
  Ref<GameObject> secondRef(second), thirdRef(third);
  Run(1);
  Journal().clear();
  GameObject::Destroy(first);
  // A single frame has to work through the chain. Handling only the requests present when the
  // clean-up began would leave second and third alive here.
  Run(1);
  EXPECT_FALSE(secondRef);
  EXPECT_FALSE(thirdRef);
  EXPECT_EQ(HooksOf("second"), (Lines{"OnDisable", "OnDestroy"}));
  EXPECT_EQ(HooksOf("third"), (Lines{"OnDisable", "OnDestroy"}));
  EXPECT_EQ(ActiveScene().objects().size(), 0u);
}

}  // namespace
