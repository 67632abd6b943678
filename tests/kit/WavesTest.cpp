/*
 * Plays a small two-wave level and a character with two weapons, both loaded from inline JSON, and
 * checks what the scene shows after given times. In the wave test the clock matters: each
 * RunSeconds continues from the previous one, so the expected counts depend on the whole sequence
 * of waits and deaths before them. The weapon test needs no frames, because the display switches
 * its objects within the call.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "kit/inventory/ThirdPersonWeapons.h"
#include "kit/waves/WaveManager.h"
#include "kit/waves/WaveMember.h"
#include "tests/kit/KitFixture.h"

using namespace engine;
using namespace kittest;

namespace {

// Two waves of two NPC types; the soldier template carries a WaveMember, the
// dummy does not.
constexpr const char* kSurvival = R"({"objects": [
  {"name": "Spawn1", "position": [10, 0, 0]},
  {"name": "Spawn2", "position": [-10, 0, 0]},
  {"name": "Hud", "children": [
    {"name": "Wave", "components": [{"type": "Text"}]},
    {"name": "Warmup", "components": [{"type": "Text"}]}
  ]},
  {"name": "Waves", "components": [
    {"type": "WaveManager", "warmupTime": 3, "spawnPoints": ["Spawn1", "Spawn2"],
     "waveText": "Hud/Wave", "warmupText": "Hud/Warmup",
     "waves": [
       {"NpcCounts": [3, 1], "NpcLoads": [2], "NpcDelay": [0.5, 0],
        "NpcTypes": ["kit/WaveSoldier.json", "kit/WaveDummy.json"]},
       {"NpcCounts": [1], "NpcTypes": ["kit/WaveSoldier.json"]}
     ]}
  ]}
]})";

class WavesTest : public KitFixture {
 protected:
  WavesTest() : KitFixture(STRIKELINE_TEST_DATA) {}
  // A snapshot of the living members, so it has to be taken again after a death or a spawn. The
  // dummy carries no WaveMember and shows up only in AliveCount().
  std::vector<GameObject*> Soldiers() {
    std::vector<GameObject*> found;
    for (auto* m : GameObject::FindObjectsOfType<kit::WaveMember>())
      if (!m->dead()) found.push_back(m->gameObject());
    return found;
  }
  static std::string TextOf(const char* path) {
    return GameObject::Find("Hud")->FindChild(path)->GetComponent<Text>()->text();
  }
};

TEST_F(WavesTest, WavesWarmUpSendTheirNpcsPacedByLoadAndDelayAndFollowEachOther) {
  Load(kSurvival);
  auto* manager = GameObject::Find("Waves")->GetComponent<kit::WaveManager>();
  Run(1);
  EXPECT_EQ(manager->waveNumber(), 1);
  EXPECT_EQ(TextOf("Wave"), "Wave 1");
  EXPECT_EQ(TextOf("Warmup"), "3");
  // Ends just short of the 3 s warm-up, counting the frame already run.
  RunSeconds(2.9f);
  EXPECT_EQ(manager->AliveCount(), 0) << "nothing during warm-up";

  // About 1.1 s into the wave, time for two soldiers half a second apart. The third is held back
  // while two are alive, so the count is two soldiers plus one dummy.
  RunSeconds(1.2f);
  EXPECT_EQ(Soldiers().size(), 2u) << "the soldiers' load is 2 at a time";
  EXPECT_EQ(manager->AliveCount(), 3) << "and the dummy type came at once";
  // The spawn points lie at x = 10 and x = -10; the absolute value accepts either of them.
  for (GameObject* s : Soldiers()) EXPECT_EQ(std::fabs(s->transform().position().x), 10.0f);

  Soldiers()[0]->GetComponent<kit::WaveMember>()->Died();
  // Longer than the 0.5 s delay between soldiers, so the replacement has had time to arrive.
  RunSeconds(0.6f);
  EXPECT_EQ(Soldiers().size(), 2u) << "a fallen soldier makes room for the third";
  for (GameObject* s : Soldiers()) s->GetComponent<kit::WaveMember>()->Died();
  GameObject::Find("WaveDummy")->SetActive(false);  // gone from the level counts as fallen too
  RunSeconds(0.1f);
  EXPECT_EQ(manager->waveNumber(), 2);
  EXPECT_EQ(manager->phase(), kit::WaveManager::Phase::Warmup);
  EXPECT_EQ(TextOf("Wave"), "Wave 2");

  RunSeconds(3.2f);
  EXPECT_EQ(manager->AliveCount(), 1);
  Soldiers()[0]->GetComponent<kit::WaveMember>()->Died();
  RunSeconds(3.2f);
  // The data lists two waves, yet the number goes on counting while the contents come from the
  // last entry, one soldier.
  EXPECT_EQ(manager->waveNumber(), 3);
  EXPECT_EQ(manager->AliveCount(), 1) << "after the last wave the last one repeats";
}

TEST_F(WavesTest, ThirdPersonDisplayShowsTheSelectedWeaponInHandAndTheOthersOnTheBack) {
  Load(R"({"objects": [{"name": "Character", "components": [
      {"type": "ThirdPersonWeapons", "showOthersOnBack": true, "weapons": [
        {"weaponObject": "Character/RifleHand", "weaponObjectBack": "Character/RifleBack",
         "shellEjectPos": "Character/RifleHand"},
        {"weaponObject": "Character/PistolHand", "weaponObject2": "Character/PistolOffHand"}
      ]}],
    "children": [{"name": "RifleHand"}, {"name": "RifleBack"}, {"name": "PistolHand"}, {"name": "PistolOffHand"}]}]})");
  GameObject* character = GameObject::Find("Character");
  auto* display = character->GetComponent<kit::ThirdPersonWeapons>();
  auto shown = [&](const char* child) { return character->FindChild(child)->activeSelf(); };

  display->ShowWeapon(1);
  EXPECT_TRUE(shown("PistolHand"));
  EXPECT_TRUE(shown("PistolOffHand"));
  EXPECT_FALSE(shown("RifleHand"));
  // The rifle has a back model and moves there; the pistol has none, so it simply disappears when
  // the rifle is shown.
  EXPECT_TRUE(shown("RifleBack"));

  // Reaches the same method by its name, so this also covers its registration under that name.
  ASSERT_TRUE(display->Call("ShowWeapon", 0));
  EXPECT_TRUE(shown("RifleHand"));
  EXPECT_FALSE(shown("RifleBack"));
  EXPECT_FALSE(shown("PistolHand"));
  ASSERT_NE(display->Current(), nullptr);
  EXPECT_EQ(display->Current()->shellEjectPos.Get(), character->FindChild("RifleHand"));

  display->ShowWeapon(7);  // e.g. empty hands: no model of its own
  EXPECT_EQ(display->Current(), nullptr);
  EXPECT_FALSE(shown("RifleHand"));
  EXPECT_TRUE(shown("RifleBack"));
}

}  // namespace
