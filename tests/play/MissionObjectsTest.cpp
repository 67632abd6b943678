/*
 * Drives the mission objects built from the shipped templates (mines, bombs, bomb sites, range
 * targets, a hostage and his key) and a scripted range lesson, with bodies moved by hand and time
 * run frame by frame. A test usually loads a level first, places its templates, then calls Play(),
 * since mines stay inert until that wake-up. From there it moves a body into a trigger zone or
 * calls the component directly. Results are read from the component, from the enemy manager's
 * activeExplosives list and from the completion screen. Many waits come in pairs that bracket a
 * delay, one ending just before it and one just after.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/play/Hostage.h"
#include "game/play/MineExplosion.h"
#include "game/play/PlantBomb.h"
#include "game/play/ScreenDisplay.h"
#include "game/play/ShootingTutorials.h"
#include "game/play/Target.h"
#include "tests/play/MissionFixture.h"

using namespace engine;
using kittest::DamageProbe;

namespace {

// PlayerBody and MoveTo take the point on the ground under a body, while Thing takes the middle of
// its box. Mixing the two conventions puts a body 0.9 m too high or too low.
class MissionObjectsTest : public playtest::MissionFixture {
 protected:
  // A small thing to hurt, its middle `at`.
  DamageProbe* Thing(const std::string& name, Vec3 at, int layer = 13) {
    // The cube reaches 0.1 m to each side of `at`, which matters where a case sits close to the
    // edge of a blast.
    return Box(name, at, {0.2f, 0.2f, 0.2f}, layer)->AddComponent<DamageProbe>();
  }
  // A stand-in for the player's body: what the trigger zones answer to.
  GameObject* PlayerBody(Vec3 at) {
    // Half of the 1.8 m height is added, so the box stands on the ground at `at`.
    GameObject* body = Box("Player", at + Vec3{0, 0.9f, 0}, {0.6f, 1.8f, 0.6f}, MineExplosion::kPlayerLayer);
    body->tag = "Player";
    return body;
  }
  // The same 0.9 m lift as in PlayerBody is added for any object, so a caller moving something
  // smaller must take it off again. The step at the end lets the trigger zones answer before the
  // next line of the test checks them.
  void MoveTo(GameObject* o, Vec3 at) {
    o->transform().SetPosition(at + Vec3{0, 0.9f, 0});
    Step();
  }
  // A level whose victory counts explosives, with a mine at the origin.
  GameObject* MineLevel() {
    Level(R"("killingType": "both")");
    return Place("templates/play/missions/Mine.json", {0, 0, 0});
  }
  // An enemy-sized loose body 4 m from a mine at the origin, and its step onto the mine.
  DamageProbe* Walker() {
    DamageProbe* walker = Thing("Walker", {0, 0.3f, 4});
    // Kinematic, so gravity does not move it and it stays where the test puts it.
    walker->gameObject()->AddComponent<Rigidbody>()->isKinematic = true;
    Step();
    return walker;
  }
  // MoveTo adds 0.9 to the -0.6, which gives 0.3, the height the walker was made at. At z = 0.6 it
  // is well inside the 1.2 m trigger.
  void StepOntoTheMine(DamageProbe* walker) { MoveTo(walker->gameObject(), {0, -0.6f, 0.6f}); }
  // The count-down a bomb shows on the screen.
  static std::string Countdown(const MineExplosion& mine) { return mine.diffuseTimerText->text(); }
};

// The blast: everything the mine sees within 1.5 x its 1.2 m trigger takes the full 200.
struct BlastCase {
  const char* name;
  // The reach is 1.5 x 1.2 = 1.8 m. The near cases leave room for the 0.1 m half-width of the
  // victim: at 1.65 its far side is at 1.75, still inside, and at 2.0 its near side is at 1.9,
  // already outside.
  Vec3 at;
  // Layers 13 and 11 are hurt. The prop on layer 1 stands nearer, at 1.4 m, and takes nothing, so
  // there the layer decides and not the distance.
  int layer;
  bool walled;  // a wall halfway between
  float damage;
};

class MineBlastTest : public MissionObjectsTest, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(MineBlastTest, DamagesWhatItSeesWithinReachAfterTheBeep) {
  const BlastCase& c = GetParam();
  GameObject* mine = MineLevel();
  DamageProbe* victim = Thing("Victim", c.at, c.layer);
  // The wall is thin along x only, so a walled case must lie on the x axis for it to cut the line
  // of sight. For x = -1.5 it stands at x = -0.75, clear of the walker's path.
  if (c.walled) Box("Wall", c.at * 0.5f, {0.1f, 2, 2});
  Play();
  StepOntoTheMine(Walker());
  EXPECT_TRUE(mine->GetComponent<MineExplosion>()->detonated);
  // 0.1 s falls inside the 0.2 s beep, and the further 0.2 s brings the total to 0.3 s, past it.
  RunSeconds(0.1f);
  EXPECT_TRUE(victim->hits.empty()) << "nothing before the delay";
  RunSeconds(0.2f);
  EXPECT_FLOAT_EQ(victim->Total(), c.damage);
  EXPECT_FALSE(mine->FindChild("Casing")->GetComponent<MeshRenderer>()->enabled());
  // A mine that blew up is taken off the victory count, just as a defused one is.
  EXPECT_TRUE(Manager().activeExplosives.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Distances, MineBlastTest,
    ::testing::Values(BlastCase{"EnemyAtOneAndAHalfMetres", {1.5f, 0.1f, 0}, 13, false, 200},
                      BlastCase{"EnemyJustInsideTheReach", {1.65f, 0.1f, 0}, 13, false, 200},
                      BlastCase{"EnemyJustOutside", {2.0f, 0.1f, 0}, 13, false, 0},
                      BlastCase{"EnemyFarAway", {4.0f, 0.1f, 0}, 13, false, 0},
                      BlastCase{"PlayerInReach", {-1.4f, 0.1f, 0}, 11, false, 200},
                      BlastCase{"EnemyBehindAWall", {-1.5f, 0.1f, 0}, 13, true, 0},
                      BlastCase{"LayerOnePropUntouched", {1.4f, 0.1f, 0}, 1, false, 0}),
    [](const ::testing::TestParamInfo<BlastCase>& info) { return std::string(info.param.name); });

TEST_F(MissionObjectsTest, MineIgnoresStillPropsOtherTriggersAndShotsAndWaitsForPlay) {
  Level(R"("killingType": "both")");
  GameObject* mine = Place("templates/play/missions/Mine.json", {0, 0, 0});
  GameObject* walker = PlayerBody({0, 0, 5});
  Run(1);
  MoveTo(walker, {0, 0, 0});
  Run(2);
  EXPECT_FALSE(mine->GetComponent<MineExplosion>()->detonated) << "inert before play";
  // The body leaves before play begins, so the mine does not wake with someone already standing on
  // it.
  MoveTo(walker, {0, 0, 5});
  Play();
  Box("Crate", {0.5f, 0.2f, 0}, {0.3f, 0.3f, 0.3f}, 0);
  // It sits on layer 13, like the enemy-sized bodies that do set a mine off.
  Box("Zone", {-0.5f, 0.2f, 0}, {0.3f, 0.3f, 0.3f}, 13)->GetComponent<BoxCollider>()->isTrigger = true;
  mine->GetComponent<MineExplosion>()->ApplyDamage(500.0f);
  Run(3);
  EXPECT_FALSE(mine->GetComponent<MineExplosion>()->detonated);
  // Proves the mine was live all along; without this step the checks above would also pass for a
  // mine that never works.
  MoveTo(walker, {0, 0, 0.8f});
  EXPECT_TRUE(mine->GetComponent<MineExplosion>()->detonated);
}

TEST_F(MissionObjectsTest, AimKeptForFiveSecondsInAllDefusesTheBomb) {
  Level(R"("killingType": "both")");
  GameObject* bomb = Place("templates/play/missions/Bomb.json", {0, 0, 0});
  Play();
  auto* mine = bomb->GetComponent<MineExplosion>();
  auto aim = [&](float seconds) {
    // Aim has to be renewed each frame, so this calls once per frame at 60 frames a second. Adding
    // 0.5 rounds to the nearest frame: 1/60 s gives 1 call, 1.8 s gives 108 and 0.2 s gives 12.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
      mine->StartDiffusing();
      Run(1);
    }
  };
  aim(1.0f / 60);
  // The display drops the fraction of the seconds left: one frame leaves about 4.98 s and shows
  // 04, and 181 frames leave about 1.98 s and show 01.
  EXPECT_EQ(Countdown(*mine), "00 : 04");
  aim(3);
  EXPECT_EQ(Countdown(*mine), "00 : 01");
  RunSeconds(1);  // looking away keeps the progress
  // This makes 1 + 180 + 108 = 289 aimed frames, about 4.82 s. The last 12 bring it to 301, just
  // over 5 s. Had the pause counted as aim, the bomb would be defused here already; had it reset
  // the progress, the last aim would not be enough.
  aim(1.8f);
  EXPECT_FALSE(mine->isDiffused);
  aim(0.2f);
  EXPECT_TRUE(mine->isDiffused);
  EXPECT_EQ(Countdown(*mine), "Done");
  EXPECT_EQ(bomb->FindChild("Light")->GetComponent<MeshRenderer>()->material().GetColor("_Color"),
            (Color{0, 1, 0, 1}));
  EXPECT_TRUE(Manager().activeExplosives.empty());
  RunSeconds(0.8f);
  EXPECT_FALSE(mine->diffuseTimerText->gameObject()->activeInHierarchy());
  RunSeconds(5);
  EXPECT_TRUE(Completed());
}

// An aim or a call landing on the mine's trigger child defuses the mine it
// belongs to, and a frame reached through both components counts once.
TEST_F(MissionObjectsTest, DefusalOnTheTriggerChildReachesItsMineOnceAFrame) {
  Level(R"("killingType": "both")");
  GameObject* mine = Place("templates/play/missions/Mine.json", {0, 0, 0});
  Play();
  auto* main = mine->GetComponent<MineExplosion>();
  // The "Radius" child carries a MineExplosion of its own, separate from the one on the mine's
  // root.
  auto* trigger = mine->FindChild("Radius")->GetComponent<MineExplosion>();
  auto aim = [&](int frames, bool both) {
    for (int i = 0; i < frames; ++i) {
      trigger->StartDiffusing();
      if (both) main->StartDiffusing();
      Run(1);
    }
  };
  // 150 frames are 2.5 s, which leaves 2.5 s and shows 02. If the two calls in a frame both
  // counted, the mine would be done by now.
  aim(150, true);
  EXPECT_EQ(Countdown(*main), "00 : 02");
  // 150 + 140 = 290 frames fall short of 5 s, and the 10 that follow reach the 300 needed.
  aim(140, false);
  EXPECT_FALSE(main->isDiffused);
  aim(10, false);
  EXPECT_TRUE(main->isDiffused);
  EXPECT_TRUE(Manager().activeExplosives.empty());
}

// A defusal and a step onto the mine, in either order: whichever comes first
// decides. `triggerInCols` false is a designer's mine whose trigger sphere is not
// among the colliders a defusal switches off.
struct DefuseOrStepCase {
  const char* name;
  bool triggerInCols;
  const char* order;  // 'D' aim until the defusal would be done, 'S' an enemy steps on
  bool defused;
  float blastDamage;
};

// GoogleTest finds this by argument lookup, so it must stay in the same namespace as the struct.
// Failures then show the case name instead of the raw bytes.
void PrintTo(const DefuseOrStepCase& c, std::ostream* out) { *out << c.name; }

class DefuseOrStepTest : public MissionObjectsTest, public ::testing::WithParamInterface<DefuseOrStepCase> {};

TEST_P(DefuseOrStepTest, TheFirstToHappenDecidesTheMinesEnd) {
  const DefuseOrStepCase& c = GetParam();
  GameObject* object = MineLevel();
  DamageProbe* victim = Thing("Victim", {1.5f, 0.1f, 0});
  Play();
  auto* mine = object->GetComponent<MineExplosion>();
  // With no colliders listed, the defusal leaves the trigger sphere on, so the later step still
  // reaches the mine and only its defused state can hold back the blast.
  if (!c.triggerInCols) mine->cols.clear();
  // 0.15 s is 9 frames, so the 10 frames of aim would finish a defusal. They last about 0.17 s, so
  // in the "SD" order the blast is still to come when the aim ends.
  mine->diffuseTime = 0.15f;  // a few frames of aim left
  DamageProbe* walker = Walker();
  for (const char* step = c.order; *step; ++step) {
    if (*step == 'S') StepOntoTheMine(walker);
    for (int frame = 0; *step == 'D' && frame < 10; ++frame) {  // 10 frames: inside the 0.2 s beep
      mine->StartDiffusing();
      Run(1);
    }
  }
  EXPECT_EQ(mine->isDiffused, c.defused);
  EXPECT_EQ(Countdown(*mine) == "Done", c.defused);
  const Color light = object->FindChild("Light")->GetComponent<MeshRenderer>()->material().GetColor("_Color");
  EXPECT_EQ(light == (Color{0, 1, 0, 1}), c.defused) << "green only once defused";
  // Long enough for the beep to run out, so a blast that was going to happen has happened.
  RunSeconds(0.4f);
  EXPECT_FLOAT_EQ(victim->Total(), c.blastDamage);
  EXPECT_TRUE(Manager().activeExplosives.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Orders, DefuseOrStepTest,
    ::testing::Values(DefuseOrStepCase{"DefusedThenSteppedOn", true, "DS", true, 0},
                      DefuseOrStepCase{"DefusedWithItsTriggerLeftOnThenSteppedOn", false, "DS", true, 0},
                      DefuseOrStepCase{"SteppedOnThenAimedAtDuringTheBeep", true, "SD", false, 200}),
    [](const ::testing::TestParamInfo<DefuseOrStepCase>& info) { return std::string(info.param.name); });

// The screen draws only root objects on the UI layer: a bomb's count-down
// moves there, named after its bomb, leaves it while the clock is stopped,
// and goes when the bomb goes.
TEST_F(MissionObjectsTest, CountdownIsDrawnOnTheScreenAndLeavesWithItsBomb) {
  Level(R"("killingType": "both")");
  GameObject* bomb = Place("templates/play/missions/Bomb.json", {0, 0, 0});
  GameObject* other = Place("templates/play/missions/Bomb.json", {4, 0, 0});
  auto displayOf = [](GameObject* b) {
    return b->GetComponent<MineExplosion>()->diffuseTimerText->gameObject()->parent();
  };
  // A Ref turns false once its object is destroyed, which the check after the bomb's end relies
  // on; a raw pointer would dangle there.
  Ref<GameObject> display(displayOf(bomb));
  EXPECT_EQ(display->parent(), nullptr);
  EXPECT_EQ(display->layer(), ScreenDisplay::kUiLayer);
  EXPECT_EQ(display->name, "Bomb Timer");
  Time::SetTimeScale(0);  // paused: the pause screen is not drawn over
  Run(1);
  EXPECT_NE(display->layer(), ScreenDisplay::kUiLayer);
  Time::SetTimeScale(1);
  Run(1);
  EXPECT_EQ(display->layer(), ScreenDisplay::kUiLayer);
  GameObject::Destroy(bomb);
  Run(2);
  EXPECT_FALSE(display) << "gone with its bomb";
  EXPECT_EQ(displayOf(other)->parent(), nullptr) << "the other bomb keeps its own";
}

TEST_F(MissionObjectsTest, PlantingTakesSixSecondsWithoutLeaving) {
  Level(R"("killingType": "both")");
  GameObject* site = Place("templates/play/missions/BombSite.json", {0, 0, 0});
  // The second site stays unplanted, so one explosive remains counted and the level cannot
  // complete.
  Place("templates/play/missions/BombSite.json", {10, 0, 0});
  GameObject* player = PlayerBody({0, 0, 6});
  Play();
  MoveTo(player, {0, 0, 0});
  GameObject* panel = site->GetComponent<PlantBomb>()->canvas.Get();
  EXPECT_TRUE(panel->activeInHierarchy());
  RunSeconds(5);
  MoveTo(player, {0, 0, 6});
  EXPECT_FALSE(panel->activeInHierarchy());
  // Unlike a defusal, planting loses its progress when the player leaves. Had the first 5 s been
  // kept, the bomb would be planted well before the 5.9 s check below.
  EXPECT_FLOAT_EQ(site->GetComponent<PlantBomb>()->fillImg->fillAmount(), 0);
  MoveTo(player, {0, 0, 0});
  RunSeconds(5.9f);
  EXPECT_FALSE(site->GetComponent<PlantBomb>()->isPlanted);
  RunSeconds(0.2f);
  EXPECT_TRUE(site->GetComponent<PlantBomb>()->isPlanted);
  EXPECT_TRUE(site->FindChild("Bomb")->activeSelf());
  EXPECT_EQ(Manager().activeExplosives.size(), 1u);
  RunSeconds(6);
  EXPECT_FALSE(Completed()) << "the other site is still open";
}

// A planted site is done: walking out and back in shows no panel and the
// bar stays full.
TEST_F(MissionObjectsTest, APlantedSiteStaysPlantedWhenThePlayerComesBack) {
  Level(R"("killingType": "both")");
  GameObject* site = Place("templates/play/missions/BombSite.json", {0, 0, 0});
  GameObject* player = PlayerBody({0, 0, 6});
  Play();
  auto* plant = site->GetComponent<PlantBomb>();
  MoveTo(player, {0, 0, 0});
  RunSeconds(6.1f);
  ASSERT_TRUE(plant->isPlanted);
  EXPECT_FALSE(plant->canvas->activeInHierarchy());
  MoveTo(player, {0, 0, 6});
  EXPECT_FLOAT_EQ(plant->fillImg->fillAmount(), 1) << "leaving takes nothing from a planted bomb";
  MoveTo(player, {0, 0, 0});
  // A planting that started over would show about 1/6 of the bar after this second.
  RunSeconds(1);
  EXPECT_FALSE(plant->canvas->activeInHierarchy()) << "no panel for a site already planted";
  EXPECT_FLOAT_EQ(plant->fillImg->fillAmount(), 1);
  EXPECT_TRUE(site->FindChild("Bomb")->activeSelf());
}

TEST_F(MissionObjectsTest, TargetsShowAtTheirPointAndFallAfterTheirHits) {
  Level(R"("killingType": "explosives")");
  Load(R"({"objects": [{"name": "Point", "template": "templates/play/missions/ShootingPoint.json"},
    {"name": "Lane", "components": [{"type": "ShootingPoint"}], "children": [
      {"name": "T1", "template": "templates/play/missions/RangeTarget.json", "position": [0, 0, 10]},
      {"name": "T2", "template": "templates/play/missions/RangeTarget.json", "position": [2, 0, 10]}]}]})");
  GameObject* lane = GameObject::Find("Lane");
  // The lane is written without a collider, so the test gives it the zone the player enters and a
  // body that does not fall.
  lane->AddComponent<BoxCollider>()->isTrigger = true;
  lane->AddComponent<Rigidbody>()->isKinematic = true;
  GameObject* player = PlayerBody({0, 0, -6});
  Play();
  MoveTo(player, {0, 0, -0.2f});
  // The targets are checked after a short visit, so they must be hidden again and not merely still
  // hidden from the start.
  MoveTo(player, {0, 0, -6});
  GameObject* t1 = lane->FindChild("T1");
  EXPECT_FALSE(t1->activeSelf()) << "hidden while the player is elsewhere";
  MoveTo(player, {0, 0, 0});
  ASSERT_TRUE(t1->activeSelf());
  auto* target = t1->FindChild("Board")->GetComponent<Target>();
  // The count differs between targets, so the test reads it and works from it. With 5, the loop
  // below makes 4 hits and the target stands; the next one fells it.
  const int hits = target->hitCount;
  EXPECT_GE(hits, 5);
  EXPECT_LE(hits, 9);
  EXPECT_TRUE(target->map->GetComponent<kit::MinimapMarker>()->enabled()) << "shown on the minimap";
  for (int i = 1; i < hits; ++i) target->OnBulletHit();
  EXPECT_FALSE(target->check);
  target->OnBulletHit();
  // One hit too many must change nothing: the list below still holds the other target.
  target->OnBulletHit();
  EXPECT_TRUE(target->check);
  EXPECT_NE(target->GetComponent<Rigidbody>(), nullptr);
  EXPECT_EQ(Manager().activeExplosives.size(), 1u);
  RunSeconds(5.2f);
  EXPECT_TRUE(Completed()) << "no enemies: the first fallen target completes the range";
}

TEST_F(MissionObjectsTest, HostageAsksForTheKeyThenIsFreedThreeSecondsBeforeCompletion) {
  Level(R"("gameType": "Hostage")");
  GameObject* hostage = Place("templates/play/missions/Hostage.json", {0, 0, 0});
  GameObject* key = Place("templates/play/missions/Key.json", {8, 0, 0});
  GameObject* player = PlayerBody({0, 0, 6});
  Play();
  MoveTo(player, {0, 0, 0.5f});
  // Find passes over inactive objects, so reaching the text also shows that the line is on screen.
  // For the same reason the null below means hidden, not destroyed.
  EXPECT_EQ(GameObject::Find("Message")->GetComponent<Text>()->text(), "Please find key to release me.");
  RunSeconds(5.1f);
  EXPECT_EQ(GameObject::Find("Message"), nullptr) << "the line hides after 5 seconds";
  EXPECT_TRUE(hostage->activeSelf());
  MoveTo(player, {8, 0, 0});
  EXPECT_FALSE(key->activeSelf());
  // The player has left the hostage's zone to fetch the key, so this is a new entry, and it is the
  // entry that frees him.
  MoveTo(player, {0, 0, 0.5f});
  EXPECT_FALSE(hostage->activeSelf());
  RunSeconds(2.9f);
  EXPECT_FALSE(Completed());
  RunSeconds(0.2f);
  EXPECT_TRUE(Completed());
}

TEST_F(MissionObjectsTest, RangeLessonShowsTargetsInTurnAndCompletesAfterTheLast) {
  // No victory rule is set and Play() is not called, so the completion comes from the lesson
  // itself.
  Level("");
  Load(R"({"objects": [{"name": "A", "active": false}, {"name": "B", "active": false},
    {"name": "Lesson", "components": [{"type": "ShootingTutorials", "targets": ["A", "B"]}]}]})");
  auto* lesson = GameObject::Find("Lesson")->GetComponent<ShootingTutorials>();
  lesson->EnableTutorial();
  EXPECT_NE(GameObject::Find("A"), nullptr);
  lesson->ShootDownTarget();
  EXPECT_NE(GameObject::Find("B"), nullptr);
  lesson->ShootDownTarget();
  // The level completes 5 s after the last target: not yet at 4.9 s, done at 5.1 s.
  RunSeconds(4.9f);
  EXPECT_FALSE(Completed());
  RunSeconds(0.2f);
  EXPECT_TRUE(Completed());
}

}  // namespace
