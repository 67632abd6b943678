// Objects kept alive across scene loads, asked for on a root or on a child.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

class KeepAliveTest : public EngineFixture {
 protected:
  // EXPECT rather than ASSERT, because a fatal assertion returns early with an expression that a
  // constructor does not allow.
  KeepAliveTest() { EXPECT_TRUE(engine_.sceneLoader().LoadBuildList("build.json")); }

  // LoadScene only asks for the switch, and the frame run after it carries it out. A failed ASSERT
  // leaves just this helper, so the calling test would go on.
  void LoadAndRun(const char* scene) {
    SceneManager::LoadScene(scene);
    Run(1);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), scene);
  }
  static long Count(const std::string& line) { return std::count(Journal().begin(), Journal().end(), line); }
};

TEST_F(KeepAliveTest, KeepingAChildAliveTakesItsWholeTreeAlongAndLeavesTheRest) {
  GameObject* rig = GameObject::Create("Rig");
  GameObject* weapon = ActiveScene().CreateObject("Weapon", rig);
  GameObject* sight = ActiveScene().CreateObject("Sight", rig);
  weapon->AddComponent<Probe>()->label = "weapon";
  // The loads may free these objects and leave the raw pointers dangling, so every check after
  // them goes through a Ref.
  Ref<GameObject> rigRef(rig), weaponRef(weapon), sightRef(sight), crateRef(GameObject::Create("Crate"));
  GameObject::DontDestroyOnLoad(weapon);
  // Two switches, away and back, show that being kept is lasting and that coming back to the first
  // scene does not start the object again.
  LoadAndRun("Second");
  LoadAndRun("First");
  ASSERT_TRUE(weaponRef);
  EXPECT_TRUE(rigRef) << "a child cannot outlive its parent: the root goes along";
  EXPECT_TRUE(sightRef);
  EXPECT_FALSE(crateRef);
  EXPECT_EQ(weaponRef->parent(), rigRef.Get());
  EXPECT_EQ(weaponRef->scene(), &engine_.KeepAliveScene());
  EXPECT_EQ(GameObject::Find("Weapon"), weaponRef.Get());
  EXPECT_EQ(Count("weapon:Start"), 1);
  EXPECT_EQ(Count("weapon:OnDisable"), 0) << "kept objects stay live through the switch";
  EXPECT_EQ(Count("weapon:OnDestroy"), 0);
}

}  // namespace
