/*
 * Tests the render components from loaded content down to their run-time behaviour: materials,
 * cameras, lights and particles. The fixture registers the render types, then offers two ways in:
 * BuildLive puts JSON straight into the active scene and hands back the errors, while Instantiate
 * goes through a template. The particle and content-error fixtures build on it. Particle tests
 * advance the engine frame by frame with Run, so their expected counts follow from rate, frame
 * count and time scale.
 */
#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Platform.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/engine/CaseName.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

constexpr const char* kSoldier = "render/Soldier.json";
// Also the soldier's "_Color" in the content file, so the material tests use it as the unedited
// value.
constexpr Color kRed{1, 0, 0, 1};

// Compares each axis within 0.0001, since rotation and normalizing leave small rounding errors.
void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class RenderStateTest : public EngineFixture {
 protected:
  // Runs before each test body, so the type names are registered before content that uses them is
  // built.
  RenderStateTest() { RegisterRenderTypes(); }

  // Builds `file` into the active scene, wakes it and returns the loader's errors.
  std::vector<std::string> BuildLive(const nlohmann::json& file) {
    LoadContext ctx("inline", &engine_.assets());
    ObjectBuilder builder(ActiveScene(), ctx);
    builder.Build(file);
    builder.Resolve();
    builder.Activate();
    // Read after all three steps, so an error recorded by any of them is returned.
    return ctx.Errors();
  }

  // Returns null when the template fails to load. The failure is recorded but does not stop the
  // test, so callers check the pointer themselves.
  GameObject* Instantiate(const std::string& path) {
    LoadContext ctx(path, &engine_.assets());
    auto tmpl = engine_.assets().Load<Template>(path, ctx);
    // The Ok check keeps front() from being called on an empty error list.
    EXPECT_TRUE(tmpl) << (ctx.Ok() ? "" : ctx.Errors().front());
    return tmpl ? tmpl->Instantiate() : nullptr;
  }
};

TEST_F(RenderStateTest, ContentSetsEveryComponentField) {
  std::string error;
  auto json = engine_.assets().ReadJson(kSoldier, error);
  ASSERT_TRUE(json) << error;
  // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
  // messages.
  EXPECT_EQ(BuildLive(*json), std::vector<std::string>{});
  GameObject* soldier = GameObject::Find("Soldier");
  ASSERT_NE(soldier, nullptr);

  auto* mesh = soldier->GetComponent<MeshRenderer>();
  EXPECT_EQ(mesh->mesh, PrimitiveMesh::Capsule);
  EXPECT_FALSE(mesh->castShadows);
  EXPECT_EQ(mesh->material().name, "Soldier");
  EXPECT_EQ(mesh->material().GetColor("_Color"), kRed);
  EXPECT_EQ(mesh->material().GetColor("_TintColor"), (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_FLOAT_EQ(mesh->material().GetFloat("_Glossiness"), 0.25f);

  auto* skinned = soldier->GetComponent<SkinnedMeshRenderer>();
  // An assert, because the lines below index slots 0 and 1.
  ASSERT_EQ(skinned->materials().size(), 2u);
  EXPECT_EQ(skinned->materials()[0].GetColor("_Color"), (Color{0, 1, 0, 1}));
  EXPECT_EQ(skinned->materials()[1].name, "Gear");
  EXPECT_FALSE(skinned->castShadows);

  auto* light = soldier->FindChild("Torch")->GetComponent<Light>();
  EXPECT_EQ(light->lightType, LightType::Spot);
  EXPECT_EQ(light->color, (Color{1, 0.9f, 0.8f, 1}));
  EXPECT_EQ(light->intensity, 2);
  EXPECT_EQ(light->range, 25);
  EXPECT_EQ(light->spotAngle, 45);

  auto* camera = soldier->FindChild("Eye")->GetComponent<Camera>();
  EXPECT_EQ(camera->fieldOfView, 70);
  EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.1f);
  EXPECT_EQ(camera->farClipPlane, 500);
  EXPECT_EQ(camera->depth, 1);
  // Main only considers cameras with the main camera tag, so this also shows that the tag on "Eye"
  // was loaded.
  EXPECT_EQ(Camera::main(), camera);

  auto* smoke = soldier->FindChild("Smoke")->GetComponent<ParticleSystem>();
  EXPECT_FALSE(smoke->playOnAwake);
  EXPECT_FALSE(smoke->isPlaying());
  EXPECT_EQ(smoke->rateOverTime, 25);
  EXPECT_EQ(smoke->startLifetime, 2);
  EXPECT_EQ(smoke->maxParticles, 50);
}

// Changes copy a in both kinds of renderer, then looks for the change in b, made earlier, and in
// c, made afterwards.
TEST_F(RenderStateTest, EditingOneCopysMaterialLeavesTheOthers) {
  GameObject* a = Instantiate(kSoldier);
  GameObject* b = Instantiate(kSoldier);
  ASSERT_TRUE(a && b);
  a->GetComponent<MeshRenderer>()->material().SetColor("_Color", Color{0, 0, 1, 1});
  Material gold;
  gold.name = "Gold";
  ASSERT_TRUE(a->GetComponent<SkinnedMeshRenderer>()->SetMaterial(0, gold));

  EXPECT_EQ(b->GetComponent<MeshRenderer>()->material().GetColor("_Color"), kRed);
  // Would read "Gold" if the two copies shared their slot list.
  EXPECT_EQ(b->GetComponent<SkinnedMeshRenderer>()->materials()[0].name, "Body");
  GameObject* c = Instantiate(kSoldier);  // the template itself is untouched too
  EXPECT_EQ(c->GetComponent<MeshRenderer>()->material().GetColor("_Color"), kRed);
}

TEST(MaterialTest, ColoursAndFloatsAreNamedProperties) {
  Material m;
  EXPECT_FALSE(m.HasProperty("_TintColor"));
  EXPECT_EQ(m.GetColor("_TintColor"), Color{});  // opaque white, not garbage
  m.SetColor("_TintColor", Color{0.2f, 0.4f, 0.6f, 0.5f});
  m.SetFloat("_Glossiness", 0.75f);
  EXPECT_TRUE(m.HasProperty("_TintColor"));
  EXPECT_TRUE(m.HasProperty("_Glossiness"));
  EXPECT_EQ(m.GetColor("_TintColor"), (Color{0.2f, 0.4f, 0.6f, 0.5f}));
  EXPECT_EQ(m.GetColor("_Glossiness"), Color{});  // a float is not a colour
  EXPECT_EQ(m.GetFloat("_Glossiness"), 0.75f);
  // Setting a name a second time replaces its value.
  m.SetColor("_TintColor", kRed);
  EXPECT_EQ(m.GetColor("_TintColor"), kRed);
}

TEST_F(RenderStateTest, SkinnedRendererRefusesSlotsItDoesNotHave) {
  GameObject* soldier = Instantiate(kSoldier);
  ASSERT_NE(soldier, nullptr);
  auto* skinned = soldier->GetComponent<SkinnedMeshRenderer>();
  // Must be a copy: a reference would compare the list with itself at the end and could not reveal
  // a change.
  const std::vector<Material> before = skinned->materials();
  Material gold;
  gold.name = "Gold";
  // With two slots, -1 and 2 lie just outside the valid 0 to 1, and the two extremes catch index
  // arithmetic that overflows.
  for (int index : {-1, 2, INT_MIN, INT_MAX}) {
    // Emptied on each pass, so the message found below must come from this call.
    Log::ClearTail();
    EXPECT_FALSE(skinned->SetMaterial(index, gold)) << index;
    EXPECT_TRUE(Log::Contains("no material slot " + std::to_string(index) + " (it has 2)")) << index;
  }
  EXPECT_EQ(skinned->materials(), before);
  EXPECT_TRUE(skinned->SetMaterial(1, gold));
  EXPECT_EQ(skinned->materials()[1].name, "Gold");
}

// Creation order matters here: the two cameras that are not live come before "Player", so picking
// the first tagged one regardless of state would fail.
TEST_F(RenderStateTest, MainCameraIsTheFirstLiveTaggedCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  auto addCamera = [](const char* name, const char* tag) {
    GameObject* o = GameObject::Create(name);
    o->tag = tag;
    return o->AddComponent<Camera>();
  };
  Camera* untagged = addCamera("Overview", GameObject::kUntagged);
  Camera* off = addCamera("Off", Camera::kMainCameraTag);
  Camera* hidden = addCamera("Hidden", Camera::kMainCameraTag);
  Camera* player = addCamera("Player", Camera::kMainCameraTag);
  // Two separate ways of not being live: a disabled component, and an enabled one on an inactive
  // object.
  off->SetEnabled(false);
  hidden->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), player);
  player->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  // The answer follows the current state: "Off" is found again once enabled, while "Hidden" and
  // "Player" are still passed over.
  off->SetEnabled(true);
  EXPECT_EQ(Camera::main(), off);
  EXPECT_NE(Camera::main(), untagged);
}

TEST_F(RenderStateTest, RaysLeaveTheNearPlaneThroughTheFieldOfView) {
  Platform::SetResolution(1600, 900);
  GameObject* o = GameObject::Create("Eye");
  o->transform().SetPosition({1, 2, 3});
  auto* camera = o->AddComponent<Camera>();
  camera->fieldOfView = 90;
  camera->nearClipPlane = 0.5f;

  Ray centre = camera->ViewportPointToRay({0.5f, 0.5f, 0});
  // The ray starts on the near plane, not at the camera: 3 + 0.5 along the forward axis gives z =
  // 3.5.
  ExpectNear(centre.origin, {1, 2, 3.5f});
  ExpectNear(centre.direction, Vec3::Forward());
  // At 90 degrees the top edge leaves at 45 degrees up; the right edge is wider by the aspect.
  Ray corner = camera->ViewportPointToRay({1, 1, 0});
  // Half of 90 degrees is 45, whose tangent is 1, so one unit ahead the view reaches 1 up and 1600
  // / 900 = 16 / 9 to the right.
  ExpectNear(corner.direction, Vec3{16.0f / 9.0f, 1, 1}.Normalized());
  // Pixel (1600, 900) divided by the resolution is viewport (1, 1), so both calls must give the
  // same ray.
  Ray pixel = camera->ScreenPointToRay({1600, 900, 0});
  ExpectNear(pixel.direction, corner.direction);
  ExpectNear(pixel.origin, corner.origin);
  // Pixel (0, 0) is the bottom left corner, hence the negative x and y.
  Ray bottomLeft = camera->ScreenPointToRay({0, 0, 0});
  ExpectNear(bottomLeft.direction, Vec3{-16.0f / 9.0f, -1, 1}.Normalized());

  o->transform().SetEulerAngles({0, 90, 0});  // now facing +X
  // Pixel (800, 450) is the screen centre, so the ray is simply the camera's new forward
  // direction.
  ExpectNear(camera->ScreenPointToRay({800, 450, 0}).direction, Vec3::Right());
}

class ParticleTest : public RenderStateTest {
 protected:
  ParticleSystem* AddSystem(float rate, bool playOnAwake = true) {
    GameObject* o = GameObject::Create("Smoke");
    o->transform().SetPosition({4, 5, 6});
    o->SetActive(false);  // so the fields are set before OnEnable reads playOnAwake
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->rateOverTime = rate;
    ps->playOnAwake = playOnAwake;
    o->SetActive(true);
    return ps;
  }
};

TEST_F(ParticleTest, EmitsAtItsRateOverGameTime) {
  ParticleSystem* ps = AddSystem(10);
  EXPECT_TRUE(ps->isPlaying());
  // With 60 frames at 10 / 60 of a particle each, exactly 10 are due. Dropping the fraction each
  // frame would give 0.
  Run(60);  // each frame owes a sixth of a particle; the fractions add up
  EXPECT_EQ(ps->emittedCount(), 10);
  Time::SetTimeScale(0);
  Run(60);
  EXPECT_EQ(ps->emittedCount(), 10);
  Time::SetTimeScale(1);
  // The time scale is back at 1, so only Stop can explain the unchanged count.
  ps->Stop();
  Run(60);
  EXPECT_EQ(ps->emittedCount(), 10);
}

TEST_F(ParticleTest, PausedFromTheStartEmitsNothing) {
  ParticleSystem* ps = AddSystem(10);
  // Set before the first frame, so a particle emitted merely for starting to play would show up.
  Time::SetTimeScale(0);
  Run(60);
  EXPECT_EQ(ps->emittedCount(), 0);
}

// The count runs 3 by hand, none from 30 stopped frames, 30 / 6 = 5 while playing, then 2 more by
// hand: 10 in total. A negative request adds nothing.
TEST_F(ParticleTest, EmitAddsAtTheObjectWhetherPlayingOrNot) {
  ParticleSystem* ps = AddSystem(10, false);
  EXPECT_FALSE(ps->isPlaying());
  ps->Emit(3);
  Run(30);
  EXPECT_EQ(ps->emittedCount(), 3);
  ps->Play();
  Run(30);
  ps->Emit(2);
  EXPECT_EQ(ps->emittedCount(), 10);
  // The newest particle has not been through a frame yet, so it still sits at the position set in
  // AddSystem.
  ExpectNear(ps->particles().back().position, {4, 5, 6});
  ps->Emit(-5);
  EXPECT_EQ(ps->emittedCount(), 10);
}

TEST_F(ParticleTest, ParticlesDieAfterTheirLifetimeAndNeverExceedTheMaximum) {
  // A rate of 0 leaves Emit as the sole source until the rate is raised below.
  ParticleSystem* ps = AddSystem(0);
  ps->startLifetime = 1;
  ps->maxParticles = 5;
  ps->Emit(8);
  EXPECT_EQ(ps->particles().size(), 5u);
  // Counts particles really added: 5 of the 8 asked for.
  EXPECT_EQ(ps->emittedCount(), 5);
  // Ten steps of 0.1 seconds cover the one-second lifetime.
  Run(10, 0.1f);
  EXPECT_TRUE(ps->particles().empty());
  ps->rateOverTime = 1e30f;  // an absurd rate still fills only the free room
  Run(1);
  EXPECT_EQ(ps->particles().size(), 5u);
  ps->Clear();
  EXPECT_TRUE(ps->particles().empty());
  // Clear removes the live particles but not the running total, 5 + 5.
  EXPECT_EQ(ps->emittedCount(), 10);
}

struct BadField {
  const char* name;
  const char* component;  // a component description, as in a content file
  // Only a part of the error text, since it is matched with find.
  const char* message;
};
// GoogleTest prints parameters through this operator, and finds it because it shares a namespace
// with BadField.
std::ostream& operator<<(std::ostream& os, const BadField& b) { return os << b.component; }

// The fixture is already a test class, so the parameter comes in through WithParamInterface rather
// than TestWithParam.
class RenderContentErrorTest : public RenderStateTest, public ::testing::WithParamInterface<BadField> {};

TEST_P(RenderContentErrorTest, NamesTheProblemAndKeepsTheDefault) {
  // The row's text is spliced in as the sole component. It has to be valid JSON, as parse throws
  // on a syntax error.
  auto file = nlohmann::json::parse(R"({"objects": [{"name": "A", "components": [)" +
                                    std::string(GetParam().component) + "]}]}");
  auto errors = BuildLive(file);
  // Exactly one, so a single mistake must not be reported twice.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(GetParam().message), std::string::npos) << errors[0];
  GameObject* a = GameObject::Find("A");
  if (auto* mesh = a->GetComponent<MeshRenderer>()) {
    // The material is taken whole or not at all: rows with a good name "X" beside a bad key must
    // still end up with the default, name included.
    EXPECT_EQ(mesh->material(), Material{});
    EXPECT_EQ(mesh->mesh, PrimitiveMesh::Box);
  }
  if (auto* light = a->GetComponent<Light>()) {
    EXPECT_EQ(light->lightType, LightType::Point);
  }
}

// Each row holds one mistake. Mesh numbers run from 0 to 4, so 5 and -1 are the nearest values
// outside.
INSTANTIATE_TEST_SUITE_P(
    Fields, RenderContentErrorTest,
    ::testing::Values(
        BadField{"MaterialAsPlainText", R"({"type": "MeshRenderer", "material": "Soldier"})",
                 "MeshRenderer.material: expected a material"},
        BadField{"UnknownMaterialKey",
                 R"({"type": "MeshRenderer", "material": {"name": "X", "colours": {}}})",
                 "unknown material key 'colours'"},
        BadField{"ShortColour",
                 R"({"type": "MeshRenderer", "material": {"name": "X", "colors": {"_Color": [1, 0]}}})",
                 "MeshRenderer.material: colors._Color: expected [r, g, b] or [r, g, b, a]"},
        BadField{"TextForAFloat",
                 R"({"type": "MeshRenderer", "material": {"floats": {"_Glossiness": "high"}}})",
                 "floats._Glossiness: expected a number"},
        BadField{"ColoursAsAList", R"({"type": "MeshRenderer", "material": {"colors": [1, 0, 0]}})",
                 "colors: expected {"},
        BadField{"UnknownMeshName", R"({"type": "MeshRenderer", "mesh": "Cube"})",
                 "MeshRenderer.mesh: expected one of Box, Sphere, Capsule, Cylinder, Plane (or 0 to 4)"},
        BadField{"MeshNumberTooHigh", R"({"type": "MeshRenderer", "mesh": 5})", "expected one of Box"},
        BadField{"NegativeMeshNumber", R"({"type": "MeshRenderer", "mesh": -1})", "expected one of Box"},
        BadField{"UnknownLightType", R"({"type": "Light", "lightType": "Sun"})",
                 "Light.lightType: expected one of Spot, Point"},
        BadField{"MaterialsNotAList", R"({"type": "SkinnedMeshRenderer", "materials": {"name": "X"}})",
                 "SkinnedMeshRenderer.materials: expected a list"}),
    CaseName());

// Numbers follow the order of the names: 4 is Plane, counting Box as 0, and 0 is Spot. Neither is
// the default (Box and Point), so a number that was ignored would be noticed.
TEST_F(RenderStateTest, EnumsMayAlsoBeWrittenAsNumbers) {
  auto file = nlohmann::json::parse(R"({"objects": [{"name": "A", "components": [
      {"type": "MeshRenderer", "mesh": 4}, {"type": "Light", "lightType": 0}]}]})");
  EXPECT_EQ(BuildLive(file), std::vector<std::string>{});
  GameObject* a = GameObject::Find("A");
  EXPECT_EQ(a->GetComponent<MeshRenderer>()->mesh, PrimitiveMesh::Plane);
  EXPECT_EQ(a->GetComponent<Light>()->lightType, LightType::Spot);
}

}  // namespace
