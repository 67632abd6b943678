/*
 * Loads scenes and templates from content files and checks the objects, references, scene switches
 * and error messages that result. The fixture reads the build list first, in which index 0 is
 * "First" and index 1 is "Second". LoadNow switches at once, while LoadScene and LoadSceneAsync
 * need Run to carry them through. Results are read from Probe components, from the journal of
 * their life-cycle calls and from the log. The error tests build a file into a scene of their own
 * and never activate it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Template.h"
#include "tests/engine/CaseName.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

class Holder : public Component {
  ENGINE_TYPE(Holder, Component)
 public:
  // Shared ownership lets the test compare this pointer with the one Load returned.
  std::shared_ptr<const Template> next;
  static void Describe(TypeBuilder<Holder>& t) { t.Field("next", &Holder::next); }
};

class SceneLoadingTest : public EngineFixture {
 protected:
  SceneLoadingTest() {
    // Holder has to be known before a file that names it is built. The check below is an EXPECT
    // because a constructor cannot use ASSERT, which returns from the function.
    TypeRegistry::Global().Register<Holder>();
    EXPECT_TRUE(engine_.sceneLoader().LoadBuildList("build.json"));
  }
  // Null means either no such object or an object without a Probe, so a test checks the result
  // before reading through it.
  Probe* ProbeOn(const std::string& name) {
    GameObject* o = GameObject::Find(name);
    return o ? o->GetComponent<Probe>() : nullptr;
  }
  // Builds a content file into a scratch scene and returns the loader's errors.
  std::vector<std::string> ErrorsOf(const std::string& path) {
    std::string error;
    auto json = engine_.assets().ReadJson(path, error);
    // Without JSON there is nothing to build, so the reader's message is the whole result.
    if (!json) return {error};
    // The builder works on this scene and context, so both are declared ahead of it and outlive
    // it. Nothing reaches the active scene.
    Scene scratch("scratch", -1, false);
    LoadContext ctx(path, &engine_.assets());
    ObjectBuilder builder(scratch, ctx);
    builder.Build(*json);
    // References are looked up after the whole file is built, so they may name objects that come
    // later in it. Without this step a broken reference would go unreported.
    builder.Resolve();
    return ctx.Errors();
  }
};

TEST_F(SceneLoadingTest, LoadsObjectsFieldsAndReferences) {
  ASSERT_TRUE(engine_.sceneLoader().LoadNow(0));
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
  EXPECT_TRUE(Log::Contains("scene loaded: First"));
  Probe* local = ProbeOn("Local");
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(local->target->name, "Child");
  EXPECT_EQ(local->target->tag, "Flesh");
  EXPECT_EQ(local->target->layer(), 13);
  // The child is inactive, and the reference to it was resolved all the same.
  EXPECT_FALSE(local->target->activeSelf());
  EXPECT_EQ(local->peer.Get(), ProbeOn("Keeper"));
  // An ASSERT, because the next line indexes the list.
  ASSERT_EQ(local->targets.size(), 2u);
  EXPECT_EQ(local->targets[1].Get(), local->gameObject());
  EXPECT_EQ(local->transform().position(), (Vec3{1, 2, 3}));
  // Every reference was resolved before the first Awake.
  EXPECT_EQ(Journal().front(), "keeper:Awake");
}

TEST_F(SceneLoadingTest, TemplateCopiesReferToThemselves) {
  ASSERT_TRUE(engine_.sceneLoader().LoadNow(0));
  Probe* placed = ProbeOn("Spawned");
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->transform().position(), (Vec3{0, 0, 9}));
  // The target is a child of this very copy, not of the template or of another copy.
  EXPECT_EQ(placed->target->parent(), placed->gameObject());
  LoadContext ctx("test", &engine_.assets());
  auto crate = engine_.assets().Load<Template>("templates/Crate.json", ctx);
  ASSERT_TRUE(crate);
  GameObject* a = crate->Instantiate({5, 0, 0}, Quat::Identity());
  GameObject* b = crate->Instantiate({-5, 0, 0}, Quat::Identity());
  Probe* pa = a->GetComponent<Probe>();
  Probe* pb = b->GetComponent<Probe>();
  EXPECT_EQ(pa->peer.Get(), pa);
  EXPECT_EQ(pb->target->parent(), b);
  // The target sits at the copy's own x of -5, with the y of 1 that comes from the template. A
  // reference into the first copy would give 5.
  EXPECT_NEAR(pb->target->transform().position().x, -5, 1e-5);
  EXPECT_EQ(pb->target->transform().position().y, 1);
}

TEST_F(SceneLoadingTest, ATemplateMayReferToItself) {
  LoadContext ctx("test", &engine_.assets());
  auto seed = engine_.assets().Load<Template>("templates/SelfRef.json", ctx);
  ASSERT_TRUE(seed) << (ctx.Errors().empty() ? "" : ctx.Errors()[0]);
  GameObject* copy = seed->Instantiate();
  // The file names itself, so the reference must lead to the one template being loaded. Loading it
  // afresh at each mention would not end.
  EXPECT_EQ(copy->GetComponent<Holder>()->next, seed);
}

TEST_F(SceneLoadingTest, SwitchingScenesKeepsOnlyKeepAliveObjects) {
  ASSERT_TRUE(engine_.sceneLoader().LoadNow(0));
  GameObject::DontDestroyOnLoad(GameObject::Find("Keeper"));
  // A Ref turns false once its object is destroyed, which a plain pointer could not show.
  Ref<GameObject> local(GameObject::Find("Local"));
  SceneManager::LoadScene("Second");
  EXPECT_TRUE(local);  // the switch waits for the end of the frame
  Run(1);
  EXPECT_FALSE(local);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
  EXPECT_NE(ProbeOn("Keeper"), nullptr);
  EXPECT_NE(ProbeOn("Other"), nullptr);
  EXPECT_NE(std::find(Journal().begin(), Journal().end(), "local:OnDestroy"), Journal().end());
  // The kept object crosses over as it is and is not woken a second time.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "keeper:Awake"), 1);
}

TEST_F(SceneLoadingTest, AsyncLoadReportsProgressThenActivates) {
  ASSERT_TRUE(engine_.sceneLoader().LoadNow(0));
  auto op = SceneManager::LoadSceneAsync(1);
  ASSERT_TRUE(op);
  // Set before the first frame runs, so the load stops short of switching and holds at 0.9.
  op->allowSceneActivation = false;
  std::vector<float> seen;
  for (int i = 0; i < 6; ++i) {
    // Progress is read before each frame, so the first entry is 0 and the fourth, after three
    // frames, is 0.9.
    seen.push_back(op->progress);
    Run(1);
  }
  EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.3f, 0.6f, 0.9f, 0.9f, 0.9f}));
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
  op->allowSceneActivation = true;
  Run(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(op->progress, 1.0f);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
}

// Loads that finish together activate one a frame, first requested first, and
// asking again for a scene on its way shares its load instead of switching twice.
TEST_F(SceneLoadingTest, AsyncLoadsActivateOneAFrameAndRepeatsShareOneLoad) {
  ASSERT_TRUE(engine_.sceneLoader().LoadNow(0));
  auto second = SceneManager::LoadSceneAsync(1);
  auto first = SceneManager::LoadSceneAsync(0);
  ASSERT_TRUE(second && first);
  // The repeat returns the same operation, not a new one for the same scene.
  EXPECT_EQ(SceneManager::LoadSceneAsync(1), second);
  int loads = 0;
  std::vector<std::string> activeAfterEachLoad;
  // The limit of 8 frames turns a load that never finishes into failed checks instead of an
  // endless loop.
  for (int frame = 0; frame < 8 && !first->isDone; ++frame) {
    // Remembering the state before the frame counts the load only in the frame where isDone
    // changes. The other load needs no such flag, since the loop ends when it is done.
    const bool secondWasDone = second->isDone;
    Run(1);
    if (second->isDone && !secondWasDone) {
      ++loads;
      EXPECT_FALSE(first->isDone) << "two loads activated in one frame";
    }
    if (first->isDone) ++loads;
    if (second->isDone || first->isDone) activeAfterEachLoad.push_back(SceneManager::GetActiveScene().name());
  }
  EXPECT_EQ(loads, 2);
  ASSERT_FALSE(activeAfterEachLoad.empty());
  // "Second" was requested first and so activates first, although its build index is higher.
  EXPECT_EQ(activeAfterEachLoad.front(), "Second");
  EXPECT_EQ(activeAfterEachLoad.back(), "First");
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "second:Awake"), 1) << "Second was loaded twice";
}

TEST_F(SceneLoadingTest, ABrokenSceneIsNotLoadedAndTheCurrentOneStays) {
  ASSERT_TRUE(engine_.sceneLoader().LoadNow(0));
  SceneManager::LoadScene("Broken");
  // The bad content shows up when the switch is carried out. A name that is not in the build list,
  // as below, is reported straight away without a frame.
  Run(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
  EXPECT_NE(ProbeOn("Local"), nullptr);
  EXPECT_TRUE(Log::Contains("scenes/Broken.json: object 'Oops': Probe.count: expected a whole number"));
  SceneManager::LoadScene("Nowhere");
  EXPECT_TRUE(Log::Contains("'Nowhere' is not in the build list"));
}

struct BadFile {
  const char* name;
  const char* path;
  // A part of the first error, so a row may leave out the file or the object.
  const char* message;
  friend void PrintTo(const BadFile& c, std::ostream* os) { *os << c.path; }
};

class LoaderErrorTest : public SceneLoadingTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(LoaderErrorTest, NamesFileObjectAndField) {
  auto errors = ErrorsOf(GetParam().path);
  // Stops here when the list is empty, as the next line reads its first entry.
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find(GetParam().message), std::string::npos) << errors[0];
}

// The first row spells out a whole message: file, object by its path from the root, component and
// problem. The two integer rows expect the same text from different files.
INSTANTIATE_TEST_SUITE_P(
    Files, LoaderErrorTest,
    ::testing::Values(
        BadFile{"UnknownType", "bad/unknown_type.json",
                "bad/unknown_type.json: object 'A/B': Nope: unknown component type"},
        BadFile{"UnknownField", "bad/unknown_field.json", "object 'A': Probe.colour: unknown field"},
        BadFile{"WrongType", "bad/wrong_type.json", "object 'A': Probe.speed: expected a number"},
        BadFile{"BrokenReference", "bad/broken_ref.json", "Probe.target: no object at path 'A/Missing'"},
        BadFile{"MissingComponent", "bad/missing_component.json", "Probe.peer: object 'B' has no Probe"},
        BadFile{"NotJson", "bad/not_json.json", "bad/not_json.json: not valid JSON"},
        BadFile{"BigInt", "bad/big_int.json", "Probe.count: expected a whole number in the 32-bit range"},
        BadFile{"HugeInt", "bad/huge_int.json", "Probe.count: expected a whole number in the 32-bit range"},
        BadFile{"EscapesTheContentFolder", "bad/escape.json", "may not leave the content folder"},
        BadFile{"BadLayer", "bad/bad_layer.json", "object 'A': layer: layers run from 0 to 31"}),
    CaseName());
}  // namespace
