/*
 * Checks which of two copies holds a type's single place under each rule, and when that place
 * empties. A copy claims in Awake and releases in OnDestroy. Check creates both copies, runs a
 * frame, switches scenes and then destroys a holder that is left. The rule is a template argument,
 * so each rule gets its own component type and with it its own place.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SingleInstance.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;

namespace {

// Claims its type's place in Awake by the rule the test gives it.
template <InstanceRule R>
class Claimant : public Component {
 public:
  // Read straight after AddComponent, so Awake must already have run by then.
  bool claimed = false;

 protected:
  void Awake() override { claimed = SingleInstance<Claimant>::Claim(*this, R); }
  void OnDestroy() override { SingleInstance<Claimant>::Release(*this); }
};

struct RuleCase {
  const char* name;
  bool secondTakesOver;    // the later copy holds the place
  bool secondDestroyed;    // the later copy's object is gone at the end of the frame
  bool outlivesSceneLoad;  // the holder survives a scene switch
};

class SingleInstanceTest : public enginetest::EngineFixture {
 protected:
  SingleInstanceTest() { EXPECT_TRUE(engine_.sceneLoader().LoadBuildList("build.json")); }

  template <InstanceRule R>
  void Check(const RuleCase& c) {
    using Place = SingleInstance<Claimant<R>>;
    SCOPED_TRACE(c.name);
    // Returns to "First" each time, as the previous Check ended in "Second".
    ASSERT_TRUE(engine_.sceneLoader().LoadNow(0));
    auto* first = GameObject::Create("First")->AddComponent<Claimant<R>>();
    auto* second = GameObject::Create("Second")->AddComponent<Claimant<R>>();
    // Taken before the frame runs, since the second object may be gone after it.
    Ref<GameObject> firstObject(first->gameObject()), secondObject(second->gameObject());
    EXPECT_TRUE(first->claimed);
    EXPECT_EQ(second->claimed, c.secondTakesOver);
    Run(1);
    EXPECT_EQ(!secondObject, c.secondDestroyed);
    Claimant<R>* holder = c.secondTakesOver ? second : first;
    EXPECT_EQ(Place::Get(), holder);
    SceneManager::LoadScene("Second");
    Run(1);
    EXPECT_EQ(Place::Get() != nullptr, c.outlivesSceneLoad) << "the place empties with its holder";
    // Under LatestTakesOver the scene switch has already emptied the place.
    if (Place::Get()) GameObject::Destroy(Place::Get()->gameObject());
    Run(1);
    EXPECT_EQ(Place::Get(), nullptr);
  }
};

TEST_F(SingleInstanceTest, EachRuleDecidesWhatBecomesOfASecondCopy) {
  Check<InstanceRule::FirstStaysLaterDestroyed>({"FirstStaysLaterDestroyed", false, true, true});
  Check<InstanceRule::FirstStays>({"FirstStays", false, false, true});
  Check<InstanceRule::LatestTakesOver>({"LatestTakesOver", true, false, false});
}

}  // namespace
