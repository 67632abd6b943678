/*
 * Plays the real player template on a floor and checks how damage, death, hunger, zoom, backstabs,
 * pausing and the HUD respond. Input is scripted, frames are run so the player can act on it, and
 * the results are read from its public fields and the objects it drives. Small listener, HUD and
 * menu components take the place of level objects; they have to exist before the player needs
 * them, so tests create them ahead of the spawn. The restart test stands apart with its own engine
 * and a one-object scene, since it needs a scene it can load twice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/ui/Text.h"
#include "kit/camera/AimController.h"
#include "kit/player/PlayerMenu.h"
#include "tests/engine/ContentFolder.h"
#include "tests/kit/PlayerFixture.h"

using namespace kit;
using engine::GameObject;
using engine::Vec3;

namespace {

// Stands in for the level logic the player's death is bound to.
class LevelListener : public engine::Component {
  ENGINE_TYPE(LevelListener, engine::Component)
 public:
  // Keeps each reason in order, so one comparison checks both how often the event fired and with
  // which argument.
  std::vector<int> failures;
  void LevelFailed(int reason) { failures.push_back(reason); }
  // Makes LevelFailed callable by name from JSON. A method left out here is rejected when the
  // binding is read, as the "Won" case below shows.
  static void Describe(engine::TypeBuilder<LevelListener>& t) {
    t.Method("LevelFailed", &LevelListener::LevelFailed);
  }
};

// The level's HUD registry, reduced to the objects these tests look at.
class TestHud : public engine::Component, public PlayerHud {
  ENGINE_TYPE(TestHud, engine::Component)
 public:
  // Handed out by value, so a copy taken earlier doesn't see later changes; the test fills this
  // before it spawns the player.
  PlayerHudObjects objects;
  PlayerHudObjects HudObjects() const override { return objects; }
  static void Describe(engine::TypeBuilder<TestHud>&) {}

 protected:
  void Awake() override { Install(*this); }
};

class TestMenu : public engine::Component, public PlayerMenu {
  ENGINE_TYPE(TestMenu, engine::Component)
 public:
  bool UsesMainMenu() const override { return true; }
  static void Describe(engine::TypeBuilder<TestMenu>&) {}

 protected:
  // Installs first and then switches itself off, leaving a menu that is known but closed. The
  // pause test reads the enabled flag to tell whether the player opened it.
  void Start() override {
    Install(*this);
    SetEnabled(false);
  }
};

class PlayerControllerTest : public kittest::PlayerFixture {
 protected:
  // Event bindings name LevelListener by its type, so it must be registered. The HUD and menu
  // doubles are added from code and need no entry.
  PlayerControllerTest() { engine::TypeRegistry::Global().Register<LevelListener>(); }
  void SetUp() override { Floor(); }
  // Two frames let the new components start before a test acts on them. A failed assertion leaves
  // only this helper, not the test that called it.
  void Spawn() {
    ASSERT_TRUE(SpawnPlayer());
    Run(2);
  }
  GameObject* HudText(const char* name) {
    GameObject* o = GameObject::Create(name);
    o->AddComponent<engine::Text>();
    return o;
  }
};

TEST_F(PlayerControllerTest, DamageTakesHitPointsAndFlashesThePainFade) {
  Spawn();
  DamageInfo hit;
  hit.amount = 30;
  player()->ApplyDamage(hit);
  EXPECT_FLOAT_EQ(player()->hitPoints, 70);
  EXPECT_GT(player()->painAlpha, 0);
  // The fade has to reach exactly 0 within 60 frames, not just come close.
  RunSeconds(1);
  EXPECT_EQ(player()->painAlpha, 0);
  player()->invulnerable = true;
  player()->ApplyDamage(hit);
  EXPECT_FLOAT_EQ(player()->hitPoints, 70);
}

TEST_F(PlayerControllerTest, DeathRaisesTheBoundEventOnce) {
  auto* level = GameObject::Create("GameStateManager")->AddComponent<LevelListener>();
  Spawn();
  engine::LoadContext ctx("Player.json", nullptr);
  // The call names a component type but no target object, and still reaches the listener on
  // GameStateManager. The "int" value is the argument LevelFailed receives.
  engine::FieldCodec<engine::UiEvent<>>::Read(
      player()->onDeath, R"([{"component": "LevelListener", "method": "LevelFailed", "int": 3}])"_json, ctx);
  ASSERT_TRUE(ctx.Ok());
  DamageInfo blast;
  blast.amount = 150;
  blast.explosion = true;
  // 150 damage against 100 hit points leaves 0, not -50. The second blast hits a dead player and
  // must not raise the event again, so the listener holds a single 3.
  player()->ApplyDamage(blast);
  player()->ApplyDamage(blast);
  EXPECT_TRUE(player()->dead());
  EXPECT_EQ(player()->hitPoints, 0);
  EXPECT_EQ(level->failures, std::vector<int>{3});
  Run(2);
  EXPECT_TRUE(player()->cameraController()->rotating);
  EXPECT_TRUE(engine::Log::Contains("player died"));
}

TEST_F(PlayerControllerTest, TemplateBoundDeathCallsAreCheckedAtLoad) {
  // Reads one call into a throwaway event and returns the errors. No LevelListener object exists
  // in this test, so the check relies on registered types and not on what the scene holds.
  const auto errorsOf = [](const nlohmann::json& call) {
    engine::LoadContext ctx("Player.json", nullptr);
    engine::UiEvent<> onDeath;
    engine::FieldCodec<engine::UiEvent<>>::Read(onDeath, nlohmann::json::array({call}), ctx);
    return ctx.Errors();
  };
  EXPECT_TRUE(errorsOf({{"component", "LevelListener"}, {"method", "LevelFailed"}, {"int", 3}}).empty());
  struct Case {
    nlohmann::json call;
    const char* error;
  };
  const Case cases[] = {
      {{{"component", "LevelListener"}, {"method", "LevelFailed"}}, "takes int"},
      {{{"component", "Nobody"}, {"method", "LevelFailed"}, {"int", 3}}, "no component type 'Nobody'"},
      {{{"component", "LevelListener"}, {"method", "Won"}}, "declares no operation 'Won'"},
  };
  for (const Case& c : cases) {
    const auto errors = errorsOf(c.call);
    // Exactly one error is expected: an unknown component must not also be reported for its
    // method.
    ASSERT_EQ(errors.size(), 1u) << c.call.dump();
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
  }
}

TEST_F(PlayerControllerTest, HungerAndThirstGrowHurtAtTheirMaximaAndCanBeReset) {
  Spawn();
  player()->usePlayerHunger = player()->usePlayerThirst = true;
  player()->hungerRate = 50;
  RunSeconds(1);
  EXPECT_NEAR(player()->hungerPoints, 50, 0.01);
  EXPECT_GT(player()->thirstPoints, 0);
  // At 50 a second hunger would stand at 150 after three seconds, but it is capped at its maximum,
  // and the player loses hit points.
  RunSeconds(2);
  EXPECT_FLOAT_EQ(player()->hungerPoints, player()->maxHungerPoints);
  EXPECT_LT(player()->hitPoints, 100);
  // The argument is a change, not a new value, so taking off the maximum empties the meter, and it
  // settles at exactly 0.
  player()->UpdateHunger(-player()->maxHungerPoints);
  player()->UpdateThirst(-player()->maxThirstPoints);
  EXPECT_EQ(player()->hungerPoints, 0);
  EXPECT_EQ(player()->thirstPoints, 0);
}

TEST_F(PlayerControllerTest, ZoomTogglesAndSprintingDropsIt) {
  Spawn();
  script().Press(InputAction::Zoom);
  Run(2);
  EXPECT_TRUE(player()->zoomed);
  script().SetAxis(InputAxis::Vertical, 1);
  script().Hold(InputAction::Sprint);
  RunSeconds(0.3f);
  EXPECT_TRUE(body()->sprint);
  EXPECT_FALSE(player()->zoomed);
  player()->zoomHold = true;
  // Sprinting drops the zoom, so the sprint must be released before the hold mode can be tried.
  script().ReleaseAll();
  // Held for 0.2 s: three frames (0.05 s) later the zoom is on, and another 0.3 s takes it past
  // the release.
  script().Hold(InputAction::Zoom, 0.2);
  Run(3);
  EXPECT_TRUE(player()->zoomed);
  RunSeconds(0.3f);
  EXPECT_FALSE(player()->zoomed);
}

struct BackstabCase {
  const char* name;
  float npcYaw;  // the NPC stands 1 m ahead of the player, who looks along +z
  float distance;
  bool chance;
};

class BackstabTest : public kittest::PlayerFixture, public ::testing::WithParamInterface<BackstabCase> {};

TEST_P(BackstabTest, ABackStabNeedsAnNpcsBackWithinReach) {
  Floor();
  // Two metres tall and centred at y = 1, so it stands on the floor. Yaw 0 turns its back to the
  // player, who also looks along +z.
  GameObject* npc = Box({0, 1, GetParam().distance}, {0.6f, 2, 0.6f}, {0, GetParam().npcYaw, 0}, "Flesh");
  npc->SetLayer(13);
  SpawnPlayer();
  // Taken before the first frame, while the weapon is still where the template puts it; half a
  // second later it may already be raised.
  const engine::Vec3 rest = player()->inventory()->transform().localPosition();
  RunSeconds(0.5f);
  EXPECT_EQ(player()->backstab, GetParam().chance);
  // The weapon readies the stab while one is possible.
  const engine::Vec3 raised = rest + (GetParam().chance ? player()->aim()->backstabOffset : engine::Vec3());
  EXPECT_LT(engine::Vec3::Distance(player()->inventory()->transform().localPosition(), raised), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Stances, BackstabTest,
                         ::testing::Values(BackstabCase{"FacingAway", 0, 1, true},
                                           BackstabCase{"FacingThePlayer", 180, 1, false},
                                           BackstabCase{"SideOn", 90, 1, false},
                                           BackstabCase{"OutOfReach", 0, 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerControllerTest, TheMenuInputPausesAndRestoresTheSavedTimeScale) {
  // Created before the spawn so that the frames run there let its Start install it.
  GameObject::Create("Menu")->AddComponent<TestMenu>();
  Spawn();
  // A scale other than 1 shows that closing the menu restores the saved value and doesn't simply
  // reset the clock to normal.
  engine::Time::SetTimeScale(0.5f);
  script().Press(InputAction::Menu);
  Run(2);
  EXPECT_TRUE(player()->paused);
  EXPECT_TRUE(player()->menuDisplayed);
  EXPECT_FLOAT_EQ(player()->menuTime, 0.5f);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(PlayerMenu::Component()->enabled());
  script().Press(InputAction::Menu);
  // Frames still tick at time scale 0 and input is still read, otherwise the menu could not be
  // closed again.
  Run(2);
  EXPECT_FALSE(player()->paused);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
  EXPECT_FALSE(PlayerMenu::Component()->enabled());
}

TEST_F(PlayerControllerTest, WithoutAMenuTheMenuInputDoesNothing) {
  Spawn();
  script().Press(InputAction::Menu);
  Run(2);
  EXPECT_FALSE(player()->paused);
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

struct GameTypeCase {
  const char* name;
  int stored;
  int played;
};

class GameTypeTest : public kittest::PlayerFixture, public ::testing::WithParamInterface<GameTypeCase> {};

TEST_P(GameTypeTest, TheStoredGameTypeIsReadAtStart) {
  // Must be stored before the spawn, because the player reads it when it starts. The fixture
  // clears the preferences before and after, so no case sees another's value.
  engine::PlayerPrefs::SetInt("Game Type", GetParam().stored);
  SpawnPlayer();
  Run(1);
  EXPECT_EQ(player()->gameType, GetParam().played);
}

// Values outside the accepted range, 7 and -1 here, fall back to 0, while 2 is kept.
INSTANTIATE_TEST_SUITE_P(Stored, GameTypeTest,
                         ::testing::Values(GameTypeCase{"Story", 0, 0}, GameTypeCase{"WaveSurvival", 2, 2},
                                           GameTypeCase{"TooLarge", 7, 0}, GameTypeCase{"Negative", -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerControllerTest, DrivesTheHudObjectsOfTheLevelRegistry) {
  auto* hud = GameObject::Create("HUD")->AddComponent<TestHud>();
  hud->objects.healthUiObj.Reset(HudText("Health"));
  hud->objects.hitmarkerUiObj.Reset(GameObject::Create("HitMarker"));
  hud->objects.crosshairUiObj.Reset(GameObject::Create("Crosshair"));
  Spawn();
  player()->ApplyDamage(12.5f);
  Run(1);
  // 100 - 12.5 = 87.5 is shown rounded, not cut down to 87.
  EXPECT_EQ(hud->objects.healthUiObj->GetComponent<engine::Text>()->text(), "88");
  EXPECT_FALSE(hud->objects.hitmarkerUiObj->activeSelf());
  // The marker is up 0.1 s after the hit and gone by 0.5 s.
  player()->UpdateHitTime();
  Run(6);
  EXPECT_TRUE(hud->objects.hitmarkerUiObj->activeSelf());
  RunSeconds(0.4f);
  EXPECT_FALSE(hud->objects.hitmarkerUiObj->activeSelf());
  script().Press(InputAction::Zoom);
  Run(2);
  EXPECT_FALSE(hud->objects.crosshairUiObj->activeSelf());
  script().Press(InputAction::Zoom);
  Run(2);
  EXPECT_TRUE(hud->objects.crosshairUiObj->activeSelf());
  player()->ApplyDamage(1000);
  Run(2);
  EXPECT_FALSE(hud->objects.crosshairUiObj->activeSelf()) << "no crosshair on the dead";
}

TEST_F(PlayerControllerTest, TheTemplateIsThePlayerTheLevelCodeExpects) {
  Spawn();
  GameObject* root = player()->gameObject();
  EXPECT_EQ(root->tag, "Player");
  EXPECT_EQ(root->layer(), 11);
  ASSERT_NE(root->GetComponent<engine::CapsuleCollider>(), nullptr);
  CameraController* camera = player()->cameraController();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->playerObj.Get(), root);
  EXPECT_EQ(camera->weaponObj.Get(), player()->inventory()->gameObject());
  // The feet are at y = 0, so the camera's world height equals the standing height.
  EXPECT_NEAR(camera->transform().position().y, body()->standingCamHeight, 1e-4);
  EXPECT_EQ(GameObject::FindWithTag("Player"), root);
  EXPECT_EQ(player()->inventory()->SlotCount(), 8);  // the empty hands, the six shop weapons, the knife
}

}  // namespace

namespace {

TEST(PlayerRestartTest, RestartMapReloadsTheSceneBeingPlayedWithTheClockRunning) {
  enginetest::ContentFolder content;
  content.Write("scenes/Arena.json", R"({"objects": [{"name": "Marker"}]})");
  engine::Log::SetEcho(false);
  engine::Log::ClearTail();
  RegisterGameTypes();
  engine::Engine engine({content.Root(), 7});
  engine.sceneLoader().SetBuildList({"Arena"});
  // Writes the first of the two "scene loaded" lines counted below; the restart adds the second.
  ASSERT_TRUE(engine.sceneLoader().LoadNow(0));
  auto* player = GameObject::Create("Player")->AddComponent<PlayerController>();
  engine::Time::SetTimeScale(0);
  player->RestartMap();
  engine.Tick(1.0f / 60);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(std::count(engine::Log::Tail().begin(), engine::Log::Tail().end(), "scene loaded: Arena"), 2);
  // The player was made in code and is not in Arena.json, so the reload removes it while Marker
  // comes back from the file. The player pointer must not be used after the tick.
  EXPECT_EQ(GameObject::Find("Player"), nullptr);
  EXPECT_NE(GameObject::Find("Marker"), nullptr);
  // The echo setting is shared by the whole program, so it is put back for later tests.
  engine::Log::SetEcho(true);
}

}  // namespace
