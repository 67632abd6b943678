/*
 * Runs a typewriter text, a path mover, a minimap and an orbit camera inside a test engine and
 * checks what would be seen on screen. A test builds its objects in code or loads a small JSON
 * scene, sets public fields and then advances frames, because typing, travelling and camera
 * placement happen as time passes. Changes such as a zoom or a jump to the end take effect in the
 * call itself and are read back without a frame in between. Some operations are reached through
 * Call, so those strings must match the names the components declare.
 */
#include <gtest/gtest.h>

#include "engine/core/Platform.h"
#include "engine/ui/Text.h"
#include "kit/platform/Minimap.h"
#include "kit/platform/OrbitCamera.h"
#include "kit/platform/TypewriterText.h"
#include "kit/platform/WaypointPathMover.h"
#include "tests/engine/Probe.h"
#include "tests/kit/KitFixture.h"

using namespace engine;
using namespace kittest;

namespace {

class PlatformComponentsTest : public KitFixture {
 protected:
  // Has to happen before a test loads kCutScene, whose JSON names the type "Probe".
  PlatformComponentsTest() { TypeRegistry::Global().Register<enginetest::Probe>(); }

  kit::TypewriterText* Typewriter() {
    GameObject* o = GameObject::Create("Objective");
    // The typed text ends up in the Text on the same object, which Shown reads without a null
    // check.
    o->AddComponent<Text>();
    return o->AddComponent<kit::TypewriterText>();
  }
  static const std::string& Shown(kit::TypewriterText* t) { return t->GetComponent<Text>()->text(); }
};

// ---------------------------------------------------------------------------
// Typewriter

TEST_F(PlatformComponentsTest, TypewriterTypesAtItsRateAfterTheDelay) {
  kit::TypewriterText* typewriter = Typewriter();
  typewriter->charactersPerSecond = 10;
  typewriter->StartTyping("Hello world!", 0.5f);
  struct Step {
    float at;  // seconds since the typing was asked for
    const char* shown;
  };
  // With 0.5 s of delay and 10 characters a second, 0.65 s leaves 0.15 s of typing, or 1.5
  // characters, and the one whole character shows. 1.55 s gives 10.5, so ten; 1.75 s gives 12.5,
  // capped at the text's twelve. The times keep clear of exact character boundaries, where float
  // rounding could decide the result.
  const Step steps[] = {{0.0f, ""},
                        {0.45f, ""},
                        {0.65f, "H"},
                        {1.02f, "Hello"},
                        {1.55f, "Hello worl"},
                        {1.75f, "Hello world!"},
                        {3.0f, "Hello world!"}};
  float now = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.at);
    // Rounds to the nearest frame: (0.65 - 0.45) * 100 can land just under 20, and a plain cast
    // would then lose a frame.
    int frames = static_cast<int>((s.at - now) * 100 + 0.5f);
    Run(frames, 0.01f);
    now += frames * 0.01f;
    EXPECT_EQ(Shown(typewriter), s.shown);
  }
  EXPECT_FALSE(typewriter->typing());
}

TEST_F(PlatformComponentsTest, TypewriterKeepsCharactersWholeAndCanBeStoppedOrFinished) {
  kit::TypewriterText* typewriter = Typewriter();
  typewriter->charactersPerSecond = 10;
  typewriter->StartTyping("Grüße, Jürgen", 0);
  // 0.35 s is worth 3.5 characters. The ü takes two bytes in UTF-8, so counting bytes would split
  // it at the third.
  Run(35, 0.01f);
  EXPECT_EQ(Shown(typewriter), "Grü") << "three characters, four bytes";
  typewriter->Stop();
  Run(100, 0.01f);
  EXPECT_EQ(Shown(typewriter), "Grü") << "stopping leaves what was typed";
  // Finishing works after a stop, so Stop has to keep the full text and not just the typed part.
  typewriter->Finish();
  EXPECT_EQ(Shown(typewriter), "Grüße, Jürgen");

  typewriter->StartTyping("Paused", 0);
  Time::SetTimeScale(0);
  Run(20, 0.01f);
  EXPECT_EQ(Shown(typewriter), "Pa") << "unscaled time: typing goes on while paused";
  typewriter->unscaledTime = false;
  Run(20, 0.01f);
  EXPECT_EQ(Shown(typewriter), "Pa") << "game time: held while paused";
}

TEST_F(PlatformComponentsTest, TypewriterTypesByNameWithItsStartDelay) {
  kit::TypewriterText* typewriter = Typewriter();
  typewriter->startDelay = 0.1f;
  typewriter->charactersPerSecond = 0;  // no rate: all at once after the delay
  // The call carries the text alone, so the delay comes from startDelay. 0.05 s is still inside
  // it, 0.15 s is past it.
  ASSERT_TRUE(typewriter->Call("TypeText", std::string("Enter your name......!")));
  Run(5, 0.01f);
  EXPECT_EQ(Shown(typewriter), "");
  Run(10, 0.01f);
  EXPECT_EQ(Shown(typewriter), "Enter your name......!");
}

// ---------------------------------------------------------------------------
// Waypoint path mover

constexpr const char* kCutScene = R"({"objects": [
  {"name": "Controller", "components": [{"type": "Probe", "label": "controller"}]},
  {"name": "Path", "children": [
    {"name": "A", "position": [2, 0, 0]},
    {"name": "B", "position": [2, 0, 2], "rotation": [0, 90, 0]}
  ]},
  {"name": "StoryCamera", "components": [
    {"type": "WaypointPathMover", "speed": 2, "waypoints": ["Path/A", "Path/B"],
     "onPathEnd": [{"target": "Controller", "component": "Probe", "method": "Bump"}]}
  ]}
]})";

TEST_F(PlatformComponentsTest, PathMoverTravelsTheWaypointsAndCallsTheBoundOperationOnceAtTheEnd) {
  // The camera starts at the origin, so both legs, to A and from A to B, are 2 m long and take 1 s
  // each at speed 2.
  Load(kCutScene);
  auto* controller = GameObject::Find("Controller")->GetComponent<enginetest::Probe>();
  GameObject* camera = GameObject::Find("StoryCamera");
  auto* mover = camera->GetComponent<kit::WaypointPathMover>();
  Run(60);  // 1 s at 2 m/s: at the first waypoint
  // One frame covers 2/60 m, about 0.033, so the tolerance forgives arriving a frame early or
  // late.
  EXPECT_NEAR(Vec3::Distance(camera->transform().position(), {2, 0, 0}), 0.0f, 0.05f);
  EXPECT_EQ(controller->count, 0);
  // One frame more than the second leg needs absorbs rounding in the summed frame times. The
  // position can be compared exactly because the mover ends on the waypoint itself.
  Run(61);
  EXPECT_EQ(camera->transform().position(), (Vec3{2, 0, 2}));
  EXPECT_LT(Quat::Angle(camera->transform().rotation(), Quat::Euler(0, 90, 0)), 0.1f)
      << "turned with the path";
  EXPECT_TRUE(mover->finished());
  EXPECT_EQ(controller->count, 1);
  Run(60);
  mover->JumpToEnd();
  EXPECT_EQ(controller->count, 1) << "the end is announced once";
}

TEST_F(PlatformComponentsTest, JumpingToTheEndEndsTheTripAtOnce) {
  Load(kCutScene);
  auto* controller = GameObject::Find("Controller")->GetComponent<enginetest::Probe>();
  GameObject* camera = GameObject::Find("StoryCamera");
  Run(10);
  ASSERT_TRUE(camera->GetComponent<kit::WaypointPathMover>()->Call("JumpToEnd"));
  EXPECT_EQ(camera->transform().position(), (Vec3{2, 0, 2}));
  EXPECT_EQ(controller->count, 1);
  // The whole trip takes about 120 frames, so a mover still travelling after the jump would have
  // shown itself by now.
  Run(200);
  EXPECT_EQ(controller->count, 1);
  EXPECT_EQ(camera->transform().position(), (Vec3{2, 0, 2}));
}

TEST_F(PlatformComponentsTest, LevelOfDetailBiasIsRaisedOnlyWhenBelowOne) {
  struct Case {
    float before, asked, after;
  };
  // The current bias decides, not the one asked for: below 1 it is replaced, even by a lower value
  // (0.3 asked for 0.1 gives 0.1), and from 1 upwards it stays.
  const Case cases[] = {
      {0.5f, 2.0f, 2.0f}, {0.99f, 1.5f, 1.5f}, {1.0f, 2.0f, 1.0f}, {1.5f, 3.0f, 1.5f}, {0.3f, 0.1f, 0.1f}};
  auto* mover = GameObject::Create("Mover")->AddComponent<kit::WaypointPathMover>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    Platform::SetLodBias(c.before);
    ASSERT_TRUE(mover->Call("RaiseLodBias", c.asked));
    EXPECT_FLOAT_EQ(Platform::LodBias(), c.after);
  }
  Platform::SetLodBias(0.5f);
  mover->startLodBias = 2.0f;
  mover->Play();
  EXPECT_FLOAT_EQ(Platform::LodBias(), 2.0f) << "a cut scene asks for its bias when it starts";
}

// ---------------------------------------------------------------------------
// Minimap

TEST_F(PlatformComponentsTest, MinimapShowsEnabledMarkersAroundTheFollowedTransform) {
  GameObject* player = GameObject::Create("Player");
  player->transform().SetRotation(Quat::Euler(0, 90, 0));  // facing +X
  auto* map = GameObject::Create("MiniMap")->AddComponent<kit::Minimap>();
  // Map coordinates are offsets divided by the range: 10 m ahead is 10 / 50 = 0.2, and the edge
  // lies at 1.
  map->range = 50;
  map->SetTarget(player);
  auto marker = [](const char* name, Vec3 at, bool clamp) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(at);
    auto* m = o->AddComponent<kit::MinimapMarker>();
    m->clampToEdge = clamp;
    return m;
  };
  kit::MinimapMarker* ahead = marker("Ahead", {10, 0, 0}, false);
  // At 500 / 50 = 10 this marker is off the map and is left out because it doesn't clamp. The
  // hostage, at -4, is pulled in to -1 instead.
  marker("FarAway", {0, 0, 500}, false);
  kit::MinimapMarker* hostage = marker("Hostage", {-200, 0, 0}, true);

  std::vector<kit::Minimap::MarkerView> views;
  map->Markers(views);
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(views[0].marker, ahead);
  EXPECT_NEAR(views[0].x, 0.0f, 1e-4f);
  EXPECT_NEAR(views[0].y, 0.2f, 1e-4f) << "straight up the map: the map turns with the player";
  EXPECT_EQ(views[1].marker, hostage);
  EXPECT_TRUE(views[1].onEdge);
  EXPECT_NEAR(views[1].y, -1.0f, 1e-4f);

  ahead->SetEnabled(false);
  // Markers replaces what the vector held, so one vector can be reused between calls.
  map->Markers(views);
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0].marker, hostage);
  GameObject::Destroy(hostage->gameObject());
  Run(1);
  map->Markers(views);
  EXPECT_TRUE(views.empty());

  player->transform().SetPosition({5, 0, 5});
  Run(1);
  EXPECT_EQ(map->transform().position(), (Vec3{5, map->height, 5})) << "the map camera follows";
}

// ---------------------------------------------------------------------------
// Orbit camera

TEST_F(PlatformComponentsTest, OrbitCameraTurnsByDragWithinItsLimits) {
  GameObject* model = GameObject::Create("Model");
  GameObject* cam = GameObject::Create("ShowcaseCamera");
  cam->transform().SetPosition({0, 0, -3});
  auto* orbit = cam->AddComponent<kit::OrbitCamera>();
  // The orbit distance is taken from where the camera stands when the target is set.
  orbit->SetTarget(model);
  EXPECT_FLOAT_EQ(orbit->distance, 3.0f);

  struct Case {
    const char* name;
    float dx, dy, yaw, pitch;
  };
  // Drags add up from case to case at 0.25 degrees a unit, so the order matters. -1000 would pitch
  // by 250 and stops at 80; 2000 then takes off 500 and stops at -20; 1440 is 360 degrees, and 385
  // wraps to 25.
  const Case cases[] = {
      {"right", 100, 0, 25, 0},
      {"down past the top limit", 0, -1000, 25, 80},
      {"up past the bottom limit", 0, 2000, 25, -20},
      {"a full turn wraps", 1440, 0, 25, -20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    orbit->Drag(c.dx, c.dy);
    Run(1);
    EXPECT_NEAR(orbit->yaw(), c.yaw, 1e-3f);
    EXPECT_NEAR(orbit->pitch(), c.pitch, 1e-3f);
    EXPECT_NEAR(Vec3::Distance(cam->transform().position(), {0, 0, 0}), 3.0f, 1e-4f);
    Vec3 toModel = (Vec3{0, 0, 0} - cam->transform().position()).Normalized();
    EXPECT_GT(Vec3::Dot(cam->transform().forward(), toModel), 0.9999f) << "keeps looking at the model";
  }
  orbit->Zoom(100);
  EXPECT_FLOAT_EQ(orbit->distance, orbit->minDistance);
  orbit->Zoom(-100);
  EXPECT_FLOAT_EQ(orbit->distance, orbit->maxDistance);
  orbit->limitYaw = true;
  orbit->xMinLimit = -30;
  orbit->xMaxLimit = 30;
  // Yaw 25 plus 250 is 275, which clamps to 30. Wrapping it first would give -85 and end at the
  // wrong limit, -30.
  orbit->Drag(1000, 0);
  EXPECT_FLOAT_EQ(orbit->yaw(), 30.0f);
  // A sum with NaN is NaN, so once added it would stay in the yaw for good.
  orbit->Drag(std::nanf(""), 0);
  EXPECT_FLOAT_EQ(orbit->yaw(), 30.0f) << "junk input is ignored";
}

}  // namespace
