/*
 * Plays small levels built from JSON settings and checks how deaths, destroyed explosives and a
 * taken key turn into victory, cash and a shown key. A test describes the level, places its
 * enemies and explosives, calls Play, then makes its reports and runs the game between them. The
 * state checked is mostly that of the level's manager: its lists of active enemies and explosives,
 * its kill counter and its key. Two table-driven suites cover the victory rules and survival's
 * counting, and single tests cover waking, payment and the soldiers' looks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/play/NPCEnemey.h"
#include "game/play/RandomBody.h"
#include "game/profile/PlayerPrefsManager.h"
#include "kit/npc/NpcBrain.h"
#include "kit/platform/MinimapMarker.h"
#include "tests/play/MissionFixture.h"

using namespace engine;
using P = PlayerPrefsManager;

namespace {

// One victory rule: the level's rule, what stands in it, the reports in order
// ('E' the next enemy dies, 'X' the next explosive is destroyed, 'K' the
// player takes the key), and what follows.
struct VictoryCase {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  const char* rule;
  int enemies, explosives;
  // The letters index the placed objects without a bounds check, so a row may not hold more 'E'
  // than enemies or more 'X' than explosives.
  const char* reports;
  bool completes;
  bool keyShown;
};

class VictoryRuleTest : public playtest::MissionFixture, public ::testing::WithParamInterface<VictoryCase> {};

TEST_P(VictoryRuleTest, CompletesFiveSecondsAfterTheWinningReportOnly) {
  const VictoryCase& c = GetParam();
  // The key is appended after a comma, so a row's rule can't be empty. Every row has a key, which
  // lets keyShown be checked even where the rule isn't about one.
  Level(std::string(c.rule) + R"(, "key": "Key")");
  std::vector<GameObject*> enemies, explosives;
  for (int i = 0; i < c.enemies; ++i) enemies.push_back(Enemy({i * 3.0f, 0, 10}));
  for (int i = 0; i < c.explosives; ++i) explosives.push_back(Explosive({i * 3.0f, 0, -10}));
  Play();
  size_t e = 0, x = 0;
  for (const char* r = c.reports; *r; ++r) {
    if (*r == 'E') Kill(enemies[e++]);
    if (*r == 'X') GameObject::Destroy(explosives[x++]);
    // Taking the key is played by hiding its object, so a false keyShown covers both a key never
    // shown and one already taken.
    if (*r == 'K') Manager().key->SetActive(false);
    Run(1);
  }
  // The two runs bracket the five-second wait: nothing may complete at 4.8 seconds, and a winning
  // row must have completed by 5.2.
  RunSeconds(4.8f);
  EXPECT_FALSE(Completed()) << "before the victory wait is over";
  RunSeconds(0.4f);
  EXPECT_EQ(Completed(), c.completes);
  EXPECT_EQ(Manager().key->activeSelf(), c.keyShown);
}

// Under "explosives" the enemies decide. "XX" with two enemies alive doesn't win, "XEE" wins with
// one explosive still standing, and a level without enemies is won by its first "X". Under "both",
// neither list may have anything left, whichever empties last.
INSTANTIATE_TEST_SUITE_P(
    Rows, VictoryRuleTest,
    ::testing::Values(
        VictoryCase{"EnemiesWonByTheLastEnemyWhateverTheBarrels", R"("killingType": "enemies")", 3, 2, "EEE",
                    true, false},
        VictoryCase{"EnemiesNotWonWithOneLeft", R"("killingType": "enemies")", 3, 2, "XXEE", false, false},
        VictoryCase{"ExplosivesWaitForTheLastEnemy", R"("killingType": "explosives")", 2, 2, "XX", false,
                    false},
        VictoryCase{"ExplosivesWonByTheLastEnemy", R"("killingType": "explosives")", 2, 2, "XEE", true,
                    false},
        VictoryCase{"ExplosivesWithoutEnemiesWonByTheFirstReport", R"("killingType": "explosives")", 0, 2,
                    "X", true, false},
        VictoryCase{"BothNotWonByExplosivesAlone", R"("killingType": "both")", 2, 2, "XXE", false, false},
        VictoryCase{"BothWonByTheLastEnemyAfterTheExplosives", R"("killingType": "both")", 2, 2, "XXEE", true,
                    false},
        VictoryCase{"BothNotWonWithAnExplosiveLeft", R"("killingType": "both")", 2, 2, "EEX", false, false},
        VictoryCase{"BothWonByTheLastExplosive", R"("killingType": "both")", 2, 2, "EEXX", true, false},
        VictoryCase{"HostageShowsTheKeyAndCompletesNothing", R"("gameType": "Hostage")", 2, 1, "EEX", false,
                    true},
        VictoryCase{"HostageKeyHiddenWhileAnEnemyLives", R"("gameType": "Hostage")", 2, 0, "E", false, false},
        VictoryCase{"HostageKeyTakenStaysTakenAfterALaterBlast", R"("gameType": "Hostage")", 2, 1, "EEKX",
                    false, false}),
    [](const ::testing::TestParamInfo<VictoryCase>& info) { return std::string(info.param.name); });

using EnemyManagerTest = playtest::MissionFixture;

TEST_F(EnemyManagerTest, PlayWakesEnemiesExplosivesAndTheHostageMarker) {
  Level(R"("gameType": "Hostage", "hostage": "Hostage")");
  GameObject* enemy = Enemy({0, 0, 10});
  GameObject* mine = Place("templates/play/missions/Mine.json", {5, 0, 0});
  // Run before Play to see the level while it waits: the enemy's brain is off and the mine's first
  // child is inactive.
  Run(1);
  EXPECT_FALSE(enemy->GetComponent<kit::NpcBrain>()->enabled()) << "idle behind the objective screen";
  EXPECT_FALSE(mine->children().front()->activeSelf());
  Play();
  EXPECT_EQ(Manager().activeEnemies.size(), 1u);
  EXPECT_EQ(Manager().activeExplosives.size(), 1u);
  EXPECT_TRUE(enemy->GetComponent<kit::NpcBrain>()->enabled());
  EXPECT_TRUE(enemy->GetComponent<kit::NpcHealth>()->enabled());
  EXPECT_TRUE(enemy->GetComponent<kit::MinimapMarker>()->enabled());
  EXPECT_TRUE(GameObject::Find("Hostage")->GetComponent<kit::MinimapMarker>()->enabled());
  // Needs the child active as well as its marker enabled, so this one check covers both changes
  // since the wait.
  EXPECT_TRUE(mine->children().front()->GetComponent<kit::MinimapMarker>()->isActiveAndEnabled());
}

TEST_F(EnemyManagerTest, SurvivalKeepsItsNumberAliveAndEndsAfterItsKillsPaying30Each) {
  Level(R"("gameMode": "Survival", "maxEnemies": 4, "killsToEndSurvival": 3, "waitTimeForVictory": 2,
           "enemyPrefab": "templates/play/missions/Enemy.json", "enemyInsPoints": ["North", "South"])");
  const int cash = P::GetCash();
  Play();
  ASSERT_EQ(Manager().activeEnemies.size(), 4u);
  Kill(Manager().activeEnemies[0].Get());
  Run(2);
  EXPECT_EQ(Manager().activeEnemies.size(), 4u) << "one death, one more";
  Kill(Manager().activeEnemies[0].Get());
  // Index 1 is valid whether or not the first kill has already shortened the list, since four
  // soldiers stood before it.
  Kill(Manager().activeEnemies[1].Get());
  Run(2);
  // The second of these deaths is the third kill, which ends the game, yet the ranks are still
  // filled back to four.
  EXPECT_EQ(Manager().activeEnemies.size(), 4u) << "two deaths in a frame, two more";
  EXPECT_EQ(Manager().enemyKillCounter(), 3);
  EXPECT_FALSE(Completed());
  RunSeconds(2.2f);
  EXPECT_TRUE(Completed());
  // Three kills at 30 make 90, and the exact sum shows that completing the level adds nothing
  // here.
  EXPECT_EQ(P::GetCash(), cash + 3 * 30);
}

// Survival's books: soldiers standing from before play (placed in the level,
// or a second wake-up) beside the two it keeps, then reports in order ('K' the
// first living soldier dies, 'R' that last death is reported again, 'B' a
// barrel is destroyed). Only a registered soldier's first report is a kill,
// and a death tops up only below the number kept.
struct SurvivalBooksCase {
  const char* name;
  int placedBefore;
  const char* reports;
  size_t standing;
  int kills;
  bool ended;  // three kills end the game
};

// GoogleTest finds this by argument-dependent lookup, so it stays in the struct's namespace.
// Without it a failure would print the case as raw bytes.
void PrintTo(const SurvivalBooksCase& c, std::ostream* out) { *out << c.name; }

class SurvivalBooksTest : public playtest::MissionFixture,
                          public ::testing::WithParamInterface<SurvivalBooksCase> {};

TEST_P(SurvivalBooksTest, CountsEachSoldiersDeathOnceAndTopsUpOnlyBelowTheNumberKept) {
  const SurvivalBooksCase& c = GetParam();
  Level(R"("gameMode": "Survival", "maxEnemies": 2, "killsToEndSurvival": 3, "waitTimeForVictory": 1,
           "enemyPrefab": "templates/play/missions/Enemy.json", "enemyInsPoints": ["North", "South"])");
  for (int i = 0; i < c.placedBefore; ++i) Enemy({i * 3.0f, 0, 8});
  GameObject* barrel = Explosive({0, 0, -8});
  Play();
  // Soldiers placed beforehand don't use up the number kept: with two placed, play starts with
  // four.
  ASSERT_EQ(Manager().activeEnemies.size(), static_cast<size_t>(2 + c.placedBefore));
  GameObject* last = nullptr;
  // 'R' repeats the latest 'K', so a row must have a 'K' before its first 'R'; until then last is
  // null.
  for (const char* r = c.reports; *r; ++r) {
    if (*r == 'K') Kill(last = Manager().activeEnemies[0].Get());
    if (*r == 'R') Manager().EnemyDead(last);
    if (*r == 'B') GameObject::Destroy(barrel);
    Run(2);
  }
  EXPECT_EQ(Manager().activeEnemies.size(), c.standing);
  EXPECT_EQ(Manager().enemyKillCounter(), c.kills);
  RunSeconds(1.2f);
  EXPECT_EQ(Completed(), c.ended);
}

// With two placed, "KK" goes from four to two and nobody is added. With one placed, "KKK" goes
// from three to two, and then each death is made good. "KRKR" makes four reports but two kills, so
// the three needed to end the game aren't reached.
INSTANTIATE_TEST_SUITE_P(
    Rows, SurvivalBooksTest,
    ::testing::Values(SurvivalBooksCase{"ExtraSoldiersDieDownToTheNumberKept", 2, "KK", 2, 2, false},
                      SurvivalBooksCase{"BelowTheNumberKeptEachDeathAddsOne", 1, "KKK", 2, 3, true},
                      SurvivalBooksCase{"ABarrelIsNoKill", 0, "B", 2, 0, false},
                      SurvivalBooksCase{"ARepeatedReportIsOneKill", 0, "KRR", 2, 1, false},
                      SurvivalBooksCase{"RepeatsDoNotEndTheGameEarly", 0, "KRKR", 2, 2, false}),
    [](const ::testing::TestParamInfo<SurvivalBooksCase>& info) { return std::string(info.param.name); });

TEST_F(EnemyManagerTest, OneBlastKillingTwoEnemiesAndALateBarrelPayTheLevelOnce) {
  Level(R"("killingType": "enemies")", 100);
  GameObject* a = Enemy({0, 0, 10});
  GameObject* b = Enemy({2, 0, 10});
  GameObject* barrel = Explosive({0, 0, -10});
  const int cash = P::GetCash();
  Play();
  // Both deaths come before the next Run, so the manager meets them together. The barrel then goes
  // during the victory wait, and a second payment would leave 200 instead of 100.
  Kill(a);
  Kill(b);
  Manager().EnemyDead(a);  // a second report of the same death changes no list
  Run(1);
  GameObject::Destroy(barrel);
  RunSeconds(6);
  EXPECT_TRUE(Completed());
  EXPECT_EQ(P::GetCash(), cash + 100);
}

TEST_F(EnemyManagerTest, BonusModePaysTenAtEachDeathAndSaysSo) {
  P::SetGameMode(NPCEnemey::kBonusGameMode);
  Level(R"("killingType": "enemies")");
  GameObject* a = Enemy({0, 0, 10});
  // This enemy stays alive so that the level isn't won, and the ten cash can come from the kill
  // alone.
  Enemy({3, 0, 10});
  const int cash = P::GetCash();
  Play();
  Kill(a);
  Run(1);
  EXPECT_EQ(P::GetCash(), cash + 10);
  GameObject* line = GameObject::Find("Message");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->GetComponent<Text>()->text(), "You got 10 cash");
  RunSeconds(2.1f);
  EXPECT_FALSE(line->activeSelf());
}

TEST_F(EnemyManagerTest, RandomBodyDressesEveryPartAlikeAndDropsHalfTheHelmets) {
  Level("");
  int helmets = 0;
  for (int i = 0; i < 40; ++i) {
    GameObject* enemy = Enemy({i * 1.0f, 0, 20});
    auto* body = enemy->GetComponent<RandomBody>();
    // These two checks stop the test before value is used as an index into mats below.
    ASSERT_GE(body->value, 0);
    ASSERT_LT(body->value, 3);
    for (const auto& mesh : body->meshes) EXPECT_EQ(mesh->material(), body->mats[body->value]);
    helmets += body->helmet->activeSelf();
  }
  // Forty soldiers should give about 20 helmets. The accepted range of 9 to 31 is nearly four
  // standard deviations each way, so a fair draw rarely fails.
  EXPECT_GT(helmets, 8);
  EXPECT_LT(helmets, 32);
}

}  // namespace
